// One preset transfer at a time, as an installer meets it: while a transfer runs, every other
// action that would start one, tried through the window's buttons and dialogs, is refused with a
// word and changes nothing; the running transfer completes, and the unit never hears of the
// refused ones. A transfer the unit fails (an answer lost, the link lost) ends told for what it
// was.

#include "InstalledDialogs.h"
#include "MessageCatcher.h"
#include "PresetFileSupport.h"
#include "controls/CCListItemWidget.h"
#include "device/DSPCommunicator.h"
#include "device/DeviceTables.h"
#include "device/UsbWorkerHost.h"
#include "models/common/ModelWindow.h"
#include "presets/CCDeleteScene.h"
#include "presets/CCIbisConfig.h"
#include "presets/CCLoaderSingleSceneOnMachine.h"
#include "presets/CCPwdUnlockInputBox.h"
#include "presets/CCSaveSingleSceneToMachine.h"
#include "presets/CCSceneDialogBase.h"
#include "presets/CCWindowMask.h"
#include "shell/CCButton.h"
#include "shell/CCMessageBox.h"
#include "shell/CCNoticeBoxes.h"
#include "shell/Startup.h"
#include "tests/support/UsbThreadProbe.h"

#include <QEventLoop>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QSignalSpy>

#include <QScopeGuard>
#include <QTemporaryDir>
#include <cstring>
#include <functional>

namespace {

using namespace PresetFiles;
using T = DSPCommunicator::Transfer;

enum class First { OnePresetFile, AllPresetsFile, AllPresetsRead };

struct Files
{
    QTemporaryDir dir;
    QString one = dir.filePath(QStringLiteral("one.txt"));
    QString otherOne = dir.filePath(QStringLiteral("other.txt"));
    QString all = dir.filePath(QStringLiteral("all.ini"));
    QString otherAll = dir.filePath(QStringLiteral("other.ini"));
    QString read = dir.filePath(QStringLiteral("read.ini"));
    QString otherRead = dir.filePath(QStringLiteral("other-read.ini"));
    QString image = dir.filePath(QStringLiteral("firmware.img"));
};

// The one-preset files carry the marked output at these levels, the all-presets files at those.
constexpr int kOneLevel = 77;
constexpr int kOtherOneLevel = 88;
constexpr int kAllLevel = 121;
constexpr int kOtherAllLevel = 212;

// Clicks one of the preset manager's buttons, the file dialog answering with file.
void managerButton(
    WindowFixture& f, InstalledDialogs& dialogs, QPushButton* (CCPopScene::*button)() const, const QString& file = {})
{
    dialogs.file = file;
    withManager(f, [button](CCPopScene* manager) {
        QPushButton* b = (manager->*button)();
        QVERIFY2(b->isEnabled(), qPrintable(b->text()));
        b->click();
    });
}

// Clicks one of the settings dialog's buttons.
void settingsButton(WindowFixture& f, QPushButton* (CCIbisConfig::*button)() const)
{
    bool ran = false;
    WidgetTest::whenModal<CCIbisConfig>([&](CCIbisConfig* settings) {
        ran = true;
        (settings->*button)()->click();
        settings->close();
    });
    emit f.window->titleBar()->configButton()->mouseClicked();
    QVERIFY(ran);
}

struct Action
{
    const char* name;
    std::function<void(WindowFixture&, InstalledDialogs&, const Files&)> run;
};

const QVector<Action>& actions()
{
    static const QVector<Action> rows = {
        {"a one-preset file",
            [](WindowFixture& f, InstalledDialogs& d, const Files& files) {
                managerButton(f, d, &CCPopScene::loadSingleSceneInPcButton, files.otherOne);
            }},
        {"Load all",
            [](WindowFixture& f, InstalledDialogs& d, const Files& files) {
                managerButton(f, d, &CCPopScene::loadMultiSceneInPcButton, files.otherAll);
            }},
        {"Save all",
            [](WindowFixture& f, InstalledDialogs& d, const Files& files) {
                managerButton(f, d, &CCPopScene::saveMultiSceneToPcButton, files.otherRead);
            }},
        {"a recall",
            [](WindowFixture& f, InstalledDialogs& d, const Files&) {
                managerButton(f, d, &CCPopScene::loadSingleSceneButton);
            }},
        {"a store",
            [](WindowFixture& f, InstalledDialogs& d, const Files&) {
                managerButton(f, d, &CCPopScene::saveSingleSceneButton);
            }},
        {"a delete",
            [](WindowFixture& f, InstalledDialogs& d, const Files&) {
                managerButton(f, d, &CCPopScene::deleteSingleSceneButton);
            }},
        {"a factory reset",
            [](WindowFixture& f, InstalledDialogs&, const Files&) { settingsButton(f, &CCIbisConfig::resetButton); }},
        {"a firmware update",
            [](WindowFixture& f, InstalledDialogs& d, const Files& files) {
                d.file = files.image;
                settingsButton(f, &CCIbisConfig::firmwareButton);
            }},
        {"the unlock box",
            [](WindowFixture& f, InstalledDialogs&, const Files&) {
                // The mask over a locked preset, clicked: no box opens while a transfer runs.
                PresetHeader& h = LivePresetImage.header;
                const uint8_t running = h.currentSoundEffect;
                const auto restore = qScopeGuard([&h, running] { h.currentSoundEffect = running; });
                if (running == 0)
                    h.currentSoundEffect = 1;
                f.window->onTrigleWindowMask(0, true);
                auto* mask = f.window->findChild<CCWindowMask*>();
                QVERIFY(mask && !mask->isHidden());
                emit mask->clicked();
                QVERIFY2(!mask->isHidden(), "the mask stays");
                f.window->onTrigleWindowMask(0, false);
            }},
    };
    return rows;
}

// The unit's trace since it was cleared, in the words of the refused transfers it must not hold.
QStringList secondTransfersSent(const WindowFixture& f, First first)
{
    QStringList found;
    for (const QString& line : f.unit->traceLines()) {
        if (!line.startsWith(QLatin1String("> ")))
            continue;
        const QStringList b = line.mid(2).split(QLatin1Char(' '));
        if (b.size() < 10 || b[0] != QLatin1String("A5"))
            continue;
        const QString dir = b[4];
        const QString cmd = b[5];
        const int preset = b[6].toInt(nullptr, 16);
        const bool everyChannel = b[7] == QLatin1String("FF") && b[8] == QLatin1String("FF");
        if (dir == QLatin1String("02") && (cmd == QLatin1String("81") || cmd == QLatin1String("C0")))
            found << QStringLiteral("delete or reset: ") + line;
        else if (dir == QLatin1String("02") && cmd == QLatin1String("C8"))
            found << QStringLiteral("password: ") + cmd;
        else if (cmd == QLatin1String("80") && everyChannel)
            found << QStringLiteral("store or recall: ") + line;
        else if (dir == QLatin1String("02") && cmd == QLatin1String("80")
            && (first == First::AllPresetsRead || (preset == 0) != (first == First::OnePresetFile)))
            found << QStringLiteral("a write of another preset: ") + line;
        else if (dir == QLatin1String("01") && cmd == QLatin1String("80")
            && (preset == 0 || first != First::AllPresetsRead))
            found << QStringLiteral("a read: ") + line;
    }
    return found;
}

WindowScenario nothingCutsIntoATransfer(const QString& firstName, First first)
{
    return {QStringLiteral("while ") + firstName
            + QStringLiteral(", every other transfer is refused with a word and the first completes"),
        [first](WindowFixture& f) {
            const S kept = f.unit->state();
            ModelWindow* w = f.window.get();
            DSPCommunicator* dsp = w->communicator();
            InstalledDialogs dialogs;
            MessageCatcher messages;
            Files files;
            const int c = markedOutput(f.model);
            PresetImage live = LivePresetImage;
            live.header.passwordEn = 0;
            live.out[c].muteVolume = kOneLevel;
            writeFile(files.one, onePresetText(appVarToJson(live)));
            live.out[c].muteVolume = kOtherOneLevel;
            writeFile(files.otherOne, onePresetText(appVarToJson(live)));
            writeFile(files.all, allPresetsText(presetsMarked(f, kAllLevel)));
            writeFile(files.otherAll, allPresetsText(presetsMarked(f, kOtherAllLevel)));
            QVERIFY(f.settle());

            // The first transfer, from the manager's button; held mid-way by the worker's clock,
            // with time enough to try every other action.
            UsbThread* worker = f.window->worker();
            runOnWorker(worker, [](UsbThread& w) { UsbThreadProbe::setRequestBudget(w, 18000); });
            const auto restoreTimeout = qScopeGuard([worker] {
                runOnWorker(
                    worker, [](UsbThread& w) { UsbThreadProbe::setRequestBudget(w, UsbThread::kRequestBudget); });
            });
            bool started = false;
            withManager(f, [&](CCPopScene* manager) {
                switch (first) {
                case First::OnePresetFile:
                    dialogs.file = files.one;
                    manager->loadSingleSceneInPcButton()->click();
                    break;
                case First::AllPresetsFile:
                    dialogs.file = files.all;
                    manager->loadMultiSceneInPcButton()->click();
                    break;
                case First::AllPresetsRead:
                    dialogs.file = files.read;
                    manager->saveMultiSceneToPcButton()->click();
                    break;
                }
                started = waitFor([manager] { return manager->progressBar()->isVisible(); }, 30000);
                w->stopPolling();
            });
            // However this ends, the worker runs again for the next scenario.
            const auto running = qScopeGuard([w] { w->startPolling(); });
            QVERIFY2(started, "the first transfer reports progress");
            const T kind = dsp->transfer();
            QCOMPARE(kind,
                first == First::OnePresetFile        ? T::PresetWrite
                    : first == First::AllPresetsFile ? T::PresetsWrite
                                                     : T::PresetsRead);
            f.unit->clearTrace();
            const QString word = first == First::AllPresetsRead ? QStringLiteral("场景正在读取,请稍候！")
                                                                : QStringLiteral("场景正在写入,请稍候！");
            char names[kPresetCount][kPresetNameSize];
            std::memcpy(names, PresetNameTable, sizeof names);
            PresetLockEntry locks[kPresetCount];
            std::memcpy(locks, PresetLockTable, sizeof locks);
            for (const Action& action : actions()) {
                messages.text.clear();
                action.run(f, dialogs, files);
                QCOMPARE(messages.text, word);
                QVERIFY2(dsp->transfer() == kind, action.name);
                QVERIFY2(!w->loadingPopup(), action.name);
                QVERIFY2(std::memcmp(names, PresetNameTable, sizeof names) == 0, action.name);
                QVERIFY2(std::memcmp(locks, PresetLockTable, sizeof locks) == 0, action.name);
            }
            QVERIFY2(w->isPolling() == false, "the worker is still held");

            // Running again, the first transfer completes; nothing of the refused ones went out.
            w->startPolling();
            QTRY_VERIFY_WITH_TIMEOUT(!dsp->transferRunning(), 120000);
            QVERIFY(f.settle());
            const QStringList leaked = secondTransfersSent(f, first);
            QVERIFY2(leaked.isEmpty(), qPrintable(leaked.join(QLatin1Char('\n'))));
            QVERIFY(!QFile::exists(files.otherRead));
            switch (first) {
            case First::OnePresetFile:
                QVERIFY(f.deviceReaches([c](const S& s) { return s.live.out[c].muteVolume == kOneLevel; }));
                break;
            case First::AllPresetsFile:
                QVERIFY(f.deviceReaches(presetsHold(c, kAllLevel)));
                break;
            case First::AllPresetsRead: {
                QVERIFY(QFile::exists(files.read));
                const QJsonArray prefs
                    = QJsonDocument::fromJson(readFile(files.read)).object().value("prefs").toArray();
                QCOMPARE(prefs.size(), kPresetCount - 1);
                const int inFile = jsonToAppVar(prefs.last().toObject()).out[c].muteVolume;
                const int onUnit = f.unit->state().presets[6].out[c].muteVolume;
                QCOMPARE(inFile, onUnit);
                break;
            }
            }
            QVERIFY2(messages.text.isEmpty() || messages.text == word, qPrintable(messages.text));
            restorePresets(f, kept);
        }};
}

// The unit running preset 1, locked with password.
S runningLocked(const S& kept, const char* password)
{
    S s = kept;
    s.locks[1].enabled = 1;
    std::memcpy(s.locks[1].password, password, 7);
    s.currentPreset = 1;
    s.live.header.currentSoundEffect = 1;
    return s;
}

// A preset's lock is one fact: once the running preset is deleted (its lock with it), no file
// saved from the live tuning holds the lock, and loading that file asks for no password.
WindowScenario deletedLockReachesNoFile()
{
    return {QStringLiteral("a deleted locked preset leaves no lock in the live tuning's file"), [](WindowFixture& f) {
                const S kept = f.unit->state();
                S s = runningLocked(kept, "482916");
                s.live.header.passwordEn = 1;
                std::memcpy(s.live.header.password, "482916", 6);
                f.close();
                QVERIFY(f.open(s));
                f.window->onTrigleWindowMask(0, false); // as after the right password
                QCOMPARE(int(LivePresetImage.header.passwordEn), 1);
                QuietDialogs dialogs;
                withManager(f, [](CCPopScene* manager) {
                    WidgetTest::whenModal<CCDeleteScene>([](CCDeleteScene* d) {
                        d->sceneList()->item(0)->setCheckState(Qt::Checked);
                        WidgetTest::whenModal<CCMessageBox>([](CCMessageBox* box) { box->okButton()->click(); });
                        d->okButton()->click();
                        d->exitButton()->click();
                    });
                    manager->deleteSingleSceneButton()->click();
                });
                QVERIFY(f.deviceReaches([](const S& u) { return u.locks[1].enabled == 0; }));
                QTRY_VERIFY_WITH_TIMEOUT(!f.window->transferRunning(), 30000);
                QCOMPARE(int(LivePresetImage.header.passwordEn), 0);

                QTemporaryDir dir;
                const QString one = dir.filePath(QStringLiteral("one.txt"));
                managerButton(f, dialogs, &CCPopScene::saveSingleSceneToPcButton, one);
                const QByteArray text = readFile(one);
                QVERIFY(!text.isEmpty());
                QVERIFY2(!text.contains("NDgyOTE2") && !text.contains("482916"), text.constData());
                const QJsonObject prefs = QJsonDocument::fromJson(text).object().value("prefs").toObject();
                QCOMPARE(prefs.value("passwordEn").toInt(), 0);
                managerButton(f, dialogs, &CCPopScene::loadSingleSceneInPcButton, one);
                QVERIFY2(!dialogs.passwordAsked, "the removed password is asked for");
                QTRY_VERIFY_WITH_TIMEOUT(!f.window->transferRunning(), 30000);
                f.close();
                QVERIFY(f.open(kept));
            }};
}

// After an all-presets file went in, the lock table holds what the unit holds, so the running
// preset's mask opens: with its password while the unit still locks it (the file's preset 1 is
// locked), at once when not.
WindowScenario locksAfterLoadAllAreTheUnits(bool fileLocks)
{
    return {QStringLiteral("after Load all the locks are the unit's, and the mask still opens, the file's preset 1 ")
            + (fileLocks ? QStringLiteral("locked") : QStringLiteral("open")),
        [fileLocks](WindowFixture& f) {
            const S kept = f.unit->state();
            const S s = runningLocked(kept, "111111");
            f.close();
            QVERIFY(f.open(s));
            f.window->onSceneAskUnlock(1); // the unit runs a locked preset
            QuietDialogs dialogs;
            QTemporaryDir dir;
            const QString all = dir.filePath(QStringLiteral("all.ini"));
            QJsonArray prefs = presetsMarked(f, kAllLevel);
            for (int i = 0; i < prefs.size(); ++i) {
                PresetImage r = jsonToAppVar(prefs.at(i).toObject());
                const bool locked = fileLocks && i == 0;
                r.header.passwordEn = locked ? 1 : 0;
                std::memset(r.header.password, 0, sizeof r.header.password);
                if (locked)
                    std::memcpy(r.header.password, "222222", 6);
                prefs.replace(i, appVarToJson(r));
            }
            writeFile(all, allPresetsText(prefs));
            managerButton(f, dialogs, &CCPopScene::loadMultiSceneInPcButton, all);
            QVERIFY(f.deviceReaches(presetsHold(markedOutput(f.model), kAllLevel), 120000));
            const auto sameLocks = [&f] {
                const S u = f.unit->state();
                for (int id = kFirstLockablePreset; id <= kLastLockablePreset; ++id) {
                    if (PresetLockTable[id].enabled != u.locks[id].enabled)
                        return false;
                    if (u.locks[id].enabled && presetLockPassword(id) != QByteArray(u.locks[id].password, 6))
                        return false;
                }
                return true;
            };
            QTRY_VERIFY_WITH_TIMEOUT(sameLocks(), 30000);
            QTRY_VERIFY_WITH_TIMEOUT(!f.window->transferRunning(), 30000);

            auto* mask = f.window->findChild<CCWindowMask*>();
            QVERIFY(mask && !mask->isHidden());
            const bool locked = PresetLockTable[1].enabled != 0;
            QCOMPARE(locked, fileLocks);
            bool boxShown = false;
            // Waited for only where it must come: a waiter left behind would outlive the test.
            if (locked)
                WidgetTest::whenModal<CCPwdUnlockInputBox>(
                    [&boxShown](CCPwdUnlockInputBox* box) {
                        boxShown = true;
                        box->close();
                    },
                    60000);
            ModalCloser closer(60000); // a recall's popup closes itself at its end
            emit mask->clicked();
            QCOMPARE(boxShown, locked);
            if (!locked)
                QTRY_VERIFY_WITH_TIMEOUT(mask->isHidden(), 30000);
            QVERIFY2(dialogs.said.isEmpty(), qPrintable(dialogs.said.join(QLatin1Char('|'))));
            f.close();
            QVERIFY(f.open(kept));
        }};
}

// A short write or a factory reset, sent as the window sends it, and the request of it the unit
// fails (direction and command), with the words its end is told in. Every kind's ends are proved
// against the worker in tests/usb/tst_transfers; here is one of each that the installer meets
// differently: a short write, and the factory reset with its notice.
struct Ending
{
    const char* name;
    T kind;
    int direction;
    int command;
    const char* timedOut;
    const char* linkLost;
};

const QVector<Ending>& endings()
{
    static const QVector<Ending> rows = {
        {"a store", T::Store, FrameWrite, 0x80, "保存场景到机器超时，未完成！",
            "设备连接已断开，保存场景到机器未完成！"},
        {"a factory reset", T::FactoryReset, FrameWrite, 0xC0, "恢复出厂设置超时，未完成！",
            "设备连接已断开，恢复出厂设置未完成！"},
    };
    return rows;
}

void sendAsTheWindowDoes(WindowFixture& f, T kind)
{
    ModelWindow* w = f.window.get();
    switch (kind) {
    case T::Store:
        emit w->saveSingleScenToDsp(2);
        break;
    case T::FactoryReset:
        emit w->resetDSP();
        break;
    default:
        QFAIL("no such ending in the table");
    }
}

// Given up by its own clock when the unit's answer to it is lost, told for what it is.
WindowScenario givenUpByItsClock(const Ending& e)
{
    return {QStringLiteral("%1 whose answer is lost is given up by its clock, told as such").arg(QLatin1String(e.name)),
        [e](WindowFixture& f) {
            const S kept = f.unit->state();
            DSPCommunicator* dsp = f.window->communicator();
            UsbThread* worker = f.window->worker();
            runOnWorker(worker, [](UsbThread& w) { UsbThreadProbe::setRequestBudget(w, 150); });
            const auto restore = qScopeGuard([&f, worker, kept] {
                runOnWorker(
                    worker, [](UsbThread& w) { UsbThreadProbe::setRequestBudget(w, UsbThread::kRequestBudget); });
                f.close();
                f.open(kept);
            });
            QVERIFY(f.settle());
            QSignalSpy abandoned(dsp, &DSPCommunicator::transferAbandoned);
            InstalledDialogs dialogs; // the device link's words reach the screen
            MessageCatcher closer;
            f.unit->loseAnswersTo(e.direction, e.command, UsbThread::kRequestTries); // each try's answer
            sendAsTheWindowDoes(f, e.kind);
            QVERIFY(dsp->transferRunning());
            if (e.kind == T::FactoryReset) {
                // The settings dialog's notice, open as the reset runs, closes when it is given up.
                ModalCloser stuck(60000);
                CCFactoryGoingBox notice(nullptr);
                QCOMPARE(notice.exec(), int(QDialog::Accepted));
            }
            QTRY_VERIFY_WITH_TIMEOUT(!closer.text.isEmpty(), 60000);
            QCOMPARE(closer.text, QString::fromUtf8(e.timedOut));
            QCOMPARE(abandoned.size(), 1);
            QCOMPARE(abandoned.first().at(0).value<T>(), e.kind);
            QVERIFY(!dsp->transferRunning());
            QVERIFY(!f.window->loadingPopup());
        },
        true}; // a time-out: at the profile's step
}

// The link lost while the unit holds the request unanswered: the worker's error reaches the
// window, which gives the transfer up, tells the installer what was not completed, and asks for
// the restart that opens the unit again. A worker that fails steps on until the window stops it, so
// more reports of the lost link may be queued behind the first (reportedTwice): they do not take
// the installer's message away before it is read.
WindowScenario linkLostDuringIt(const Ending& e, bool reportedTwice)
{
    return {QStringLiteral("%1 is told as not completed when the %2")
                .arg(QLatin1String(e.name),
                    reportedTwice ? QStringLiteral("lost link is reported twice") : QStringLiteral("link is lost")),
        [e, reportedTwice](WindowFixture& f) {
            const S kept = f.unit->state();
            ModelWindow* w = f.window.get();
            DSPCommunicator* dsp = w->communicator();
            const auto reopen = reopenedAs(f, kept);
            QVERIFY(f.settle());
            QSignalSpy abandoned(dsp, &DSPCommunicator::transferAbandoned);
            InstalledDialogs dialogs;
            MessageCatcher closer;
            f.unit->ignoreRequests(e.direction, e.command);
            f.unit->clearTrace();
            // Direction and command as the trace shows them: "> A5 5A LL LL DD CC ...".
            const QString heard = QStringLiteral("%1 %2")
                                      .arg(e.direction, 2, 16, QLatin1Char('0'))
                                      .arg(e.command, 2, 16, QLatin1Char('0'))
                                      .toUpper();
            const auto requestOut = [&f, heard] {
                for (const QString& line : f.unit->traceLines())
                    if (line.startsWith(QLatin1String("> A5 5A")) && line.mid(14, 5) == heard)
                        return true;
                return false;
            };
            const int code = untilTheRestart([&] {
                sendAsTheWindowDoes(f, e.kind);
                QVERIFY(waitFor(requestOut, 20000));
                QVERIFY(dsp->transferRunning());
                if (!reportedTwice) {
                    f.unit->unplug();
                    return;
                }
                // Both queued before the window handles the first, as a busy window finds them.
                QMetaObject::invokeMethod(w, &ModelWindow::onUsbError, Qt::QueuedConnection);
                QMetaObject::invokeMethod(w, &ModelWindow::onUsbError, Qt::QueuedConnection);
            });
            QCOMPARE(code, EXIT_CODE_RESTART);
            QCOMPARE(closer.text, QString::fromUtf8(e.linkLost));
            QCOMPARE(abandoned.size(), 1);
            QCOMPARE(abandoned.first().at(0).value<T>(), e.kind);
            QVERIFY(!dsp->transferRunning());
            QVERIFY(!w->isUsbLinked());
        },
        true}; // the link is lost well within the request's time: at the profile's step
}

// The opening read runs from the moment the worker has opened the unit: a transfer asked before
// its first piece is refused with a word, and the window gets its names, locks and identity.
WindowScenario openingReadComesFirst()
{
    return {QStringLiteral("a transfer asked before the opening read's first piece is refused"), [](WindowFixture& f) {
                const S kept = f.unit->state();
                S s = kept;
                writeNameField(s.names[4], 20, QByteArray("Before all"));
                s.locks[2].enabled = 1;
                std::memcpy(s.locks[2].password, "864209", 7);
                const auto reopen = reopenedAs(f, kept);
                f.close();
                QVERIFY(f.make(s));
                InstalledDialogs dialogs;
                MessageCatcher closer;
                QTemporaryDir dir;
                const QString file = dir.filePath(QStringLiteral("all.ini"));
                ModelWindow* w = f.window.get();
                T running = T::None;
                QObject scope;
                QObject::connect(w, &CCFrameless::usbLinked, &scope, [&](bool linked) {
                    if (!linked)
                        return;
                    running = w->communicator()->transfer();
                    w->onSaveMultiSceneToPc(file);
                });
                QVERIFY(f.waitForOpening());
                QCOMPARE(running, T::OpeningRead);
                QCOMPARE(closer.text, QStringLiteral("场景正在读取,请稍候！"));
                QCOMPARE(presetName(4), QByteArray("Before all"));
                QCOMPARE(int(PresetLockTable[2].enabled), 1);
                QCOMPARE(presetLockPassword(2), QByteArray("864209"));
                QCOMPARE(
                    readNameField(LivePresetImage.info.deviceVersion, int(sizeof LivePresetImage.info.deviceVersion)),
                    s.version);
                QTRY_VERIFY_WITH_TIMEOUT(!w->transferRunning(), 30000);
                QVERIFY(!QFile::exists(file));
            }};
}

// A firmware without passwords neither hears nor answers a password write: a delete sends none,
// and ends at its own answer without a word.
WindowScenario deleteWithoutPasswords()
{
    return {QStringLiteral("a delete on a firmware without passwords sends no password write"), [](WindowFixture& f) {
                const S kept = f.unit->state();
                S s = kept;
                s.version = s.model.toUpper().toLatin1() + "-V4.2.0";
                writeNameField(s.names[1], 20, QByteArray("Doomed"));
                const auto reopen = qScopeGuard([&f, kept] {
                    PasswordSupportFlag = true; // read once a run; the next window is a newer firmware
                    f.close();
                    f.open(kept);
                });
                f.close();
                QVERIFY(f.open(s));
                QVERIFY(!PasswordSupportFlag);
                f.unit->ignoreRequests(FrameWrite, 0xC8);
                f.unit->clearTrace();
                QuietDialogs dialogs;
                withManager(f, [](CCPopScene* manager) {
                    WidgetTest::whenModal<CCDeleteScene>([](CCDeleteScene* d) {
                        d->sceneList()->item(0)->setCheckState(Qt::Checked);
                        WidgetTest::whenModal<CCMessageBox>([](CCMessageBox* box) { box->okButton()->click(); });
                        d->okButton()->click();
                        d->exitButton()->click();
                    });
                    manager->deleteSingleSceneButton()->click();
                });
                QVERIFY(f.deviceReaches([](const S& u) { return QByteArray(u.names[1]) != "Doomed"; }));
                QTRY_VERIFY_WITH_TIMEOUT(!f.window->transferRunning(), 30000);
                QVERIFY(f.settle());
                QVERIFY2(!f.sentCommands().contains(QStringLiteral("C8")), qPrintable(f.sent()));
                // The delete ended at its answer, not by a time-out's word.
                QVERIFY2(dialogs.said.isEmpty(), qPrintable(dialogs.said.join(QLatin1Char('|'))));
            }};
}

// A store or delete refused for a transfer begun while its dialog was open leaves the names and
// locks as the unit has them, with a word.
WindowScenario refusedShortWriteChangesNothing(bool store)
{
    return {store ? QStringLiteral("a store refused in its dialog changes no name or lock")
                  : QStringLiteral("a delete refused in its dialog changes no name or lock"),
        [store](WindowFixture& f) {
            const S kept = f.unit->state();
            ModelWindow* w = f.window.get();
            DSPCommunicator* dsp = w->communicator();
            QVERIFY(f.settle());
            QTemporaryDir dir;
            const QString file = dir.filePath(QStringLiteral("all.ini"));
            QuietDialogs dialogs; // the device link's words kept, its notices answered at once
            char names[kPresetCount][kPresetNameSize];
            std::memcpy(names, PresetNameTable, sizeof names);
            PresetLockEntry locks[kPresetCount];
            std::memcpy(locks, PresetLockTable, sizeof locks);
            QVERIFY2(!LivePresetImage.header.passwordEn, "the running preset is open");
            f.unit->clearTrace();
            // Begun while the dialog is open, held by the worker until the dialog is done.
            const auto beginRead = [w, dsp, &file] {
                w->stopPolling();
                QVERIFY(dsp->fetchPrefsToFile(file));
            };
            withManager(f, [&](CCPopScene* manager) {
                if (store) {
                    WidgetTest::whenModal<CCSaveSingleSceneToMachine>([&](CCSaveSingleSceneToMachine* d) {
                        d->sceneList()->setCurrentRow(2);
                        d->onSceneDoubClicked(d->sceneList()->item(2));
                        d->nameEdit()->setText(QStringLiteral("Refused"));
                        d->onSceneEditFinished();
                        beginRead();
                        d->okButton()->click();
                        if (d->isVisible())
                            d->cancelButton()->click();
                    });
                    manager->saveSingleSceneButton()->click();
                } else {
                    WidgetTest::whenModal<CCDeleteScene>([&](CCDeleteScene* d) {
                        d->sceneList()->item(0)->setCheckState(Qt::Checked);
                        d->sceneList()->item(2)->setCheckState(Qt::Checked);
                        WidgetTest::whenModal<CCMessageBox>([](CCMessageBox* box) { box->okButton()->click(); });
                        beginRead();
                        d->okButton()->click();
                        d->exitButton()->click();
                    });
                    manager->deleteSingleSceneButton()->click();
                }
            });
            // However this ends, the read ends before the next scenario.
            const auto running = qScopeGuard([w, dsp] {
                w->startPolling();
                waitFor([dsp] { return !dsp->transferRunning(); }, 120000);
            });
            QCOMPARE(dialogs.said, QStringList {QStringLiteral("场景正在读取,请稍候！")});
            QVERIFY(std::memcmp(names, PresetNameTable, sizeof names) == 0);
            QVERIFY(std::memcmp(locks, PresetLockTable, sizeof locks) == 0);
            QCOMPARE(dsp->transfer(), T::PresetsRead);
            w->startPolling();
            QTRY_VERIFY_WITH_TIMEOUT(!dsp->transferRunning(), 120000);
            QVERIFY(f.settle());
            QVERIFY(QFile::exists(file));
            const QStringList sent = f.sentCommands();
            QVERIFY2(
                !sent.contains(QStringLiteral("81")) && !sent.contains(QStringLiteral("C8")), qPrintable(f.sent()));
            for (const QString& line : f.unit->traceLines())
                QVERIFY2(!line.startsWith(QLatin1String("> A5 5A 1A 00 02 80")), qPrintable(line));
            QCOMPARE(QByteArray(f.unit->state().names[3]), QByteArray(kept.names[3]));
        }};
}

// A recall refused while a read-only one waits for its answer leaves that one read-only: its
// answer reads nothing of the preset it opens.
WindowScenario refusedRecallKeepsTheReadOnlyOne()
{
    return {QStringLiteral("a recall refused while a read-only one runs leaves that one unread"), [](WindowFixture& f) {
                const S kept = f.unit->state();
                ModelWindow* w = f.window.get();
                QVERIFY(f.settle());
                const auto reopen = reopenedAs(f, kept);
                QuietDialogs dialogs;
                f.unit->clearTrace();
                // Preset 4 takes no lock: nothing but the flag keeps its answer from asking for its read.
                QVERIFY(w->onLoadSingleSceneOnDsp(4, true));
                QVERIFY(w->transferRunning());
                QVERIFY(!w->onLoadSingleSceneOnDsp(2, false));
                QCOMPARE(dialogs.said, QStringList {QStringLiteral("场景正在读取,请稍候！")});
                QVERIFY(f.deviceReaches([](const S& u) { return u.currentPreset == 4; }));
                QTRY_VERIFY_WITH_TIMEOUT(!w->transferRunning(), 30000);
                QVERIFY(f.settle());
                // The recall is itself a read (of preset 4 on every channel); the live tuning is not read.
                for (const QVector<int>& r : f.pieceReads())
                    QVERIFY2(r.value(0) != 0, qPrintable(f.unit->traceLines().join(QLatin1Char('\n'))));
                QVERIFY(!w->communicator()->suppressPresetReread());
                QVERIFY(f.unit->state().currentPreset != 2);
            }};
}

// What the manager's lists show of a deleted preset: its number, in the delete dialog at its
// answer and in the recall dialog opened after it, never an empty row or the old name.
WindowScenario deletedPresetRowsNameIt()
{
    return {
        QStringLiteral("a deleted preset's rows in the manager's lists name it by its number"), [](WindowFixture& f) {
            const S kept = f.unit->state();
            S s = kept;
            writeNameField(s.names[2], 20, QByteArray("Club"));
            const auto reopen = reopenedAs(f, kept);
            f.close();
            QVERIFY(f.open(s));
            QVERIFY(f.window->titleBar()->sceneName(2) == QLatin1String("Club"));
            const QString shown = CCSceneDialogBase::rowName(2, QString());
            QVERIFY(!shown.isEmpty());
            QuietDialogs dialogs;
            QString afterDelete;
            withManager(f, [&](CCPopScene* manager) {
                WidgetTest::whenModal<CCDeleteScene>([&](CCDeleteScene* d) {
                    QCOMPARE(d->sceneList()->item(1)->text(), QStringLiteral("2: Club"));
                    d->sceneList()->item(1)->setCheckState(Qt::Checked);
                    WidgetTest::whenModal<CCMessageBox>([](CCMessageBox* box) { box->okButton()->click(); });
                    d->okButton()->click();
                    // The dialog stays open; the names come again with the delete's answer.
                    QTRY_VERIFY_WITH_TIMEOUT(!f.window->transferRunning(), 30000);
                    afterDelete = d->sceneList()->item(1)->text();
                    d->exitButton()->click();
                });
                manager->deleteSingleSceneButton()->click();
            });
            QCOMPARE(afterDelete, QStringLiteral("2: ") + shown);
            QString inRecall;
            withManager(f, [&](CCPopScene* manager) {
                WidgetTest::whenModal<CCLoaderSingleSceneOnMachine>([&](CCLoaderSingleSceneOnMachine* d) {
                    inRecall = d->row(1)->numberLabel()->text() + d->row(1)->name();
                    d->cancelButton()->click();
                });
                manager->loadSingleSceneButton()->click();
            });
            QCOMPARE(inRecall, QStringLiteral("2:") + shown);
        }};
}

// The delete dialog stays open after its answer with the deleted presets unmarked: a second OK
// asks for a mark and sends no second delete.
WindowScenario secondOkDeletesNothingMore()
{
    return {QStringLiteral("a second OK in the delete dialog sends no second delete"), [](WindowFixture& f) {
                const S kept = f.unit->state();
                S s = kept;
                writeNameField(s.names[2], 20, QByteArray("Club"));
                writeNameField(s.names[5], 20, QByteArray("Bass"));
                const auto reopen = reopenedAs(f, kept);
                f.close();
                QVERIFY(f.open(s));
                QVERIFY(f.settle());
                f.unit->clearTrace();
                QuietDialogs dialogs;
                int boxes = 0;
                bool deleted = false;
                bool ended = false;
                QStringList rows;
                QString status;
                withManager(f, [&](CCPopScene* manager) {
                    WidgetTest::whenModal<CCDeleteScene>([&](CCDeleteScene* d) {
                        const auto leave = qScopeGuard([d] { d->exitButton()->click(); });
                        const auto confirm = [&boxes] {
                            WidgetTest::whenModal<CCMessageBox>([&boxes](CCMessageBox* box) {
                                ++boxes;
                                box->okButton()->click();
                            });
                        };
                        d->sceneList()->item(1)->setCheckState(Qt::Checked);
                        d->sceneList()->item(4)->setCheckState(Qt::Checked);
                        confirm();
                        d->okButton()->click();
                        deleted = f.deviceReaches([](const S& u) {
                            return QByteArray(u.names[2]) != "Club" && QByteArray(u.names[5]) != "Bass";
                        });
                        ended = waitFor([&f] { return !f.window->transferRunning(); }, 30000);
                        // Were a row still marked, this would ask again and delete again.
                        confirm();
                        d->okButton()->click();
                        for (int r = 0; r < 6; ++r) {
                            if (d->sceneList()->item(r)->checkState() != Qt::Unchecked)
                                rows << d->sceneList()->item(r)->text();
                        }
                        status = d->statusLabel()->isHidden() ? QString() : d->statusLabel()->text();
                    });
                    manager->deleteSingleSceneButton()->click();
                });
                QVERIFY(deleted);
                QVERIFY(ended);
                QVERIFY(f.settle());
                QCOMPARE(f.sentCommands().count(QStringLiteral("81")), 1);
                QCOMPARE(boxes, 1);
                QVERIFY2(rows.isEmpty(), qPrintable(rows.join(QLatin1Char('|'))));
                QCOMPARE(status, QStringLiteral("请勾选!"));
            }};
}

QVector<WindowScenario> transferScenarios(const WindowModel&)
{
    QVector<WindowScenario> rows
        = {nothingCutsIntoATransfer(QStringLiteral("a one-preset file is written"), First::OnePresetFile),
            nothingCutsIntoATransfer(QStringLiteral("an all-presets file is written"), First::AllPresetsFile),
            nothingCutsIntoATransfer(QStringLiteral("the presets are read into a file"), First::AllPresetsRead),
            deletedLockReachesNoFile(), locksAfterLoadAllAreTheUnits(false), locksAfterLoadAllAreTheUnits(true),
            openingReadComesFirst(), deleteWithoutPasswords(), refusedShortWriteChangesNothing(true),
            refusedShortWriteChangesNothing(false), refusedRecallKeepsTheReadOnlyOne(), deletedPresetRowsNameIt(),
            secondOkDeletesNothingMore()};
    // The link lost ends every transfer alike for the installer (its words, then the restart).
    for (const Ending& e : endings()) {
        rows << givenUpByItsClock(e);
        if (e.kind == T::Store)
            rows << linkLostDuringIt(e, false) << linkLostDuringIt(e, true);
    }
    return rows;
}

} // namespace

DSP_WINDOW_SCENARIOS(Transfers, "*", transferScenarios)

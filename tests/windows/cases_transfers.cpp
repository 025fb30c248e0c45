// One preset transfer at a time, as an installer meets it: while a transfer runs, every other
// action that would start one, tried through the window's buttons and dialogs, is refused with a
// word and changes nothing; the running transfer completes, and the unit never hears of the
// refused ones.

#include "InstalledDialogs.h"
#include "MessageCatcher.h"
#include "PresetFileSupport.h"
#include "device/DSPCommunicator.h"
#include "device/DeviceTables.h"
#include "models/common/ModelWindow.h"
#include "presets/CCDeleteScene.h"
#include "presets/CCIbisConfig.h"
#include "presets/CCPwdUnlockInputBox.h"
#include "presets/CCWindowMask.h"
#include "shell/CCButton.h"
#include "shell/CCMessageBox.h"

#include <QListWidget>

#include <QScopeGuard>
#include <QTemporaryDir>
#include <cstring>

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
            dsp->setTransferTimeout(180000);
            const auto restoreTimeout
                = qScopeGuard([dsp] { dsp->setTransferTimeout(DSPCommunicator::kTransferTimeoutMs); });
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

// The preset dialogs with the device link's notices answered at once and its words kept.
struct QuietDialogs : InstalledDialogs
{
    QStringList said;
    bool passwordAsked = false;
    QuietDialogs()
    {
        DeviceUiHooks hooks;
        hooks.savedNotice = [] {};
        hooks.deletedNotice = [] {};
        hooks.message = [this](const QString&, const QString& text, DeviceUiHooks::Icon) { said << text; };
        hooks.unlockPreset = [this](const QString&, const QString&) {
            passwordAsked = true;
            return false;
        };
        installDeviceUiHooks(hooks);
    }
};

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
// preset's mask opens: with its password while the unit still locks it, at once when not.
WindowScenario locksAfterLoadAllAreTheUnits()
{
    return {QStringLiteral("after Load all the locks are the unit's, and the mask still opens"), [](WindowFixture& f) {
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
                    QJsonObject o = prefs.at(i).toObject();
                    o.insert("passwordEn", 0); // the file's preset 1 is not locked
                    o.insert("password", QString());
                    prefs.replace(i, o);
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
                bool boxShown = false;
                // Waited for only where it must come: a waiter left behind would outlive the test.
                if (locked)
                    WidgetTest::whenModal<CCPwdUnlockInputBox>(
                        [&boxShown](CCPwdUnlockInputBox* box) {
                            boxShown = true;
                            box->close();
                        },
                        3000);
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

QVector<WindowScenario> transferScenarios(const WindowModel&)
{
    return {nothingCutsIntoATransfer(QStringLiteral("a one-preset file is written"), First::OnePresetFile),
        nothingCutsIntoATransfer(QStringLiteral("an all-presets file is written"), First::AllPresetsFile),
        nothingCutsIntoATransfer(QStringLiteral("the presets are read into a file"), First::AllPresetsRead),
        deletedLockReachesNoFile(), locksAfterLoadAllAreTheUnits()};
}

} // namespace

DSP_WINDOW_SCENARIOS(Transfers, "*", transferScenarios)

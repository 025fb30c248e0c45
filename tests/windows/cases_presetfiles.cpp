// Preset files through the preset manager of every model window, as an installer uses them: an
// upload of all presets ends by itself, also with the manager closed; while it runs every other
// preset transfer is refused with a word; a broken file is refused with a word and shows no
// progress; a file holds the password of a locked preset only; older files still load.

#include "InstalledDialogs.h"
#include "MessageCatcher.h"
#include "PresetFileSupport.h"
#include "WidgetTestSupport.h"
#include "WindowHarness.h"
#include "device/DeviceTables.h"
#include "device/DeviceUiHooks.h"
#include "device/PresetImage.h"
#include "device/PresetJson.h"
#include "models/common/ModelWindow.h"
#include "presets/CCPopScene.h"
#include "presets/FileChooser.h"
#include "presets/PresetsInstall.h"
#include "shell/CCFrameless.h"
#include "shell/CCTitleBar.h"
#include "shell/DialogInterfaces.h"

#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <cstring>

namespace {

using namespace PresetFiles;

const QString kStillWriting = QStringLiteral("场景正在写入,请稍候！");
const QString kUnreadable = QStringLiteral("场景文件无法读取,加载失败！");
const QString kNoPresets = QStringLiteral("场景文件中没有场景,加载失败！");

WindowScenario closedManagerLeavesNoUploadBehind()
{
    return {QStringLiteral("a manager closed mid-upload leaves none behind: the next Load all writes the presets"),
        [](WindowFixture& f) {
            const S kept = f.unit->state();
            InstalledDialogs dialogs;
            MessageCatcher messages;
            const int c = markedOutput(f.model);
            QTemporaryDir dir;
            const QString first = dir.filePath(QStringLiteral("first.ini"));
            const QString second = dir.filePath(QStringLiteral("second.ini"));
            writeFile(first, allPresetsText(presetsMarked(f, 111)));
            writeFile(second, allPresetsText(presetsMarked(f, 222)));

            dialogs.file = first;
            bool barShown = false;
            bool runningAtClose = false;
            withManager(f, [&](CCPopScene* manager) {
                manager->loadMultiSceneInPcButton()->click();
                barShown = waitFor([manager] { return manager->progressBar()->isVisible(); }, 30000);
                runningAtClose = f.window->transferRunning();
            });
            QVERIFY2(barShown, "the bar shows once the upload runs");
            QVERIFY2(runningAtClose, "the manager is closed while the upload runs");
            QTRY_VERIFY_WITH_TIMEOUT(!f.window->transferRunning(), 90000);
            QVERIFY(!f.window->transferRunning());
            QVERIFY(f.deviceReaches(presetsHold(c, 111)));

            // Opened again: the next file goes through, its bar shows and hides at the end.
            dialogs.file = second;
            QSignalSpy progress(f.window.get(), &CCFrameless::saveMultiSceneToPcFrames);
            bool started = false;
            bool ended = false;
            bool hiddenAtEnd = false;
            withManager(f, [&](CCPopScene* manager) {
                manager->loadMultiSceneInPcButton()->click();
                started = f.window->transferRunning()
                    && waitFor([manager] { return manager->progressBar()->isVisible(); }, 30000);
                ended = waitFor([&f] { return !f.window->transferRunning(); }, 90000);
                hiddenAtEnd = manager->progressBar()->isHidden();
            });
            QVERIFY2(started, "the second Load all starts");
            QVERIFY(ended);
            QVERIFY(hiddenAtEnd);
            QCOMPARE(progress.last().at(0).toInt(), 100);
            QVERIFY(f.deviceReaches(presetsHold(c, 222)));
            QVERIFY2(messages.text.isEmpty(), qPrintable(messages.text));
            restorePresets(f, kept);
        }};
}

WindowScenario nothingElseWhileUploading()
{
    return {QStringLiteral("while the presets are written every other preset transfer is refused with a word"),
        [](WindowFixture& f) {
            const S kept = f.unit->state();
            ModelWindow* w = f.window.get();
            InstalledDialogs dialogs;
            MessageCatcher messages;
            ModalCloser closer(120000); // a recall that went ahead would wait on its popup
            const int c = markedOutput(f.model);
            QTemporaryDir dir;
            const QString all = dir.filePath(QStringLiteral("all.ini"));
            const QString other = dir.filePath(QStringLiteral("other.ini"));
            const QString one = dir.filePath(QStringLiteral("one.txt"));
            const QString read = dir.filePath(QStringLiteral("read.ini"));
            writeFile(all, allPresetsText(presetsMarked(f, 121)));
            writeFile(other, allPresetsText(presetsMarked(f, 212)));
            PresetImage live = LivePresetImage;
            live.out[c].muteVolume = 77;
            writeFile(one, onePresetText(appVarToJson(live)));
            QVERIFY(f.settle());
            f.unit->clearTrace();

            w->onLoadMultiSceneInPc(all);
            QVERIFY(f.window->transferRunning());
            const QVector<QPair<const char*, std::function<void()>>> steps = {
                {"Load all", [&] { w->onLoadMultiSceneInPc(other); }},
                {"one-preset file", [&] { w->onLoadSingleSceneInPc(one); }},
                {"Save all to a file", [&] { w->onSaveMultiSceneToPc(read); }},
                {"recall", [&] { w->onLoadSingleSceneOnDsp(2, false); }},
                {"read-only recall", [&] { w->onLoadSingleSceneOnDsp(3, true); }},
            };
            for (const auto& step : steps) {
                QVERIFY2(f.window->transferRunning(), step.first);
                messages.text.clear();
                step.second();
                QVERIFY2(messages.text == kStillWriting, step.first);
            }
            QVERIFY2(!SuppressPresetReread, "a refused read-only recall asks nothing of the next one");

            // A manager opened meanwhile shows the upload's progress and hides the bar at its end.
            bool shown = false;
            bool hiddenAtEnd = false;
            withManager(f, [&](CCPopScene* manager) {
                shown = waitFor([manager] { return manager->progressBar()->isVisible(); }, 30000);
                waitFor([&f] { return !f.window->transferRunning(); }, 90000);
                hiddenAtEnd = manager->progressBar()->isHidden();
            });
            QVERIFY2(shown, "a manager opened mid-upload shows its progress");
            QVERIFY(hiddenAtEnd);
            QVERIFY(!f.window->transferRunning());
            QVERIFY(f.deviceReaches(presetsHold(c, 121)));
            QVERIFY(f.settle());
            // Nothing of the refused ones went out: no read, no recall, the upload started once.
            QVERIFY(f.pieceReads().isEmpty());
            QCOMPARE(pieceWrites(f, {"01", "00", "00", "00"}), 1);
            QCOMPARE(pieceWrites(f, {"00", "00", "00", "00"}), 0);
            QVERIFY(!QFile::exists(read));
            QCOMPARE(f.unit->state().currentPreset, kept.currentPreset);
            QVERIFY(f.unit->state().live.out[c].muteVolume != 77);
            QVERIFY(!w->loadingPopup());
            restorePresets(f, kept);
        }};
}

// A file that cannot be used, as a one-preset file (.txt) and as an all-presets file (.ini).
struct BrokenFile
{
    const char* name;
    std::function<QByteArray(bool all)> text;
    QString oneSays;
    QString allSays;
};

WindowScenario brokenFileIsRefused(const BrokenFile& row)
{
    return {QStringLiteral("a broken preset file is refused with a word and no progress: ") + QLatin1String(row.name),
        [row](WindowFixture& f) {
            InstalledDialogs dialogs;
            MessageCatcher messages;
            QTemporaryDir dir;
            const QString one = dir.filePath(QStringLiteral("broken.txt"));
            const QString all = dir.filePath(QStringLiteral("broken.ini"));
            writeFile(one, row.text(false));
            writeFile(all, row.text(true));
            QVERIFY(f.settle());
            f.unit->clearTrace();
            const S before = f.unit->state();

            QString oneSaid;
            QString allSaid;
            bool barShown = false;
            withManager(f, [&](CCPopScene* manager) {
                const auto watchBar
                    = [&] { barShown |= waitFor([manager] { return manager->progressBar()->isVisible(); }, 100); };
                dialogs.file = one;
                messages.text.clear();
                manager->loadSingleSceneInPcButton()->click();
                oneSaid = messages.text;
                watchBar();
                dialogs.file = all;
                messages.text.clear();
                manager->loadMultiSceneInPcButton()->click();
                allSaid = messages.text;
                watchBar();
            });
            QCOMPARE(oneSaid, row.oneSays);
            QCOMPARE(allSaid, row.allSays);
            QVERIFY2(!barShown, "no transfer, no progress bar");
            QVERIFY(!f.window->transferRunning());
            QVERIFY(f.settle());
            QCOMPARE(f.sent(), QStringLiteral("20"));
            const S after = f.unit->state();
            for (int p = 1; p < kPresetCount; ++p)
                QVERIFY(std::memcmp(&after.presets[p], &before.presets[p], sizeof(PresetImage)) == 0);
            QVERIFY(std::memcmp(after.live.out, before.live.out, sizeof after.live.out) == 0);
        }};
}

QVector<WindowScenario> brokenFiles()
{
    const auto good = [](bool all) {
        return all ? allPresetsText(QJsonArray {appVarToJson(LivePresetImage)})
                   : onePresetText(appVarToJson(LivePresetImage));
    };
    const QVector<BrokenFile> rows = {
        {"empty", [](bool) { return QByteArray(); }, kUnreadable, kUnreadable},
        {"truncated",
            [good](bool all) {
                const QByteArray text = good(all);
                return text.left(text.size() / 2);
            },
            kUnreadable, kUnreadable},
        {"not JSON", [](bool) { return QByteArray("[prefs]\nname=Bass\n"); }, kUnreadable, kUnreadable},
        {"a JSON array", [good](bool all) { return "[" + good(all) + "]"; }, kUnreadable, kUnreadable},
        {"no prefs",
            [](bool) {
                return QJsonDocument(QJsonObject {{"ProductModel", presetFileModelText()}}).toJson();
            },
            kNoPresets, kNoPresets},
        // A one-preset file's "prefs" is its preset, an all-presets file's the list of them.
        {"prefs of the wrong kind",
            [](bool all) {
                return all ? allPresetsText(QJsonArray {1, 2}) : onePresetText(QJsonArray {1, 2});
            },
            kNoPresets, kUnreadable},
        // A preset without its channels would mute every output and input.
        {"presets without channels",
            [](bool all) {
                return all ? allPresetsText(QJsonArray {QJsonObject(), QJsonObject()}) : onePresetText(QJsonObject());
            },
            kUnreadable, kUnreadable},
        {"a preset of a name only",
            [](bool all) {
                const QJsonObject named {{"name", "OnlyName"}};
                return all ? allPresetsText(QJsonArray {named}) : onePresetText(named);
            },
            kUnreadable, kUnreadable},
        {"channels of the wrong kind",
            [](bool all) {
                const QJsonObject odd {{"name", "Odd"}, {"channels", "x"}};
                return all ? allPresetsText(QJsonArray {odd}) : onePresetText(odd);
            },
            kUnreadable, kUnreadable},
    };
    QVector<WindowScenario> scenarios;
    for (const BrokenFile& row : rows)
        scenarios << brokenFileIsRefused(row);
    return scenarios;
}

WindowScenario removedLockReachesNoFile()
{
    return {QStringLiteral("a removed lock's digits reach no file; a locked preset keeps its password"),
        [](WindowFixture& f) {
            const S kept = f.unit->state();
            // The unit after the lock of preset 2 was removed: its digits stay where it reports them.
            S s = kept;
            s.locks[1].enabled = 1;
            std::memcpy(s.locks[1].password, "111111", 7);
            s.locks[2].enabled = 0;
            std::memcpy(s.locks[2].password, "222222", 7);
            s.currentPreset = 2;
            s.live.header.currentSoundEffect = 2;
            f.close();
            QVERIFY(f.open(s));
            QCOMPARE(int(LivePresetImage.header.passwordEn), 0);
            QCOMPARE(readNameField(LivePresetImage.header.password, 8), QByteArray("222222"));

            QTemporaryDir dir;
            const QString one = dir.filePath(QStringLiteral("one.txt"));
            const QString all = dir.filePath(QStringLiteral("all.ini"));
            f.window->onSaveSingleSceneToPc(one);
            f.window->onSaveMultiSceneToPc(all);
            QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(all), 120000);
            for (const QString& path : {one, all}) {
                const QByteArray text = readFile(path);
                QVERIFY2(!text.isEmpty(), qPrintable(path));
                QVERIFY2(!text.contains("MjIyMjIy") && !text.contains("222222"), qPrintable(path));
            }
            const QJsonObject live = QJsonDocument::fromJson(readFile(one)).object().value("prefs").toObject();
            QCOMPARE(live.value("passwordEn").toInt(), 0);
            QCOMPARE(live.value("password").toString(), QString());
            const QJsonArray prefs = QJsonDocument::fromJson(readFile(all)).object().value("prefs").toArray();
            QCOMPARE(prefs.size(), 6);
            QCOMPARE(prefs.at(0).toObject().value("passwordEn").toInt(), 1);
            QCOMPARE(prefs.at(0).toObject().value("password").toString(), QStringLiteral("MTExMTEx"));
            for (int p = 2; p <= 6; ++p) {
                QCOMPARE(prefs.at(p - 1).toObject().value("passwordEn").toInt(), 0);
                QCOMPARE(prefs.at(p - 1).toObject().value("password").toString(), QString());
            }
            f.close();
            QVERIFY(f.open(kept));
        }};
}

WindowScenario olderFileLoadsAsBefore()
{
    return {QStringLiteral("an older file with the digits of no lock loads as before and locks nothing"),
        [](WindowFixture& f) {
            const S kept = f.unit->state();
            ModelWindow* w = f.window.get();
            bool asked = false;
            QStringList said;
            DeviceUiHooks hooks;
            hooks.message = [&said](const QString&, const QString& text, DeviceUiHooks::Icon) { said << text; };
            hooks.unlockPreset = [&asked](const QString&, const QString&) {
                asked = true;
                return false;
            };
            installDeviceUiHooks(hooks);
            struct Uninstall
            {
                ~Uninstall() { installDeviceUiHooks({}); }
            } uninstall;
            const int c = markedOutput(f.model);
            QTemporaryDir dir;
            const QString one = dir.filePath(QStringLiteral("old.txt"));
            const QString all = dir.filePath(QStringLiteral("old.ini"));
            PresetImage live = LivePresetImage;
            live.out[c].muteVolume = 77;
            QJsonObject preset = appVarToJson(live);
            preset.insert("passwordEn", 0);
            preset.insert("password", "MjIyMjIy");
            writeFile(one, onePresetText(preset));
            QJsonArray prefs = presetsMarked(f, 131);
            for (int i = 0; i < prefs.size(); ++i) {
                QJsonObject o = prefs.at(i).toObject();
                o.insert("passwordEn", 0);
                o.insert("password", i == 0 ? QStringLiteral("MTExMTEx") : QStringLiteral("333333"));
                prefs.replace(i, o);
            }
            writeFile(all, allPresetsText(prefs));

            w->onLoadSingleSceneInPc(one);
            QVERIFY(f.deviceReaches([c](const S& s) { return s.live.out[c].muteVolume == 77; }));
            QTRY_VERIFY_WITH_TIMEOUT(!w->transferRunning(), 30000);
            QCOMPARE(int(LivePresetImage.header.passwordEn), 0);

            w->onLoadMultiSceneInPc(all);
            QVERIFY(f.window->transferRunning());
            QTRY_VERIFY_WITH_TIMEOUT(!f.window->transferRunning(), 90000);
            QVERIFY(f.deviceReaches(presetsHold(c, 131)));
            for (int id = kFirstLockablePreset; id <= kLastLockablePreset; ++id) {
                QCOMPARE(int(PresetLockTable[id].enabled), 0);
                QCOMPARE(f.unit->state().locks[id].enabled, kept.locks[id].enabled);
            }
            QVERIFY2(!asked, "no password is asked for a preset that is not locked");
            QVERIFY2(said.isEmpty(), qPrintable(said.join(QLatin1Char('|'))));
            f.close();
            QVERIFY(f.open(kept));
        }};
}

QVector<WindowScenario> presetFileScenarios(const WindowModel&)
{
    QVector<WindowScenario> rows = {closedManagerLeavesNoUploadBehind(), nothingElseWhileUploading()};
    rows << brokenFiles();
    rows << removedLockReachesNoFile() << olderFileLoadsAsBefore();
    return rows;
}

} // namespace

DSP_WINDOW_SCENARIOS(PresetFiles, "*", presetFileScenarios)

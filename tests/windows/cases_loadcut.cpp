// A "Load all" cut by a lost link: the window's end message names the preset it left half
// written, the program's next opening of the unit names it again, and a complete "Load all"
// takes the mark away.

#include "InstalledDialogs.h"
#include "WindowHarness.h"
#include "device/DSPCommunicator.h"
#include "device/DeviceTables.h"
#include "device/PresetImage.h"
#include "device/RequestFrames.h"
#include "models/common/ModelWindow.h"
#include "presets/AppSettings.h"
#include "shell/Startup.h"

#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

namespace {

QStringList keptMarks()
{
    QSettings settings(AppSettings::organization(), AppSettings::application());
    settings.beginGroup(QStringLiteral("HalfWrittenPresets"));
    return settings.childKeys();
}

void forgetMarks()
{
    QSettings settings(AppSettings::organization(), AppSettings::application());
    settings.remove(QStringLiteral("HalfWrittenPresets"));
}

// The first piece of preset id's write, up to its piece number.
QByteArray firstPieceOf(DSPCommunicator* dsp, int id)
{
    int size = 0;
    const uint8_t* block = presetBlock(dsp->record(id), 0, 0, &size);
    return presetPieceWriteRequest(id, 0, 0, 0, block, presetPieceBytes(size, 0)).toByteArray().left(10);
}

WindowScenario cutLoadAllIsNamedAgainAtTheNextOpening()
{
    return {QStringLiteral("a Load all cut by a lost link names its half-written preset, again at the next opening"),
        [](WindowFixture& f) {
            const auto reopen = reopenedAsItWas(f);
            forgetMarks();
            const auto forget = qScopeGuard([] { forgetMarks(); });
            QTemporaryDir dir;
            const QString file = dir.filePath(QStringLiteral("all.ini"));
            DSPCommunicator* dsp = f.window->communicator();
            for (int id = 1; id < kPresetCount; ++id) {
                PresetImage& r = dsp->record(id);
                writeNameField(r.header.name, int(sizeof r.header.name), QStringLiteral("File %1").arg(id).toUtf8());
            }
            QVERIFY(dsp->savePrefsToFile(file));
            QuietDialogs dialogs;
            f.unit->dropLinkAt(firstPieceOf(dsp, 2));
            ModelWindow* w = f.window.get();
            QCOMPARE(untilTheRestart([w, &file] { w->onLoadMultiSceneInPc(file); }), EXIT_CODE_RESTART);
            QCOMPARE(dialogs.said,
                QStringList {QStringLiteral(
                    "设备连接已断开，预设传输未完成！\n场景 2“File 2” 只写入了一部分，请重新加载整机场景！\n"
                    "场景 3 至 6 未写入。")});
            QCOMPARE(keptMarks().size(), 1);
            dialogs.said.clear();
            f.unit->plugIn();
            QVERIFY(restartOnTheSameUnit(f));
            QCOMPARE(dialogs.said,
                QStringList {QStringLiteral("上次加载整机场景未完成，机器上的场景 2“File 2” 只写入了一部分，"
                                            "请重新加载整机场景或保存场景到机器！")});
            // Written whole again: nothing is kept for the next opening.
            dialogs.said.clear();
            f.window->onLoadMultiSceneInPc(file);
            QTRY_VERIFY_WITH_TIMEOUT(!f.window->transferRunning(), 60000);
            QCOMPARE(dialogs.said, QStringList());
            QCOMPARE(keptMarks(), QStringList());
        }};
}

QVector<WindowScenario> loadCutScenarios(const WindowModel&)
{
    return {cutLoadAllIsNamedAgainAtTheNextOpening()};
}

} // namespace

DSP_WINDOW_SCENARIOS(LoadCut, "*", loadCutScenarios)

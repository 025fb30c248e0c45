// The Kite window's own cases: a bridge that leaves the other pairs' bits as they are; the settings
// dialog's noise gates; the high-level input panel from the side panel; the progress of the read of
// all presets; transfers the device stops answering; a read-only recall.

#include "InstalledDialogs.h"
#include "MessageCatcher.h"
#include "WidgetTestSupport.h"
#include "WindowHarness.h"
#include "controls/CCSceneAndMiscPanel.h"
#include "device/DSPCommunicator.h"
#include "device/DeviceTables.h"
#include "device/PresetImage.h"
#include "eq/HighInputPanel.h"
#include "eq/IbisInputChn.h"
#include "models/common/ModelWindow.h"
#include "presets/AppSettings.h"
#include "presets/CCIbisConfig.h"
#include "shell/CCButton.h"
#include "shell/CCFrameless.h"
#include "shell/CCMessageBox.h"
#include "shell/CCTitleBar.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <memory>

namespace {

using S = VirtualAmplifierState;

QVector<WindowCase> kiteCases(const WindowModel&)
{
    // Pair 3 unbridged, then bridged again: the word the device had, with the pair's two bits.
    auto before = std::make_shared<uint16_t>(0);
    const uint16_t bits = 0x0030;
    return {{QStringLiteral("bridge of pair 3 leaves the other pairs' bits"),
        [before, bits](WindowFixture& f) {
            f.window->onBridgeSlot(ModelProfile::pairBit(2), false);
            QVERIFY(f.deviceReaches([bits](const S& s) { return (s.live.header.bridges & bits) == 0; }));
            *before = f.unit->state().live.header.bridges;
            f.window->onBridgeSlot(ModelProfile::pairBit(2), true);
        },
        QStringLiteral("AA"),
        [before, bits](const S& s) {
            return s.live.header.bridges == (*before | bits) && s.live.out[5].phaseDelay == s.live.out[4].phaseDelay;
        }}};
}

// The settings dialog shows the unit's noise gates and mix level as the protocol carries them. It
// starts at -60 dB and 0 dB, as a fresh unit does: the unit is opened holding other values, so
// that a dialog which kept its own shows them wrong.
WindowScenario settingsDialogShowsTheDevicesGates()
{
    return {QStringLiteral("the settings dialog shows the device's gates"), [](WindowFixture& f) {
                const S kept = f.unit->state();
                S s = kept;
                s.thresholds[0] = 45;
                s.thresholds[1] = 30;
                s.thresholds[2] = 12;
                s.live.header.hiLevelVolume = 25;
                f.close();
                QVERIFY(f.open(s));
                QStringList texts;
                WidgetTest::whenModal<CCIbisConfig>([&texts](CCIbisConfig* dialog) {
                    texts << dialog->hlThresEdit()->text() << dialog->auxThresEdit()->text()
                          << dialog->optThresEdit()->text() << dialog->mixEdit()->text();
                    dialog->close();
                });
                CCIbisConfigBase::setFactory(
                    [](QWidget* parent, bool online) -> CCIbisConfigBase* { return new CCIbisConfig(parent, online); });
                emit f.window->titleBar()->configButton()->mouseClicked();
                CCIbisConfigBase::setFactory({});
                QCOMPARE(texts, (QStringList {"-45dB", "-30dB", "-12dB", "-25dB"}));
                f.close();
                QVERIFY(f.open(kept));
            }};
}

// The input-settings button opens the high-level input panel over the model's inputs; a change
// there reaches the device, and closing it returns to the window.
WindowScenario inputPanelFromTheSidePanel()
{
    return {QStringLiteral("the side panel's input button opens the high-level input panel"), [](WindowFixture& f) {
                ModelWindow* w = f.window.get();
                const uint16_t before = f.unit->state().live.in[2].muteVolume;
                bool seen = false;
                int strips = -1;
                int dB = 0;
                WidgetTest::whenModal<HighInputPanel>([&](HighInputPanel* panel) {
                    seen = panel == w->inputPanel();
                    strips = panel->strips().size();
                    IbisInputChn* strip = panel->strips().value(2);
                    if (strip) {
                        strip->muteButton()->click();
                        strip->dBEdit()->setText(QStringLiteral("-7.5"));
                        emit strip->dBEdit()->editingFinished();
                        dB = wordValue(LivePresetImage.in[2].muteVolume);
                        // The frames reach the device before the panel closes.
                        f.deviceReaches(
                            [before](const S& s) { return wordFlag(s.live.in[2].muteVolume) != wordFlag(before); });
                    }
                    panel->close();
                });
                w->miscPanel()->inputSettingsButton()->click();
                QVERIFY2(seen, "the button opens the window's high-level input panel, modal");
                QCOMPARE(strips, 8);
                QCOMPARE(dB, 75);
                QVERIFY(!w->inputPanel());
                QVERIFY(!w->findChild<HighInputPanel*>());
                QVERIFY(!QApplication::activeModalWidget());
                QVERIFY(f.deviceReaches([before](const S& s) {
                    return wordFlag(s.live.in[2].muteVolume) != wordFlag(before)
                        && wordValue(s.live.in[2].muteVolume) == 75;
                }));
                // The mute write (0x21) and the level write (0x20) of input 3.
                const QStringList cmds = f.sentCommands();
                QVERIFY2(
                    cmds.contains(QStringLiteral("21")) && cmds.contains(QStringLiteral("20")), qPrintable(f.sent()));
            }};
}

// The read of all presets shows 100 % once, at its end, with the file written.
WindowScenario presetsReadProgressEndsWithTheFile()
{
    return {QStringLiteral("the read of all presets shows 100 % once, with the file written"), [](WindowFixture& f) {
                QTemporaryDir dir;
                const QString path = dir.filePath(QStringLiteral("progress.ini"));
                QVector<int> shown;
                bool fileAtTheEnd = false;
                QObject scope; // ends the connection with the test
                QObject::connect(f.window.get(), &CCFrameless::loadMultiSceneInPcFrames, &scope, [&](int percent) {
                    shown << percent;
                    if (percent == 100)
                        fileAtTheEnd = QFile::exists(path);
                });
                f.window->onSaveMultiSceneToPc(path);
                // Six presets piece by piece: generous on a loaded machine.
                QTRY_VERIFY_WITH_TIMEOUT(shown.contains(100), 120000);
                QCOMPARE(shown.count(100), 1);
                QCOMPARE(shown.last(), 100);
                QVERIFY2(fileAtTheEnd, "100 % is shown once the file is written");
                // Every piece is counted: 6 x (3 + 6 x 10 + 3 x 8).
                QCOMPARE(shown.size(), 6 * 87 + 1);
                QCOMPARE(shown[shown.size() - 2], 99);
            }};
}

enum class Transfer { ReadAll, WriteAll, WriteOne, Recall };

// A transfer the device stops answering after piecesFirst pieces ends with a message, never at 100 %,
// and the window goes on working once the device answers again.
WindowScenario stalledTransferEndsWithAMessage(const QString& name, Transfer kind, int piecesFirst)
{
    return {QStringLiteral("stalled ") + name + QStringLiteral(" ends with a message"),
        [kind, piecesFirst](WindowFixture& f) {
            ModelWindow* w = f.window.get();
            QTemporaryDir dir;
            const QString all = dir.filePath(QStringLiteral("all.ini"));
            const QString one = dir.filePath(QStringLiteral("one.txt"));
            const QString stalled = dir.filePath(QStringLiteral("stalled.ini"));
            if (kind == Transfer::WriteAll) {
                w->onSaveMultiSceneToPc(all);
                QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(all), 120000);
            }
            if (kind == Transfer::WriteOne)
                QVERIFY(w->communicator()->saveSinglePrefToFile(one));
            QTRY_VERIFY_WITH_TIMEOUT(!w->transferRunning(), 60000);

            // The device answers again however this ends.
            struct Answering
            {
                VirtualAmplifier& unit;
                ~Answering() { unit.dropReplies(0); }
            } answering {*f.unit};
            QVector<int> shown;
            int pieces = 0;
            const auto progress = [&](int percent) {
                shown << percent;
                if (++pieces == piecesFirst)
                    f.unit->dropReplies(1 << 20);
            };
            QObject scope; // ends the connections with the test
            QObject::connect(w, &CCFrameless::loadMultiSceneInPcFrames, &scope, progress);
            QObject::connect(w, &CCFrameless::saveMultiSceneToPcFrames, &scope, progress);
            QObject::connect(w, &CCFrameless::loadingSceneProgess, &scope, progress);
            if (piecesFirst == 0)
                f.unit->dropReplies(1 << 20);
            InstalledDialogs dialogs; // the device link's words reach the screen
            MessageCatcher closer;
            switch (kind) {
            case Transfer::ReadAll:
                w->onSaveMultiSceneToPc(stalled);
                break;
            case Transfer::WriteAll:
                w->onLoadMultiSceneInPc(all);
                break;
            case Transfer::WriteOne:
                w->onLoadSingleSceneInPc(one);
                break;
            case Transfer::Recall:
                w->onLoadSingleSceneOnDsp(2, false); // returns when its popup closes
                break;
            }
            QTRY_VERIFY_WITH_TIMEOUT(!closer.text.isEmpty(), 90000);
            closer.timer.stop();
            f.unit->dropReplies(0);
            if (kind == Transfer::WriteAll) {
                // Then the presets it left: the one in flight half written, those after it not.
                QCOMPARE(closer.text.section(QLatin1Char('\n'), 0, 0), QStringLiteral("预设传输超时，未完成！"));
                QVERIFY2(closer.text.contains(QStringLiteral("只写入了一部分")), qPrintable(closer.text));
                // The unit's next opening in the rows after this one would name it.
                QSettings(AppSettings::organization(), AppSettings::application())
                    .remove(QStringLiteral("HalfWrittenPresets"));
            } else {
                QCOMPARE(closer.text, QStringLiteral("预设传输超时，未完成！"));
            }
            QVERIFY2(!shown.contains(100), "a transfer that did not finish is never shown as done");
            if (kind != Transfer::Recall)
                QCOMPARE(shown.last(), -1);
            QVERIFY(!w->transferRunning());
            QVERIFY(!QFile::exists(stalled));
            QVERIFY(!w->loadingPopup());
            w->onChdBchangeForUsb(6, -33.0);
            QVERIFY(f.deviceReaches([](const S& s) { return wordValue(s.live.out[6].muteVolume) == 330; }));
        }};
}

QVector<WindowScenario> kiteScenarios(const WindowModel&)
{
    return {settingsDialogShowsTheDevicesGates(), inputPanelFromTheSidePanel(), presetsReadProgressEndsWithTheFile(),
        stalledTransferEndsWithAMessage(QStringLiteral("read of all presets, at once"), Transfer::ReadAll, 0),
        stalledTransferEndsWithAMessage(QStringLiteral("read of all presets, mid-way"), Transfer::ReadAll, 100),
        stalledTransferEndsWithAMessage(QStringLiteral("write of all presets"), Transfer::WriteAll, 40),
        stalledTransferEndsWithAMessage(QStringLiteral("write of one preset"), Transfer::WriteOne, 10),
        // The recalls last: the unit's live tuning is the preset's afterwards.
        stalledTransferEndsWithAMessage(QStringLiteral("recall of a preset"), Transfer::Recall, 0),
        readOnlyRecallShowsTheResetTuning()};
}

} // namespace

DSP_WINDOW_CASES(Kite, "Kite", kiteCases)
DSP_WINDOW_SCENARIOS(Kite, "Kite", kiteScenarios)

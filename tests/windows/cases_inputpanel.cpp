// The high-level input panel of every model with inputs: it shows the record the window hands it,
// also when the record is shown anew while the panel is open, and its edits start from that. The
// bypass-all of the window's band tables and of the panel is kept in the record by the window.

#include "WidgetTestSupport.h"
#include "WindowHarness.h"
#include "controls/CCChnBtn.h"
#include "controls/CCSceneAndMiscPanel.h"
#include "device/EqBandCodes.h"
#include "device/PresetImage.h"
#include "eq/CCEQGainSingleCh.h"
#include "eq/CCEqPanel.h"
#include "eq/CCEquilibrium.h"
#include "eq/CCSPlineEqPanel.h"
#include "eq/HighInputPanel.h"
#include "eq/IbisInputChn.h"
#include "models/common/ModelWindow.h"

#include <QLineEdit>
#include <QPushButton>
#include <cstring>

namespace {

using S = VirtualAmplifierState;

WindowScenario aReloadReachesTheOpenInputPanel()
{
    return {QStringLiteral("a reload while the input panel is open shows there and its next edit keeps it"),
        [](WindowFixture& f) {
            ModelWindow* w = f.window.get();
            QVERIFY(f.settle());
            const InputChannelRecord unitsInput = f.unit->state().live.in[1];
            const uint16_t unitsMask = f.unit->state().live.header.inChDisplaySet;
            QString name, dB, levelAfter;
            bool muted = false;
            int freq = 0, mask = 0;
            uint16_t stored = 0;
            WidgetTest::whenModal<HighInputPanel>([&](HighInputPanel* panel) {
                panel->loadEq();
                // The record changes under the open panel, as a loaded file changes it.
                InputChannelRecord& r = LivePresetImage.in[1];
                r.muteVolume = 0x8000 | 150;
                r.eq[2] = toEqBandRecord({Peaking, 1234, 2.0, 3.0, false});
                writeNameField(r.name, HighInputPanel::kNameBytes, QByteArrayLiteral("Reloaded"));
                LivePresetImage.header.inChDisplaySet = 0x3;
                w->onInitUsbReady();
                IbisInputChn* s = panel->strips().value(1);
                name = s->chnButton()->name();
                dB = s->dBEdit()->text();
                muted = s->muteButton()->isChecked();
                freq = panel->bandTables().value(1)->rows().value(2)->params().freq;
                mask = panel->curveEditor()->chart()->visibleMask();
                // A level typed now keeps the mute the reload brought.
                s->dBEdit()->setText(QStringLiteral("-15.5"));
                emit s->dBEdit()->editingFinished();
                stored = LivePresetImage.in[1].muteVolume;
                levelAfter = s->dBEdit()->text();
                f.deviceReaches([](const S& u) { return wordValue(u.live.in[1].muteVolume) == 155; });
                panel->close();
            });
            f.unit->clearTrace();
            w->miscPanel()->inputSettingsButton()->click();
            QCOMPARE(name, QStringLiteral("Reloaded"));
            QCOMPARE(dB, QStringLiteral("-15.0dB"));
            QVERIFY(muted);
            QCOMPARE(freq, 1234);
            QCOMPARE(mask, 0x3);
            QCOMPARE(levelAfter, QStringLiteral("-15.5dB"));
            QCOMPARE(int(stored), 0x8000 | 155);
            QVERIFY2(f.deviceReaches([](const S& u) { return wordValue(u.live.in[1].muteVolume) == 155; }),
                qPrintable(f.sent()));
            // The level write of input 2 alone: the reload sent nothing.
            QCOMPARE(f.sent(), QStringLiteral("20"));

            // The window's record as the unit holds it again, for the rows after this one.
            LivePresetImage.in[1] = f.unit->state().live.in[1];
            LivePresetImage.in[1].eq[2] = unitsInput.eq[2];
            std::memcpy(LivePresetImage.in[1].name, unitsInput.name, sizeof unitsInput.name);
            LivePresetImage.header.inChDisplaySet = unitsMask;
            w->onInitUsbReady();
        }};
}

// The bypass-all buttons of the window and of the input panel: the record's flags follow each, as
// the unit's do.
WindowScenario bypassAllIsKeptInTheRecord(bool inputs)
{
    return {QStringLiteral("the window's and the input panel's bypass-all are kept in the record's flags"),
        [inputs](WindowFixture& f) {
            ModelWindow* w = f.window.get();
            QVERIFY(f.settle());
            const auto flags = [] { return int(LivePresetImage.header.flags); };
            const auto unitFlags = [&f] { return int(f.unit->state().live.header.flags); };
            auto* eq = w->findChild<CCEquilibriumBtns*>();
            for (const bool on : {true, false}) {
                if (!eq)
                    break;
                eq->bypassButton()->click();
                QVERIFY2(bool(flags() & HeaderOutEqBypassAll) == on, qPrintable(QString::number(flags(), 16)));
                QVERIFY(f.deviceReaches(
                    [on](const S& u) { return bool(u.live.header.flags & HeaderOutEqBypassAll) == on; }));
            }
            if (!inputs)
                return;
            QList<int> inPanel;
            WidgetTest::whenModal<HighInputPanel>([&](HighInputPanel* panel) {
                panel->loadEq();
                for (int i = 0; i < 2; ++i) {
                    panel->bypassButton()->click();
                    inPanel << (flags() & HeaderInEqBypassAll);
                    f.deviceReaches(
                        [&](const S& u) { return (u.live.header.flags & HeaderInEqBypassAll) == inPanel.last(); });
                    inPanel << (unitFlags() & HeaderInEqBypassAll);
                }
                panel->close();
            });
            w->miscPanel()->inputSettingsButton()->click();
            QCOMPARE(inPanel, (QList<int> {HeaderInEqBypassAll, HeaderInEqBypassAll, 0, 0}));
            QCOMPARE(flags() & (HeaderOutEqBypassAll | HeaderInEqBypassAll), 0);
        }};
}

QVector<WindowScenario> inputPanelScenarios(const WindowModel& model)
{
    if (model.profile->inputs <= 1)
        return {bypassAllIsKeptInTheRecord(model.profile->inputs > 0)};
    return {aReloadReachesTheOpenInputPanel(), bypassAllIsKeptInTheRecord(true)};
}

} // namespace

DSP_WINDOW_SCENARIOS(InputPanel, "*", inputPanelScenarios)

// The Puffin window's own cases: delays of at most 500 samples, two source entries of which the
// second is the device's source 3, and pairs 3 and 4 that no switch, stored bit or curve ties.

#include "WidgetTestSupport.h"
#include "WindowHarness.h"
#include "controls/CCSceneAndMiscPanel.h"
#include "device/DeviceTables.h"
#include "eq/CCSPlineEqPanel.h"
#include "models/common/ModelChnPanels.h"
#include "models/common/ModelChnStrip.h"
#include "models/common/ModelPopups.h"
#include "models/common/ModelWindow.h"
#include "shell/CCTitleBar.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

namespace {

using S = VirtualAmplifierState;

// Two tables of tests run the window against a unit whose state the test can read and set. The
// first table pairs an edit made through the window with a predicate over the unit's state, so a
// limit must hold both on screen and in what the unit ends up with. The second holds longer
// scenarios that drive both sides themselves: they change the unit's state and wait for the window
// to follow, or act on the window and check what was sent.
QVector<WindowCase> puffinCases(const WindowModel&)
{
    QVector<WindowCase> rows;
    // The text shows 500 samples as 10.417 ms, which is 48 samples to the millisecond, so 20 ms
    // would be 960 samples and has to be cut. setText does not raise editingFinished, hence the
    // explicit emit.
    rows.append({QStringLiteral("a typed 20 ms stops at 500 samples"),
        [](WindowFixture& f) {
            ModelChnStrip* strip = f.window->allChannelPanel()->strip(6);
            strip->setUnit(0);
            strip->delayEdit()->setText(QStringLiteral("20"));
            emit strip->delayEdit()->editingFinished();
            QCOMPARE(strip->delay(), 500);
            QCOMPARE(strip->delayEdit()->text(), QStringLiteral("10.417"));
        },
        QStringLiteral("22"), [](const S& s) { return wordValue(s.live.out[6].phaseDelay) == 500; }});
    rows.append({QStringLiteral("a delay-group member at 490 moved by 20 ends at 500"),
        [](WindowFixture& f) {
            const int sub = LivePresetImage.header.subWooferValues;
            // Both delays are set before the group exists, so that 490 and 0 stay apart. 0x00C0
            // has bits 6 and 7 set, tying outputs 6 and 7.
            f.window->ondelayChangeForUsb(7, 490, 0);
            f.window->ondelayChangeForUsb(6, 0, 0);
            int grouped[17] = {sub, 0x00C0};
            f.window->onGroupsChange(grouped);
            // Output 6 goes from 0 to 20 and takes output 7 along by the same step: 490 + 20 =
            // 510, cut to 500. The group is then undone.
            f.window->ondelayChangeForUsb(6, 20, 20);
            int ungrouped[17] = {sub};
            f.window->onGroupsChange(ungrouped);
        },
        QStringLiteral("22"),
        [](const S& s) {
            return wordValue(s.live.out[7].phaseDelay) == 500 && wordValue(s.live.out[6].phaseDelay) == 20;
        }});
    // The delay popup and the calculator offer up to 1000 samples; the window keeps to 500.
    rows.append({QStringLiteral("the delay popup's 800 samples stop at 500"),
        [](WindowFixture& f) {
            f.window->ondelaySyncByUI(5, 800, 800);
            QCOMPARE(f.window->allChannelPanel()->strip(5)->delay(), 500);
        },
        QStringLiteral("22"), [](const S& s) { return wordValue(s.live.out[5].phaseDelay) == 500; }});
    rows.append({QStringLiteral("the calculator's 1000 samples stop at 500"),
        [](WindowFixture& f) {
            QVector<int> delays(8, 1000);
            // 499 lies just under the limit and must pass unchanged. It also tells a CH2 that took
            // CH1's delay (499) from one that was cut by itself (500).
            delays[0] = 499;
            f.window->onDelayCalResults(0, delays);
        },
        QStringLiteral("22"),
        [](const S& s) {
            // CH2 of a bridged CH1/CH2 keeps CH1's delay: the pair drives one speaker.
            const bool bridged = (s.live.header.bridges & 3u) == 3u;
            bool clamped = wordValue(s.live.out[0].phaseDelay) == 499
                && wordValue(s.live.out[1].phaseDelay) == (bridged ? 499 : 500);
            for (int ch = 2; ch < 8; ++ch)
                clamped = clamped && wordValue(s.live.out[ch].phaseDelay) == 500;
            return clamped;
        }});
    return rows;
}

QVector<WindowScenario> puffinScenarios(const WindowModel&)
{
    QVector<WindowScenario> rows;
    rows.append(
        {QStringLiteral("the curve editor ties only pairs 1 and 2, whatever the device stored"), [](WindowFixture& f) {
             // The opening tuning stores pair 3's bridge bits (outputs 4 and 5) and a band of its own on 5.
             CCSPlineEqPanelBase* editor = f.window->curveEditor();
             QVERIFY(editor);
             CCSPlineChartBase* chart = editor->chart();
             QCOMPARE(chart->channelCount(), 8);
             QCOMPARE(chart->partnerOf(4), -1);
             QCOMPARE(chart->partnerOf(5), -1);
             // Output 5 must show its own 400 Hz band and 90 Hz high-pass; a tie to output 4 would
             // have replaced them.
             QCOMPARE(chart->bands(5)[3].freq, 400);
             QCOMPARE(chart->highpass(5).freq, 90);
             f.window->onChannelChange(5);
             // The edit names output 4, band 6, while channel 5 is selected. Output 5's band 6
             // must keep its gain of 0.0.
             emit editor->eqChange(4, 6, 0, 80, 2.0, 5.0, false);
             QCOMPARE(chart->bands(5)[6].gain, 0.0);
             f.window->onChannelChange(1);
             // For the first pair the tie follows bridge bit 0, so either both sides are true or
             // both are false.
             QCOMPARE(chart->partnerOf(0) == 1, bool(f.window->bridgeFlags() & 1));
         }});
    // The device numbers Bluetooth 2; the worker hands it on as 3 (2 and 3 exchanged both ways).
    rows.append(
        {QStringLiteral("the device's Bluetooth is the second entry, and the second entry is sent as Bluetooth"),
            [](WindowFixture& f) {
                QComboBox* box = f.window->titleBar()->srcCombo();
                QVERIFY(box);
                QCOMPARE(box->count(), 2);
                S st = f.unit->state();
                st.live.header.inputSource = 2;
                f.unit->setState(st);
                // The unit's new state reaches the window asynchronously, so the index is polled
                // rather than compared at once.
                QTRY_COMPARE_WITH_TIMEOUT(box->currentIndex(), 1, 30000);
                // The input mix then offers the Bluetooth rows.
                bool bluetooth = false, highLevel = true;
                // Set up before the call that opens the popup. Both flags start at the opposite of
                // what is expected, so a popup that never appears fails the test.
                WidgetTest::whenModal<ModelInputVol>([&](ModelInputVol* popup) {
                    bluetooth = popup->isRowActive(6) && popup->isRowActive(7);
                    highLevel = popup->isRowActive(0);
                    popup->reject();
                });
                f.window->miscPanel()->onBtnMixVol();
                QVERIFY(bluetooth);
                QVERIFY(!highLevel);
                // A heartbeat marks the next source change as its own (not sent): a choice is repeated
                // until the device has it.
                for (const auto& entryCode : {qMakePair(0, 0), qMakePair(1, 2)}) {
                    bool reached = false;
                    // Ten attempts of up to 3 seconds each; the loop ends at the first one the
                    // unit takes.
                    for (int attempt = 0; attempt < 10 && !reached; ++attempt) {
                        f.window->onMusicSrcChange(entryCode.first);
                        const int code = entryCode.second;
                        reached
                            = f.deviceReaches([code](const S& s) { return s.live.header.inputSource == code; }, 3000);
                    }
                    QVERIFY2(reached, qPrintable(QStringLiteral("entry %1").arg(entryCode.first)));
                }
            }});
    rows.append(
        {QStringLiteral("four columns of a quarter; pairs 3 and 4 show the fixed bridge"), [](WindowFixture& f) {
             ModelAllChnPanel* a = f.window->allChannelPanel();
             f.window->show();
             a->resize(1280, 300);
             for (int k = 0; k < 4; ++k) {
                 ModelChnPanel* p = a->pair(k);
                 // A width of 1280 over four columns gives 320 each, so the third pair starts at x
                 // = 640.
                 QCOMPARE(p->geometry(), QRect(320 * k, 0, 320, 295));
                 QCOMPARE(p->bridgeButton()->size(), QSize(100, 20));
                 QVERIFY(p->bridgeButton()->isVisibleTo(p));
                 // k counts from 0, so only pairs 1 and 2 have a bridge button that can be
                 // toggled.
                 QCOMPARE(p->bridgeButton()->isCheckable(), k < 2);
                 QVERIFY(p->doubleChn()->rightStrip()->isVisibleTo(a));
             }
             // A click on the fixed bridge of pairs 3 and 4 asks nothing and bridges nothing.
             QSignalSpy bridges(a, &ModelAllChnPanel::bridgeSignal);
             bool asked = false;
             // Any dialog is noted and closed at once, so an unexpected question fails the check
             // below instead of blocking the test.
             WidgetTest::whenModal<QWidget>([&asked](QWidget* d) {
                 asked = true;
                 d->close();
             });
             // Empties the trace so that the commands examined afterwards come from the clicks and
             // not from earlier traffic.
             f.unit->clearTrace();
             for (int k : {2, 3})
                 QTest::mouseClick(a->pair(k)->bridgeButton(), Qt::LeftButton);
             // Settling comes before the negative checks: a command still on its way would
             // otherwise be missed.
             QVERIFY(f.settle());
             QVERIFY(!asked);
             QCOMPARE(bridges.count(), 0);
             QVERIFY(!f.sentCommands().contains(QStringLiteral("AA")));
             f.window->hide();
         }});
    return rows;
}

} // namespace

DSP_WINDOW_CASES(Puffin, "Puffin", puffinCases)
DSP_WINDOW_SCENARIOS(Puffin, "Puffin", puffinScenarios)

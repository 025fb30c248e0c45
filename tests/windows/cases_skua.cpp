// The Skua window's own cases: nine outputs, CH9 alone in the fifth pair (never bridged, linked or
// grouped like any other output), and no frame ever addressing a tenth output.

#include "WidgetTestSupport.h"
#include "WindowHarness.h"
#include "controls/CCSceneAndMiscPanel.h"
#include "device/DeviceTables.h"
#include "models/common/ModelChnPanels.h"
#include "models/common/ModelChnStrip.h"
#include "models/common/ModelPopups.h"
#include "models/common/ModelWindow.h"

#include <QPushButton>
#include <QSet>
#include <QTest>

namespace {

using S = VirtualAmplifierState;

// Output numbers (1-based) that the per-output writes of the trace address: level, mute, delay,
// phase, EQ band, crossovers, EQ bypass and reset, channel name all carry it in parameter 3.
QSet<int> addressedOutputs(const WindowFixture& f)
{
    // The codes are matched as text against the trace's bytes, so a new entry needs the same two
    // digits and capital letters: "A0", not "a0".
    static const QSet<QString> perOutput = {QStringLiteral("20"), QStringLiteral("21"), QStringLiteral("22"),
        QStringLiteral("23"), QStringLiteral("10"), QStringLiteral("11"), QStringLiteral("12"), QStringLiteral("A0"),
        QStringLiteral("A1"), QStringLiteral("50")};
    QSet<int> outs;
    for (const QString& line : f.unit->traceLines()) {
        // mid(2) drops the "> " mark, so b[0] is the frame's first byte. The size test must come
        // before b[8] is read. The byte is hexadecimal: "09" adds 9, "FF" adds 255.
        const QStringList b = line.mid(2).split(QLatin1Char(' '));
        if (line.startsWith(QLatin1String("> ")) && b.size() > 8 && b[4] == QLatin1String("02")
            && perOutput.contains(b[5]))
            outs.insert(b[8].toInt(nullptr, 16));
    }
    return outs;
}

// Each row holds a name, the action, the command code expected for it and a test of the unit's
// state afterwards.
QVector<WindowCase> skuaCases(const WindowModel&)
{
    QVector<WindowCase> rows;
    rows.append({QStringLiteral("link CH9 with CH1: the link word, then CH1's EQ and crossover reach CH9"),
        [](WindowFixture& f) {
            // onChannelChange() counts channels from 1; the calls below count outputs from 0, so 8
            // is CH9.
            f.window->onChannelChange(1);
            QVector<quint16> words(9, 0);
            // One bit per output: 0x0101 is bits 0 and 8, CH1 and CH9. The other eight words stay
            // empty.
            words[0] = 0x0101;
            f.window->onLinkGroupChangeByUI(8, words);
            // The link has to be in place before the two edits, since they are made on output 0
            // and looked for on output 8.
            QVERIFY(f.window->eqCopyLinks().has(0, 8));
            f.window->onEqChangeOf(0, 4, 0, 50, 2.0, 3.0, false);
            f.window->onHighpassChange(0, 2, 140, 3);
        },
        QStringLiteral("A9"),
        [](const S& s) {
            // Gain is stored as 150 minus ten times its value, so the 3.0 set on CH1 is 120 here.
            return s.live.header.linkGroups[0] == 0x0101 && s.live.out[8].eq[4].gainCode == 120
                && s.live.out[8].highPass.freq == 140 && s.live.out[8].highPass.slope == 3;
        }});
    rows.append({QStringLiteral("sub-woofer group with CH9: CH9 takes the group's level"),
        [](WindowFixture& f) {
            // The first word is the sub-woofer group: 0x0104 is bits 2 and 8, CH3 and CH9. The
            // remaining 16 are zero, so no delay group is made. CH3 is then the one moved, and CH9
            // has to follow.
            int groups[17] = {0x0104};
            f.window->onGroupsChange(groups);
            f.window->onChdBchangeForUsb(2, -14.5);
        },
        // The generic rows have made this group already: the unchanged mask is not sent again.
        QStringLiteral("20"),
        [](const S& s) {
            // Levels are stored in tenths of a dB below zero: -14.5 becomes 145, on the moved
            // output and on its follower.
            return s.live.header.subWooferValues == 0x0104 && wordValue(s.live.out[8].muteVolume) == 145
                && wordValue(s.live.out[2].muteVolume) == 145;
        }});
    rows.append({QStringLiteral("a fader move on a muted CH9 keeps its mute"),
        [](WindowFixture& f) {
            // The mute comes first so that the level is written over a word that already carries
            // the 0x8000 flag. The whole word is compared, 0x8000 | 599 = 0x8257, so a lost mute
            // and a wrong level both fail the row.
            f.window->onMuteChangeForUsb(8, 1);
            f.window->onChdBchangeForUsb(8, -59.9);
        },
        QStringLiteral("20"), [](const S& s) { return s.live.out[8].muteVolume == (0x8000 | 599); }});
    return rows;
}

QVector<WindowScenario> skuaScenarios(const WindowModel&)
{
    QVector<WindowScenario> rows;
    rows.append({QStringLiteral("no frame addresses a tenth output"), [](WindowFixture& f) {
                     // The device's bridge word claims every pair, the fifth with its absent partner too.
                     S start = distinctiveTuning(f.model);
                     // The word has two bits per pair, so 0xFFFF marks eight pairs. It is put on
                     // the unit before the window opens, because the opening is what reads it.
                     start.live.header.bridges = 0xFFFF;
                     f.close();
                     QVERIFY(f.open(start));
                     ModelWindow* w = f.window.get();
                     // Every stored bit is kept; only pairs 1 and 2 tie their outputs.
                     QCOMPARE(w->bridgeFlags(), 0xFF);
                     // The partner is found from either side: 0 gives 1, and 3 gives 2. Outputs 8
                     // and 4 give -1 although their pairs' bits are stored.
                     QCOMPARE(w->ties().bridgePartner(0), 1);
                     QCOMPARE(w->ties().bridgePartner(3), 2);
                     QCOMPARE(w->ties().bridgePartner(8), -1);
                     QCOMPARE(w->ties().bridgePartner(4), -1);
                     // Drops the opening's frames, so that addressedOutputs() sees what the calls
                     // below cause.
                     f.unit->clearTrace();
                     w->onChannelChange(9);
                     w->onChdBchangeForUsb(8, -3.0);
                     w->onMuteChangeForUsb(8, 1);
                     w->onPhaseChangeForUsb(8, 1);
                     w->ondelayChangeForUsb(8, 120, 120);
                     w->onSrcChangeForUsb(8, 0x3);
                     w->onEqChangeOf(8, 2, 0, 32, 1.0, 2.0, false);
                     w->onHighpassChange(8, 0, 80, 2);
                     w->onLowpassChange(8, 0, 9000, 2);
                     w->onBridgeSlot(ModelProfile::pairBit(0), true);
                     w->onSoloChange(8, 1);
                     // Called by hand between solo on and solo off, so a flash step is in the
                     // trace without waiting for the timer.
                     w->onSoloFlashTimeout();
                     w->onSoloChange(8, 0);
                     // Sixteen results for nine outputs: a loop over the vector's length instead
                     // of the model's outputs would address a tenth. The 77 also replaces the
                     // delay of 120 set above, which the check of phaseDelay relies on.
                     w->onDelayCalResults(0, QVector<int>(16, 77));
                     w->onEqReset(1);
                     w->onEqReset(2);
                     w->onAllGainChanged(false);
                     w->onAllGainChanged(true);
                     // The trace is read only after the window has settled; a frame still waiting
                     // to go out would be missed.
                     QVERIFY(f.settle());
                     const QSet<int> outs = addressedOutputs(f);
                     for (int o : outs)
                         QVERIFY2(o <= 9 || o == 0xFF, qPrintable(QStringLiteral("output %1 addressed").arg(o)));
                     // Without this the loop above would pass on an empty set, with nothing sent
                     // at all.
                     QVERIFY(outs.contains(9));
                     QCOMPARE(wordValue(f.unit->state().live.out[8].phaseDelay), 77);
                     // The word the device stored is kept for the pairs no switch can change.
                     QCOMPARE(int(f.unit->state().live.header.bridges), 0xFFFF);
                     // Opens again on the ordinary tuning, so the next scenarios don't inherit the
                     // 0xFFFF bridge word.
                     f.close();
                     QVERIFY(f.open(distinctiveTuning(f.model)));
                 }});
    rows.append(
        {QStringLiteral("nine strips equally wide; only pairs 1 and 2 show a bridge button"), [](WindowFixture& f) {
             ModelAllChnPanel* a = f.window->allChannelPanel();
             QVERIFY(!a->scrollArea());
             f.window->show();
             QCOMPARE(a->pairCount(), 5);
             for (const QSize size : {QSize(1280, 290), QSize(1366, 300), QSize(1900, 400)}) {
                 a->resize(size);
                 // Whole pixels: 1280 / 9 gives 142, nine of which fill 1278, and the last 2
                 // pixels stay unused. Pairs 1 to 4 take 2 * u each and the fifth takes u,
                 // starting at 8 * 142 = 1136.
                 const int u = size.width() / 9;
                 const int width = a->strip(0)->width();
                 // QRect::right() is the last pixel inside the strip, so the next left edge must
                 // be greater, not equal. Starting at -1 lets the first strip begin at 0.
                 int right = -1;
                 for (int ch = 0; ch < 9; ++ch) {
                     ModelChnStrip* s = a->strip(ch);
                     QCOMPARE(s->width(), width);
                     // Strips sit inside their pairs, so their positions are mapped to the panel
                     // before they are compared.
                     const QRect r(s->mapTo(a, QPoint(0, 0)), s->size());
                     QVERIFY2(r.left() > right, "strips overlap");
                     right = r.right();
                 }
                 QVERIFY(right < 9 * u);
                 QCOMPARE(a->pair(4)->width(), u);
                 QCOMPARE(a->pair(0)->width(), 2 * u);
                 // The bottom 5 pixel rows stay the panel's own.
                 for (int k = 0; k < 5; ++k)
                     QCOMPARE(a->pair(k)->geometry(), QRect(2 * k * u, 0, k < 4 ? 2 * u : u, size.height() - 5));
             }
             for (int k = 0; k < 5; ++k) {
                 ModelChnPanel* p = a->pair(k);
                 // isVisibleTo() asks about the button's own state within its pair, whether or not
                 // the window is on screen.
                 QCOMPARE(p->bridgeButton()->isVisibleTo(p), k < 2);
             }
             // The fifth pair still has a right strip object; it is hidden, not absent.
             QVERIFY(!a->pair(4)->doubleChn()->rightStrip()->isVisibleTo(a));
             f.window->hide();
         }});
    rows.append({QStringLiteral("the sub-woofer popup offers the nine outputs"), [](WindowFixture& f) {
                     // Stays -1 if the popup never opens, so the comparison fails then too.
                     int buttons = -1;
                     // Set up before onBtnBass(), which doesn't return until the popup is closed;
                     // the reject() in here closes it.
                     WidgetTest::whenModal<ModelBassSetting>([&buttons](ModelBassSetting* popup) {
                         buttons = popup->channelButtons().size();
                         popup->reject();
                     });
                     f.window->miscPanel()->onBtnBass();
                     QCOMPARE(buttons, 9);
                 }});
    return rows;
}

} // namespace

DSP_WINDOW_CASES(Skua, "Skua", skuaCases)
DSP_WINDOW_SCENARIOS(Skua, "Skua", skuaScenarios)

// The Ibis window's own cases, in its three modes (Ibis pairs 1 to 3 bridgeable, Lark 1 and 2,
// Stilt none), and the cases it shares with the Ruff window (IbisRuffCases.h).

#include "IbisRuffCases.h"
#include "device/DeviceTables.h"
#include "device/PresetImage.h"
#include "eq/CCSPlineEqPanel.h"
#include "models/common/ModelChnPanels.h"
#include "models/common/ModelChnStrip.h"
#include "models/common/ModelWindow.h"
#include "shell/CCFrameless.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

namespace {

using S = VirtualAmplifierState;

// Each pair owns two neighbouring bits of the 16-bit bridge word, so pair 0 gives 0x0003 and pair
// 2 gives 0x0030. The index counts from 0 and must stay below 8, or the cast drops the bits.
uint16_t pairBits(int pair)
{
    return uint16_t(3u << (2 * pair));
}

// A negative fixedPair means the model has none. The mask is then 0, and a check of the form
// (bridges & mask) == mask holds by itself, so the rows below need no branch for it.
uint16_t storedFixedBits(const WindowModel& m)
{
    return m.fixedPair >= 0 ? pairBits(m.fixedPair) : 0;
}

} // namespace

// Builds the table of cases: each row holds a name, an action on the window, the command code
// expected for it and a predicate on the unit's state. The lambdas capture plain numbers by value
// because they run after this function has returned.
QVector<WindowCase> ibisRuffCases(const WindowModel& m)
{
    QVector<WindowCase> rows;
    const ModelProfile& p = *m.profile;
    // The rows need two different free outputs, a and z. This also keeps first() and last() off an
    // empty list.
    if (m.free.size() < 2)
        return rows;
    const int a = m.free.first();
    const int z = m.free.last();
    const int last = p.outputs - 1;
    // Levels are stored as tenths of a dB of attenuation, so -6.0 dB is held as 60. The last
    // output is used so that a limit set too low for the model shows.
    rows.append({QStringLiteral("gain of the model's last output"),
        [last](WindowFixture& f) { f.window->onChdBchangeForUsb(last, -6.0); }, QStringLiteral("20"),
        [last](const S& s) { return wordValue(s.live.out[last].muteVolume) == 60; }});
    rows.append({QStringLiteral("low pass"), [z](WindowFixture& f) { f.window->onLowpassChange(z, 2, 8000, 2); },
        QStringLiteral("12"),
        [z](const S& s) { return s.live.out[z].lowPass.freq == 8000 && s.live.out[z].lowPass.type == 2; }});
    // Each bridgeable pair unbridged, then bridged again from a left output of its own level and
    // crossover: the right output takes both. The stored bits of a pair without a switch stay.
    const uint16_t fixedBits = storedFixedBits(m);
    for (int k = 0; k < p.pairCount(); ++k) {
        // The second test skips a pair whose right output does not exist: with 7 outputs, k = 3
        // would need output index 7.
        if (!p.pairBridgeable(k) || 2 * k + 1 >= p.outputs)
            continue;
        rows.append({QStringLiteral("unbridge pair %1").arg(k + 1),
            [k](WindowFixture& f) { f.window->onBridgeSlot(ModelProfile::pairBit(k), false); }, QStringLiteral("AA"),
            [k, fixedBits](const S& s) {
                return (s.live.header.bridges & pairBits(k)) == 0 && (s.live.header.bridges & fixedBits) == fixedBits;
            }});
        // Level and frequency differ for each pair, so values left by another pair cannot satisfy
        // the check: k = 0 gives 80 (-8.0 dB) and 200, k = 2 gives 100 (-10.0 dB) and 202.
        const int level = 80 + 10 * k;
        const int freq = 200 + k;
        rows.append({QStringLiteral("bridge pair %1 ties level and crossover").arg(k + 1),
            [k, level, freq](WindowFixture& f) {
                // Only the left output is set, and before the bridge is made. The right output can
                // then match only if bridging copies the values over.
                f.window->onChdBchangeForUsb(2 * k, -level / 10.0);
                f.window->onHighpassChange(2 * k, 0, freq, 2);
                f.window->onBridgeSlot(ModelProfile::pairBit(k), true);
            },
            QStringLiteral("AA"),
            [k, level, freq, fixedBits](const S& s) {
                const OutputChannelRecord& l = s.live.out[2 * k];
                const OutputChannelRecord& r = s.live.out[2 * k + 1];
                // Both bits of the pair must be set. The left level is compared without its flag,
                // but left and right are compared as whole words, so their mute flags must agree
                // too.
                return (s.live.header.bridges & pairBits(k)) == pairBits(k)
                    && (s.live.header.bridges & fixedBits) == fixedBits && wordValue(l.muteVolume) == level
                    && r.muteVolume == l.muteVolume && l.highPass.freq == freq && r.highPass.freq == freq;
            }});
    }
    const int words = p.linkWords;
    const int outs = p.outputs;
    rows.append({QStringLiteral("link in the model's last word"),
        [words, outs](WindowFixture& f) {
            // The first word gets bits 0 and 3, the last word the bits of the model's last two
            // outputs: 0x00C0 with 8 outputs. The check needs at least two words, since with one
            // the second assignment would replace the first.
            QVector<quint16> w(words, 0);
            w[0] = 0x0009;
            w[words - 1] = quint16(0x3u << (outs - 2));
            f.window->onLinkGroupChangeByUI(3, w);
        },
        QStringLiteral("A9"),
        [words, outs](const S& s) {
            return s.live.header.linkGroups[0] == 0x0009
                && s.live.header.linkGroups[words - 1] == quint16(0x3u << (outs - 2));
        }});
    rows.append({QStringLiteral("delay group in the sixteenth word"),
        [a, z](WindowFixture& f) {
            // Entry 0 ends up in subWooferValues and entries 1 to 16 in delayLinkGroups[0] to
            // [15], so groups[16] is the sixteenth word. The entries not named are zero. With a =
            // 0 and z = 7 the last one is 0x81.
            int groups[17] = {int(1u << z), int(1u << a)};
            groups[16] = int((1u << a) | (1u << z));
            f.window->onGroupsChange(groups);
        },
        QStringLiteral("A6"),
        [a, z](const S& s) {
            return s.live.header.subWooferValues == (1u << z) && s.live.header.delayLinkGroups[0] == (1u << a)
                && s.live.header.delayLinkGroups[15] == ((1u << a) | (1u << z));
        }});
    // The generic table left every curve but a's shown: its button shows it again.
    rows.append({QStringLiteral("a click on a curve button"),
        [a](WindowFixture& f) {
            const QList<QPushButton*>& buttons = f.window->curveEditor()->channelButtons();
            QVERIFY(a < buttons.size());
            // The click toggles the button, so it must start unchecked; otherwise the click would
            // hide the curve and bit a of the display set would be cleared.
            QVERIFY(!buttons[a]->isChecked());
            buttons[a]->click();
        },
        QStringLiteral("AD"), [a](const S& s) { return ((s.live.header.outChDisplaySet >> a) & 1u) != 0; }});
    return rows;
}

// The first scenario compares the window with the fixed expectations in e, not with the profile it
// was built from, so a wrong profile shows. The recall scenarios follow only for models with two
// free outputs.
QVector<WindowScenario> ibisRuffScenarios(const WindowModel& m, const IbisRuffModel& e)
{
    QVector<WindowScenario> rows;
    rows.append({QStringLiteral("the name opens its window in its mode"), [e](WindowFixture& f) {
                     ModelWindow* w = f.window.get();
                     QCOMPARE(w->windowClass(), QString::fromLatin1(e.windowClass));
                     QCOMPARE(w->profile().modelBit, f.model.bit);
                     QCOMPARE(w->outputs(), e.outputs);
                     QCOMPARE(w->inputs(), e.inputs);
                     // Bit k of the mask stands for pair k, so 0x03 lets the first two pairs be
                     // bridged; the loop below expects the same of each pair's panel.
                     QCOMPARE(w->profile().bridgeablePairs, e.bridgeable);
                     QCOMPARE(w->allChannelPanel()->pairCount(), e.outputs / 2);
                     for (int k = 0; k < w->allChannelPanel()->pairCount(); ++k)
                         QCOMPARE(w->allChannelPanel()->pair(k)->isBridgeable(), ((e.bridgeable >> k) & 1u) != 0);
                     QCOMPARE(w->curveEditor()->chart()->channelCount(), e.outputs);
                     QCOMPARE(w->curveEditor()->channelButtons().size(), e.outputs);
                 }});
    if (m.free.size() < 2)
        return rows;
    rows.append(readOnlyRecallShowsTheResetTuning());
    rows.append({QStringLiteral("a recall reads exactly the model's pieces and shows them"), [](WindowFixture& f) {
                     ModelWindow* w = f.window.get();
                     const WindowModel& model = f.model;
                     const ModelProfile& p = *model.profile;
                     // Preset 4 holds the tuning the unit opened with.
                     VirtualAmplifierState s = f.unit->state();
                     // The preset is the opening tuning with two values changed, in the last
                     // output and the last input. They reach the window only if the read goes
                     // right to the end of both lists.
                     const VirtualAmplifierState start = distinctiveTuning(model);
                     s.presets[4] = start.live;
                     s.presets[4].out[p.outputs - 1].muteVolume = 321;
                     s.presets[4].in[p.inputs - 1].phaseDelay = 17;
                     f.unit->setState(s);
                     QVERIFY(f.settle());
                     // Cleared after the unit has settled, so that the reads counted below belong
                     // to the recall alone.
                     f.unit->clearTrace();
                     ModalCloser closer(60000);
                     // The spy has to exist before the recall starts, because progress signals
                     // sent during that call would otherwise be missed.
                     QSignalSpy progress(w, &CCFrameless::loadingSceneProgess);
                     w->onLoadSingleSceneOnDsp(4, false);
                     QTRY_VERIFY_WITH_TIMEOUT(!progress.isEmpty() && progress.last().at(0).toInt() == 100, 60000);
                     // The recall request names preset 4; the read that follows it, the live tuning.
                     int live = 0;
                     for (const QVector<int>& r : f.pieceReads())
                         live += r[0] == 0 ? 1 : 0;
                     // Three pieces for the preset itself, six for each output and three for each
                     // input: 8 outputs and 6 inputs make 3 + 48 + 18 = 69. A piece read twice or
                     // left out changes the count.
                     QCOMPARE(live, 3 + 6 * p.outputs + 3 * p.inputs);
                     QCOMPARE(int(LivePresetImage.out[p.outputs - 1].muteVolume), 321);
                     QCOMPARE(int(LivePresetImage.in[p.inputs - 1].phaseDelay), 17);
                     const int a = model.free[0];
                     const int b = model.free[1];
                     ModelAllChnPanel* all = w->allChannelPanel();
                     QCOMPARE(all->strip(a)->dBEdit()->text(), QStringLiteral("-9.5dB"));
                     QVERIFY(all->strip(a)->muteBtn()->isChecked());
                     QVERIFY(all->strip(b)->phaseBtn()->isChecked());
                     // The bridged pair is tied in every part, the curve editor too; a stored pair
                     // the model cannot bridge ties nothing.
                     if (model.bridged >= 0) {
                         // The left output of pair k has index 2k and its partner the next one, so
                         // pair 1 ties outputs 2 and 3.
                         const int l = 2 * model.bridged;
                         QCOMPARE(w->ties().bridgePartner(l), l + 1);
                         QCOMPARE(w->curveEditor()->chart()->partnerOf(l), l + 1);
                         QVERIFY(all->pair(model.bridged)->bridgeButton()->isChecked());
                     }
                     if (model.fixedPair >= 0) {
                         const int l = 2 * model.fixedPair;
                         QCOMPARE(w->ties().bridgePartner(l), -1);
                         QCOMPARE(w->curveEditor()->chart()->partnerOf(l), -1);
                         QCOMPARE(w->curveEditor()->chart()->partnerOf(l + 1), -1);
                         // Though nothing is tied, the pair's two bits must still stand in the
                         // record as the unit stored them.
                         QCOMPARE(
                             LivePresetImage.header.bridges & pairBits(model.fixedPair), pairBits(model.fixedPair));
                     }
                 }});
    return rows;
}

namespace {

// After the name and the window class come the outputs, the inputs and the mask of bridgeable
// pairs. Eight outputs make four pairs, so even the Ibis mask 0x07 leaves the fourth without a
// bridge.
const IbisRuffModel kIbis = {"Ibis", "IbisWindow", 8, 6, 0x07};
const IbisRuffModel kLark = {"Lark", "IbisWindow", 8, 6, 0x03};
const IbisRuffModel kStilt = {"Stilt", "IbisWindow", 8, 6, 0x00};

// The update service knows the Lark as "Larkplus" (never "Larkplusplus") and the Stilt in upper
// case; the version is compared after the rewrite, numerically.
WindowScenario firmwareQueryRewrite()
{
    return {
        QStringLiteral("the firmware query names the Lark Larkplus and the Stilt in upper case"), [](WindowFixture& f) {
            // As text, 4.10 would sort before 4.2.6, so the fourth row fails if versions are
            // compared as strings.
            checkFirmwareQueries(f,
                {
                    {"Lark-V4.3.0", "Larkplus", "Larkplus-V4.3.0"},
                    {"Larkplus-V4.3.0", "Larkplus", "Larkplus-V4.3.0"},
                    {"Ibis-V4.3.0", "Ibis", "Ibis-V4.3.0"},
                    {"Stilt-V4.10.0", "STILT", "STILT-V4.10.0"}, // 4.10 is newer than 4.2.6
                    {"Stilt-V4.1.0", "", ""},
                });
        }};
}

WindowScenario fourPaintedColumns()
{
    return {QStringLiteral("four painted columns of a quarter of the width"), [](WindowFixture& f) {
                ModelAllChnPanel* a = f.window->allChannelPanel();
                QVERIFY(!a->scrollArea());
                QCOMPARE(a->pairCount(), 4);
                // 1003 does not divide by four: each column gets 250 and the three pixels left
                // over stay unused at the right. Of the height of 400, 395 goes to the columns.
                const QVector<QRect> columns = ModelAllChnPanel::pairColumns(a->profile(), 1003, 400);
                QCOMPARE(columns.size(), 4);
                for (int k = 0; k < 4; ++k)
                    QCOMPARE(columns[k], QRect(250 * k, 0, 250, 395));
                // Shown, so that each resize reaches the panel at once.
                f.window->show();
                a->resize(1600, 400);
                for (int k = 0; k < 4; ++k)
                    QCOMPARE(a->pair(k)->geometry(), QRect(400 * k, 0, 400, 395));
                ModelChnPanel* p = a->pair(0);
                QCOMPARE(p->bridgeButton()->size(), QSize(80, 20));
                ModelDoubleChn* d = p->doubleChn();
                // Each strip has half of the 400 pixels, less 5 at either side: the left one spans
                // 5 to 195, the right one starts at 205.
                QCOMPARE(d->stripRect(true, QSize(400, 300)), QRect(5, 0, 190, 300));
                QCOMPARE(d->stripRect(false, QSize(400, 300)), QRect(205, 0, 190, 300));
                QCOMPARE(f.window->minimumSize(), QSize(1366, 792));
                // Hidden again, since the scenario itself showed the window.
                f.window->hide();
            }};
}

QVector<WindowScenario> ibisWindowScenarios(const WindowModel& m, const IbisRuffModel& e)
{
    QVector<WindowScenario> rows = ibisRuffScenarios(m, e);
    rows.append(firmwareQueryRewrite());
    rows.append(fourPaintedColumns());
    return rows;
}

} // namespace

// The three models share one case function, which adapts to the model it is given. The scenarios
// also need the expected shape, so a lambda for each model binds its own constant.
DSP_WINDOW_CASES(Ibis, "Ibis", ibisRuffCases)
DSP_WINDOW_CASES(Lark, "Lark", ibisRuffCases)
DSP_WINDOW_CASES(Stilt, "Stilt", ibisRuffCases)
DSP_WINDOW_SCENARIOS(Ibis, "Ibis", [](const WindowModel& m) { return ibisWindowScenarios(m, kIbis); })
DSP_WINDOW_SCENARIOS(Lark, "Lark", [](const WindowModel& m) { return ibisWindowScenarios(m, kLark); })
DSP_WINDOW_SCENARIOS(Stilt, "Stilt", [](const WindowModel& m) { return ibisWindowScenarios(m, kStilt); })

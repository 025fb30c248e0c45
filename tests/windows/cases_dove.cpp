// The Dove window's own cases: twelve outputs, pairs 1 to 4 bridgeable, twelve delay groups, the
// input mix of 14 inputs, and the level edit that keeps the mute bit.

#include "WindowHarness.h"
#include "controls/CCMixInputVolSlider.h"
#include "device/DeviceTables.h"
#include "models/common/ModelWindow.h"
#include "models/dove/DovePanels.h"

#include <QTest>

namespace {
using S = VirtualAmplifierState;

// Flips the mute and then the phase of each channel; only that channel's flag changes.
void flipsOnlyItsOwn(WindowFixture& f, const QVector<int>& channels)
{
    for (int ch : channels) {
        for (bool phase : {false, true}) {
            // A fresh snapshot before each flip makes it the baseline, so what the mute pass
            // changed does not count against the phase pass.
            const S before = f.unit->state();
            // Each flag shares a word with a value: phase with the delay, mute with the volume.
            // Only the flag is compared, so the value beside it plays no part here.
            const auto flag = [phase](const S& s, int c) {
                return phase ? wordFlag(s.live.out[c].phaseDelay) : wordFlag(s.live.out[c].muteVolume);
            };
            // The target is the opposite of the stored flag, so the edit is a real change whatever
            // state the channel starts in.
            const bool on = !flag(before, ch);
            if (phase)
                f.window->onPhaseChangeForUsb(ch, on);
            else
                f.window->onMuteChangeForUsb(ch, on);
            // The unit's state is read only after the window has settled; read sooner, it could
            // still hold the old flag.
            QVERIFY(f.settle());
            const S after = f.unit->state();
            QCOMPARE(flag(after, ch), on);
            for (int c = 0; c < f.model.profile->outputs; ++c) {
                // Outputs that the window's ties list as subwoofer members of this channel are
                // left out, as they may change along with it.
                if (c != ch && !f.window->ties().subWooferMembers(ch).contains(c))
                    QCOMPARE(flag(after, c), flag(before, c));
            }
        }
    }
}

// Each row pairs an edit on the window with a test of the unit's resulting state. Channel
// arguments count from 0, so CH11 is 10 and CH12 is 11.
QVector<WindowCase> doveCases(const WindowModel&)
{
    QVector<WindowCase> rows;
    rows.append({QStringLiteral("level edit keeps the mute bit"),
        [](WindowFixture& f) {
            // The mute goes first so that the level edit meets a set bit. The level is stored as
            // tenths of a dB below zero under the mute bit 0x8000: -20.0 gives 200, and the whole
            // word must be 0x8000 | 200.
            f.window->onMuteChangeForUsb(5, 1);
            f.window->onChdBchangeForUsb(5, -20.0);
        },
        QStringLiteral("20"), [](const S& s) { return s.live.out[5].muteVolume == (0x8000 | 200); }});
    rows.append({QStringLiteral("level -59.9 keeps the mute bit"),
        [](WindowFixture& f) {
            // -59.9 has no exact binary form, yet it must be stored as 599 and not slip to 598.
            f.window->onMuteChangeForUsb(6, 1);
            f.window->onChdBchangeForUsb(6, -59.9);
        },
        QStringLiteral("20"), [](const S& s) { return s.live.out[6].muteVolume == (0x8000 | 599); }});
    // CH11 and CH12 are addressed as such: the neighbour keeps its value.
    rows.append({QStringLiteral("CH11 level"), [](WindowFixture& f) { f.window->onChdBchangeForUsb(10, -12.5); },
        QStringLiteral("20"),
        [](const S& s) {
            return wordValue(s.live.out[10].muteVolume) == 125 && wordValue(s.live.out[11].muteVolume) != 125;
        }});
    rows.append({QStringLiteral("CH11 delay"), [](WindowFixture& f) { f.window->ondelayChangeForUsb(10, 480, 480); },
        QStringLiteral("22"),
        [](const S& s) {
            return wordValue(s.live.out[10].phaseDelay) == 480 && wordValue(s.live.out[11].phaseDelay) != 480;
        }});
    rows.append({QStringLiteral("CH12 crossover"), [](WindowFixture& f) { f.window->onLowpassChange(11, 2, 3150, 5); },
        QStringLiteral("12"),
        [](const S& s) {
            return s.live.out[11].lowPass.freq == 3150 && s.live.out[11].lowPass.slope == 5
                && s.live.out[10].lowPass.freq != 3150;
        }});
    // Band index 30 of CH11 must take gain code 190 for -4.0 dB. The test looks at the gain code
    // alone, not at the frequency or the 1.2.
    rows.append({QStringLiteral("CH11 EQ band"),
        [](WindowFixture& f) { f.window->onEqChangeOf(10, 30, 2, 16000, 1.2, -4.0, false); }, QStringLiteral("10"),
        [](const S& s) { return s.live.out[10].eq[30].gainCode == 190 && s.live.out[11].eq[30].gainCode != 190; }});
    rows.append({QStringLiteral("CH12 routing"), [](WindowFixture& f) { f.window->onSrcChangeForUsb(11, 0x3000); },
        QStringLiteral("21"), [](const S& s) { return s.live.out[11].mixer_switch == 0x3000; }});
    rows.append({QStringLiteral("delay group 12"),
        [](WindowFixture& f) {
            // The array given to the window counts groups from 1, while the header counts from 0:
            // slot 12 arrives in delayLinkGroups[11]. Bits 10 and 11 stand for CH11 and CH12,
            // 0x0400 | 0x0800 = 0x0C00.
            int groups[17] = {};
            groups[12] = (1 << 10) | (1 << 11);
            f.window->onGroupsChange(groups);
        },
        QStringLiteral("A6"), [](const S& s) { return s.live.header.delayLinkGroups[11] == 0x0C00; }});
    rows.append({QStringLiteral("mixer cell of CH12, input 11"),
        [](WindowFixture& f) {
            // The cell's signal is emitted by hand and reaches the window through the popup's
            // inputVol, so this connection must exist first. Mixer cells hold whole steps, not
            // tenths: -12 is stored as 12.
            DoveInputVol popup(2);
            QObject::connect(&popup, &ModelInputVol::inputVol, f.window.get(), &ModelWindow::onInputVolForUsb);
            popup.setVolMatrix();
            emit popup.cell(11, 10)->voldBforUsb(-12);
        },
        QStringLiteral("20"), [](const S& s) { return s.live.out[11].mixer_volume[10] == 12; }});
    // 0x0C01 sets bits 0, 10 and 11, so CH1 is shown along with CH11 and CH12.
    rows.append({QStringLiteral("curve buttons of CH11 and CH12"),
        [](WindowFixture& f) { f.window->onSplineActivedChnForUsb(0x0C01); }, QStringLiteral("AD"),
        [](const S& s) { return s.live.header.outChDisplaySet == 0x0C01; }});
    return rows;
}

QVector<WindowScenario> doveScenarios(const WindowModel&)
{
    QVector<WindowScenario> rows;
    rows.append({QStringLiteral("CH11 and CH12 mute and phase addressed as such"), [](WindowFixture& f) {
                     flipsOnlyItsOwn(f, {10, 11});
                 }});
    // Pairs 2 to 4 (pair 1 starts bridged): the right output takes the left one's tuning.
    for (int k = 1; k < 4; ++k) {
        rows.append({QStringLiteral("bridge of pair %1").arg(k + 1), [k](WindowFixture& f) {
                         // For k = 1 the pair is outputs 2 and 3, that is CH3 and CH4.
                         const int L = 2 * k, R = L + 1;
                         // The pair is unbridged first so that its two outputs can be given
                         // different levels.
                         f.window->onBridgeSlot(1 << k, false);
                         QVERIFY(f.settle());
                         // The left level differs for each pair: k = 1 gives -4.0 dB, stored as
                         // 40, which is the 30 + 10 * k expected below. The right one starts at
                         // 400, so it can match only by taking the left one's value.
                         f.window->onChdBchangeForUsb(L, -3.0 - k);
                         f.window->onChdBchangeForUsb(R, -40.0);
                         QVERIFY(f.settle());
                         // Clearing the trace here means that an AA found at the end was sent
                         // after the bridge was switched on.
                         f.unit->clearTrace();
                         f.window->onBridgeSlot(1 << k, true);
                         // Each pair has two bits in the bridges word, and both must be set: for k
                         // = 1 they are bits 2 and 3.
                         QVERIFY(f.deviceReaches([k, L, R](const S& s) {
                             return (s.live.header.bridges >> (2 * k) & 3u) == 3u
                                 && s.live.out[R].muteVolume == s.live.out[L].muteVolume
                                 && wordValue(s.live.out[R].muteVolume) == uint16_t(30 + 10 * k);
                         }));
                         QVERIFY(f.sentCommands().contains(QStringLiteral("AA")));
                     }});
    }
    // A delay of CH11 moves CH12 by the same step when both are in delay group 12.
    rows.append({QStringLiteral("delay group 12 follows"), [](WindowFixture& f) {
                     int groups[17] = {};
                     groups[12] = (1 << 10) | (1 << 11);
                     f.window->onGroupsChange(groups);
                     // Both channels start from 100 with a step of 0. The later edit to 150
                     // carries a step of 50, so CH12 must follow from 100 to 150 without an edit
                     // of its own.
                     f.window->ondelayChangeForUsb(10, 100, 0);
                     f.window->ondelayChangeForUsb(11, 100, 0);
                     QVERIFY(f.settle());
                     f.window->ondelayChangeForUsb(10, 150, 50);
                     QVERIFY(f.deviceReaches([](const S& s) {
                         return wordValue(s.live.out[10].phaseDelay) == 150
                             && wordValue(s.live.out[11].phaseDelay) == 150;
                     }));
                 }});
    return rows;
}
} // namespace

DSP_WINDOW_CASES(Dove, "Dove", doveCases)
DSP_WINDOW_SCENARIOS(Dove, "Dove", doveScenarios)

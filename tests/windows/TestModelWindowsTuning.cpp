// The changes of the tuning through the window and what reaches the unit: the generic rows from
// the model's profile and each model's own, a value typed into a box, the arrow keys between the
// strips, and an EQ file the window cannot use.

#include "MessageCatcher.h"
#include "TestModelWindows.h"
#include "UnusableEqFiles.h"
#include "WidgetTestSupport.h"
#include "WindowHarness.h"
#include "device/DeviceTables.h"
#include "device/PresetImage.h"
#include "eq/CCEQGainSingleCh.h"
#include "eq/CCEqPanel.h"
#include "models/common/ModelChnPanels.h"
#include "models/common/ModelChnStrip.h"
#include "models/common/ModelWindow.h"

#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cstring>

namespace {

// Two neighbouring bits for each pair, one per output: pair 0 gives 0x3 and pair 2 gives 0x30, the
// bits of outputs 4 and 5. In the header's bridge word both bits of a bridged pair are set.
uint16_t pairBits(int pair)
{
    return uint16_t(3u << (2 * pair));
}

// The generic changes, from the profile.
QVector<WindowCase> genericCases(const WindowModel& m)
{
    using S = VirtualAmplifierState;
    // The row lambdas outlive this function, so what they need is captured by value; whatever
    // belongs to the window is reached through the fixture they are handed when the row runs.
    const ModelProfile& p = *m.profile;
    const VirtualAmplifierState start = distinctiveTuning(m);
    QVector<WindowCase> rows;
    const QVector<int> f = m.free;
    // The rows need two different free outputs, a and z, for links and groups. A model with fewer
    // gets no generic rows at all, which leaves just its own cases and the source entries.
    if (f.size() < 2)
        return rows;
    const int a = f.first();
    const int z = f.last();
    // The model's own limits, written out in the harness: a profile that holds other ones fails.
    const int maxDelay = m.stripLimit();
    // A second limit beside maxDelay: a strip's own delay stops at maxDelay, while a member moved
    // along by its delay group stops at this one.
    const int limit = m.limit();

    // The unit holds a level as tenths of a dB below zero, so -20.0 dB is 200.
    rows.append({QStringLiteral("gain"), [z](WindowFixture& x) { x.window->onChdBchangeForUsb(z, -20.0); },
        QStringLiteral("20"), [z](const S& s) { return wordValue(s.live.out[z].muteVolume) == 200; }});
    // The top bit of the level word is the mute flag. The whole word is compared here, so a level
    // change that cleared the flag would fail: -12.34 dB becomes 123 and 0x8000 has to remain.
    // This relies on output a being muted in the starting tuning.
    rows.append(
        {QStringLiteral("gain keeps the mute bit"), [a](WindowFixture& x) { x.window->onChdBchangeForUsb(a, -12.34); },
            QStringLiteral("20"), [a](const S& s) { return s.live.out[a].muteVolume == (0x8000 | 123); }});
    // A negative index means the model has no such pair. Pair k covers outputs 2k and 2k + 1, and
    // a change made on the left one alone has to arrive on both.
    if (m.bridged >= 0) {
        const int l = 2 * m.bridged, r = l + 1;
        rows.append({QStringLiteral("gain on a bridged pair"),
            [l](WindowFixture& x) { x.window->onChdBchangeForUsb(l, -6.0); }, QStringLiteral("20"),
            [l, r](const S& s) {
                return wordValue(s.live.out[l].muteVolume) == 60 && wordValue(s.live.out[r].muteVolume) == 60;
            }});
    }
    // Each to the other state than the tuning's, so that it is sent.
    const bool mute = !wordFlag(start.live.out[z].muteVolume);
    const bool phase = !wordFlag(start.live.out[z].phaseDelay);
    rows.append({QStringLiteral("mute"), [z, mute](WindowFixture& x) { x.window->onMuteChangeForUsb(z, mute); },
        QStringLiteral("21"), [z, mute](const S& s) { return wordFlag(s.live.out[z].muteVolume) == mute; }});
    rows.append({QStringLiteral("phase"), [z, phase](WindowFixture& x) { x.window->onPhaseChangeForUsb(z, phase); },
        QStringLiteral("23"), [z, phase](const S& s) { return wordFlag(s.live.out[z].phaseDelay) == phase; }});
    // A delay inside the range, so this row sees the plain value arrive without the limit coming
    // into play: a limit of 1000 would give 501.
    const int half = maxDelay / 2 + 1;
    rows.append({QStringLiteral("delay"), [z, half](WindowFixture& x) { x.window->ondelayChangeForUsb(z, half, 0); },
        QStringLiteral("22"), [z, half](const S& s) { return wordValue(s.live.out[z].phaseDelay) == half; }});
    // The delay is asked for 150 steps past the limit and has to arrive as exactly the limit,
    // neither dropped nor wrapped into the flag bit that shares its word.
    rows.append({QStringLiteral("delay beyond the model's limit"),
        [z, maxDelay](WindowFixture& x) { x.window->ondelayChangeForUsb(z, maxDelay + 150, 150); },
        QStringLiteral("22"), [z, maxDelay](const S& s) { return wordValue(s.live.out[z].phaseDelay) == maxDelay; }});
    // The popup comes in through another slot than the strip's box, so it needs its own proof of
    // the limit; one step over is the smallest value that shows it.
    rows.append({QStringLiteral("delay popup beyond the model's limit"),
        [a, maxDelay](WindowFixture& x) { x.window->ondelaySyncByUI(a, maxDelay + 1, maxDelay + 1); },
        QStringLiteral("22"), [a, maxDelay](const S& s) { return wordValue(s.live.out[a].phaseDelay) == maxDelay; }});
    // The calculator hands over one delay per output in a single call. Two outputs go over the
    // limit by different amounts, and both have to end on it, which shows that the limit is
    // applied to each entry.
    rows.append({QStringLiteral("delay calculator beyond the model's limit"),
        [maxDelay](WindowFixture& x) {
            QVector<int> delays(x.model.profile->outputs, 0);
            delays[0] = maxDelay + 300;
            delays[1] = 2000;
            x.window->onDelayCalResults(0, delays);
        },
        QStringLiteral("22"),
        [maxDelay](const S& s) {
            return wordValue(s.live.out[0].phaseDelay) == maxDelay && wordValue(s.live.out[1].phaseDelay) == maxDelay;
        }});
    rows.append({QStringLiteral("delay-group member stops at the shift limit"),
        [a, z, limit](WindowFixture& x) {
            // All groups are cleared first, so that setting the start delays of a and z does not
            // move the other one.
            int none[17] = {};
            x.window->onGroupsChange(none);
            x.window->ondelayChangeForUsb(a, 0, 0);
            x.window->ondelayChangeForUsb(z, limit - 10, 0);
            // Element 0 is the sub-woofer mask and the delay groups start at element 1, so this
            // ties a and z in the first delay group.
            int groups[17] = {0, int((1u << a) | (1u << z))};
            x.window->onGroupsChange(groups);
            // The last argument is the shift handed to the other members. Output a goes from 0 to
            // 50, and z, standing at limit - 10, would come to limit + 40 but has to stop at
            // limit.
            x.window->ondelayChangeForUsb(a, 50, 50);
            // The group is dissolved again, which the check confirms in the header; the delays
            // reached before that have to stay.
            x.window->onGroupsChange(none);
        },
        QStringLiteral("22"),
        [a, z, limit](const S& s) {
            return wordValue(s.live.out[a].phaseDelay) == 50 && wordValue(s.live.out[z].phaseDelay) == limit
                && s.live.header.delayLinkGroups[0] == 0;
        }});
    rows.append({QStringLiteral("crossover"), [z](WindowFixture& x) { x.window->onHighpassChange(z, 0, 250, 4); },
        QStringLiteral("11"),
        [z](const S& s) { return s.live.out[z].highPass.freq == 250 && s.live.out[z].highPass.slope == 4; }});
    // Band gains are coded downwards from 150, which is 0 dB, in tenths of a dB: 4.5 dB is 150 -
    // 45 = 105. The change names the left output, and both records have to show it.
    if (m.bridged >= 0) {
        const int l = 2 * m.bridged, r = l + 1;
        rows.append({QStringLiteral("EQ band on a bridged pair"),
            [l](WindowFixture& x) { x.window->onEqChangeOf(l, 12, 1, 315, 0.8, 4.5, false); }, QStringLiteral("10"),
            [l, r](
                const S& s) { return s.live.out[l].eq[12].gainCode == 105 && s.live.out[r].eq[12].gainCode == 105; }});
    }
    // Runs where the model uses fewer than the 16 link words. Output z takes -3.0 dB, code 150 +
    // 30 = 180, while the same band of output a has to keep the gain it had in the starting
    // tuning.
    if (p.linkWords < 16) {
        const EqBandRecord before = start.live.out[a].eq[5];
        rows.append({QStringLiteral("EQ band: a link word past the model's ties nothing"),
            [z](WindowFixture& x) { x.window->onEqChangeOf(z, 5, 0, 160, 2.0, -3.0, false); }, QStringLiteral("10"),
            [a, z, before](const S& s) {
                return s.live.out[z].eq[5].gainCode == 180 && s.live.out[a].eq[5].gainCode == before.gainCode;
            }});
    }
    // This pair carries its bridge bits in the header and yet its outputs act separately. The rows
    // are the reverse of the bridged ones: the left output changes and the right one has to match
    // the copy of the starting tuning.
    if (m.fixedPair >= 0) {
        const int l = 2 * m.fixedPair, r = l + 1;
        const VirtualAmplifierState d = start;
        rows.append({QStringLiteral("gain on a pair that cannot be bridged"),
            [l](WindowFixture& x) { x.window->onChdBchangeForUsb(l, -7.0); }, QStringLiteral("20"),
            [l, r, d](const S& s) {
                return wordValue(s.live.out[l].muteVolume) == 70
                    && s.live.out[r].muteVolume == d.live.out[r].muteVolume;
            }});
        rows.append({QStringLiteral("crossover on a pair that cannot be bridged"),
            [l](WindowFixture& x) { x.window->onHighpassChange(l, 0, 300, 2); }, QStringLiteral("11"),
            [l, r, d](const S& s) {
                return s.live.out[l].highPass.freq == 300 && s.live.out[r].highPass.freq == d.live.out[r].highPass.freq;
            }});
        rows.append({QStringLiteral("EQ band on a pair that cannot be bridged"),
            [l](WindowFixture& x) { x.window->onEqChangeOf(l, 12, 1, 315, 0.8, 4.5, false); }, QStringLiteral("10"),
            [l, r, d](const S& s) {
                return s.live.out[l].eq[12].gainCode == 105
                    && s.live.out[r].eq[12].gainCode == d.live.out[r].eq[12].gainCode;
            }});
        rows.append({QStringLiteral("EQ reset on a pair that cannot be bridged"),
            [l](WindowFixture& x) {
                // Channels are counted from 1 here and outputs from 0, hence l + 1. The reset acts
                // on the current channel, so the channel has to be chosen first; afterwards the
                // first one is made current again.
                x.window->onChannelChange(l + 1);
                x.window->onEqReset(1);
                x.window->onChannelChange(1);
            },
            QStringLiteral("A1"),
            [l, r, d](const S& s) {
                // Code 150 is 0 dB, the gain a reset band returns to. The partner is looked at in
                // another band, which has to keep its gain from the starting tuning.
                return s.live.out[l].eq[12].gainCode == 150
                    && s.live.out[r].eq[3].gainCode == d.live.out[r].eq[3].gainCode;
            }});
        rows.append({QStringLiteral("bridge of a pair that cannot be bridged sends nothing"),
            [l](WindowFixture& x) {
                // Nor do the band tables and crossover editors re-send to a partner.
                QSignalSpy synced(x.window.get(), &ModelWindow::bridgeSync);
                x.window->onBridgeSlot(ModelProfile::pairBit(l / 2), true);
                // A failing QVERIFY in a lambda leaves the lambda alone: the row is marked as
                // failed, but the caller still runs its own checks.
                QVERIFY(synced.isEmpty());
            },
            QString(), [l](const S& s) { return (s.live.header.bridges & pairBits(l / 2)) == pairBits(l / 2); }});
    }
    // A mixer cell is stored as whole dB without the sign, so -18 is held as 18.
    rows.append({QStringLiteral("mixer cell"), [z](WindowFixture& x) { x.window->onInputVolForUsb(z, 1, -18); },
        QStringLiteral("20"), [z](const S& s) { return s.live.out[z].mixer_volume[1] == 18; }});
    rows.append({QStringLiteral("routing"), [z](WindowFixture& x) { x.window->onSrcChangeForUsb(z, 0x6); },
        QStringLiteral("21"), [z](const S& s) { return s.live.out[z].mixer_switch == 0x6; }});
    // The bits that have to survive every bridge row; zero when the model has no such pair, which
    // makes that part of the check hold by itself.
    const uint16_t fixedBits = m.fixedPair >= 0 ? pairBits(m.fixedPair) : 0;
    for (int k = 0; k < p.pairCount(); ++k) {
        // Pairs that cannot be bridged have their own row above. With an odd number of outputs the
        // last pair lacks its right one and is left out as well.
        if (!p.pairBridgeable(k) || 2 * k + 1 >= p.outputs)
            continue;
        rows.append({QStringLiteral("bridge pair %1").arg(k + 1),
            [k](WindowFixture& x) {
                // The bridge is opened first, so that closing it is a real change and the left
                // output can be given values of its own. Closing it then has to copy them to the
                // right output.
                x.window->onBridgeSlot(ModelProfile::pairBit(k), false);
                x.window->onPhaseChangeForUsb(2 * k, 1);
                // The delay differs from pair to pair, so a copy taken from the wrong pair shows:
                // pair index 2 puts 19 on output 4 and expects 19 on output 5.
                x.window->ondelayChangeForUsb(2 * k, 17 + k, 0);
                x.window->onBridgeSlot(ModelProfile::pairBit(k), true);
            },
            QStringLiteral("AA"),
            [k, fixedBits](const S& s) {
                return (s.live.header.bridges & pairBits(k)) == pairBits(k)
                    && (s.live.header.bridges & fixedBits) == fixedBits
                    && s.live.out[2 * k + 1].phaseDelay == s.live.out[2 * k].phaseDelay
                    && wordValue(s.live.out[2 * k + 1].phaseDelay) == 17 + k;
            }});
    }
    // Kept within 1 to 16: the row writes word 0, so the vector must not be empty even if the
    // profile names no link words.
    const int words = std::max(1, std::min(p.linkWords, 16));
    rows.append({QStringLiteral("link"),
        [a, z, words](WindowFixture& x) {
            QVector<quint16> w(words, 0);
            // One bit per output: with a = 0 and z = 5 the word is 0x21.
            w[0] = quint16((1u << a) | (1u << z));
            x.window->onLinkGroupChangeByUI(z, w);
        },
        QStringLiteral("A9"), [a, z](const S& s) { return s.live.header.linkGroups[0] == ((1u << a) | (1u << z)); }});
    rows.append({QStringLiteral("sub-woofer and delay groups"),
        [a, z](WindowFixture& x) {
            // The two masks differ on purpose, so that a mix-up of the sub-woofer entry and the
            // first delay group fails the check.
            int groups[17] = {int((1u << a) | (1u << z)), int(1u << a)};
            x.window->onGroupsChange(groups);
        },
        QStringLiteral("A6"),
        [a, z](const S& s) {
            return s.live.header.subWooferValues == ((1u << a) | (1u << z))
                && s.live.header.delayLinkGroups[0] == (1u << a);
        }});
    // Every output's bit but that of a: with 8 outputs and a = 0 this is 0xFE.
    const int display = int((1u << p.outputs) - 1) & ~(1 << a);
    rows.append(
        {QStringLiteral("curve buttons"), [display](WindowFixture& x) { x.window->onSplineActivedChnForUsb(display); },
            QStringLiteral("AD"), [display](const S& s) { return s.live.header.outChDisplaySet == display; }});
    return rows;
}

// The boxes a value is typed in: the level and delay box of a strip, the cells of a band.
enum class TypedBox { Level, Delay, Freq, Q, Gain };
// Index of the band in both the table's rows and the unit's records, so typedBox() and unitCode()
// speak of the same band.
constexpr int kTypedBand = 20;

// Returns null when the strip, the band table or the row is not there; the test checks for that
// before it types.
QLineEdit* typedBox(ModelWindow* w, TypedBox box, int ch)
{
    if (box == TypedBox::Level || box == TypedBox::Delay) {
        ModelChnStrip* strip = w->allChannelPanel()->strip(ch);
        if (!strip)
            return nullptr;
        // The delay rows are typed in milliseconds, so the strip is put on that unit before its
        // box is used.
        strip->setUnit(0);
        return box == TypedBox::Level ? strip->dBEdit() : strip->delayEdit();
    }
    auto* table = qobject_cast<CCEqPanel*>(w->eqPanels().value(ch));
    if (!table)
        return nullptr;
    CCEQGainSingleCh* row = table->bandList()->rows().value(kTypedBand);
    if (!row)
        return nullptr;
    return box == TypedBox::Freq ? row->freqEdit() : box == TypedBox::Q ? row->qEdit() : row->gainEdit();
}

// A value each box is set to before a row types its own, and the unit's code of it: no row's step,
// so that every row's step has to be sent, whatever ran before it.
struct TypedStart
{
    const char* typed;
    int code;
};
// The codes follow each box's scale: -20 dB is 200 tenths, 5 ms at 48 steps per ms is 240, a Q of
// 4 is 400 hundredths, and a gain of -10 dB is 150 + 100 = 250.
TypedStart typedStart(TypedBox box)
{
    switch (box) {
    case TypedBox::Level:
        return {"-20", 200};
    case TypedBox::Delay:
        return {"5", 240};
    case TypedBox::Freq:
        return {"2000", 2000};
    case TypedBox::Q:
        return {"4", 400};
    case TypedBox::Gain:
        break;
    }
    return {"-10", 250};
}

// The unit's code of what the box edits on output ch.
int unitCode(const VirtualAmplifierState& s, TypedBox box, int ch)
{
    // Level and delay share their words with the mute and phase flags, so they are read through
    // wordValue(); the band fields hold nothing but their code.
    const OutputChannelRecord& out = s.live.out[ch];
    switch (box) {
    case TypedBox::Level:
        return wordValue(out.muteVolume);
    case TypedBox::Delay:
        return wordValue(out.phaseDelay);
    case TypedBox::Freq:
        return out.eq[kTypedBand].freq;
    case TypedBox::Q:
        return out.eq[kTypedBand].qCode;
    case TypedBox::Gain:
        break;
    }
    return out.eq[kTypedBand].gainCode;
}

} // namespace

// Left and Right in a strip's level or delay box move to the next strip's box and scroll that
// whole strip into view, so nothing is typed into a strip out of sight.
void TestModelWindows::arrowKeysBringTheNextStripIntoView()
{
    ModelAllChnPanel* a = x.window->allChannelPanel();
    QScrollArea* area = a->scrollArea();
    if (!area)
        QSKIP("the model's strips do not scroll");
    // Keyboard focus needs a window that is really on screen, so the test waits for it to be
    // exposed before sending keys.
    x.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(x.window.get()));
    const int n = x.model.profile->outputs;
    QWidget* view = area->viewport();
    for (bool level : {true, false}) {
        for (int c = 0; c < n; ++c) {
            for (bool right : {true, false}) {
                // The strips form a ring. Going left is n - 1 steps to the right modulo n, which
                // keeps the index from turning negative: with 8 outputs, Left on the first strip
                // leads to index 7.
                const int to = (c + (right ? 1 : n - 1)) % n;
                const QString where
                    = QStringLiteral("%1 CH%2 to CH%3").arg(level ? "level" : "delay").arg(c + 1).arg(to + 1);
                QLineEdit* from = level ? a->strip(c)->dBEdit() : a->strip(c)->delayEdit();
                // Focus is set afresh for each step, so one step does not depend on where the step
                // before it ended.
                QVERIFY2(WidgetTest::focusOn(from), qPrintable(where));
                QTest::keyClick(from, right ? Qt::Key_Right : Qt::Key_Left);
                ModelChnStrip* next = a->strip(to);
                QLineEdit* edit = level ? next->dBEdit() : next->delayEdit();
                QVERIFY2(edit->hasFocus(), qPrintable(where));
                // The strip's rectangle in the viewport's coordinates, hence as scrolled at this
                // moment. QRect::right() is the last pixel inside, so it has to be below the
                // width, not equal to it.
                const QRect shown(next->mapTo(view, QPoint(0, 0)), next->size());
                QVERIFY2(shown.left() >= 0 && shown.right() < view->width(),
                    qPrintable(where
                        + QStringLiteral(": x %1 to %2 in %3")
                              .arg(shown.left())
                              .arg(shown.right())
                              .arg(view->width())));
            }
        }
    }
    x.window->hide();
}

// An EQ file the window cannot use changes no band of the current output or of the outputs
// tied to it, on the unit or on screen, and sends nothing; one it cannot read is refused in words.
void TestModelWindows::eqImportOfAnUnusableFileChangesNothing_data()
{
    UnusableEqFiles::addRows(5, kOutputBands);
}
void TestModelWindows::eqImportOfAnUnusableFileChangesNothing()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, folder);
    QFETCH(bool, refused);
    ModelWindow* w = x.window.get();
    // The left output of the bridged pair: its partner is tied to it.
    const int c = x.model.bridged >= 0 ? 2 * x.model.bridged : x.model.free.first();
    w->onChannelChange(c);
    w->onEqChangeOf(c, 4, 1, 315, 0.8, 4.5, false);
    // The edit has to be on the unit and the traffic at rest before the snapshot is taken;
    // otherwise its late arrival would look like a change made by the import.
    QVERIFY(x.deviceReaches([c](const VirtualAmplifierState& s) { return s.live.out[c].eq[4].freq == 315; }));
    QVERIFY(x.settle());
    auto* table = qobject_cast<CCEqPanel*>(w->eqPanels().value(c));
    QVERIFY(table);
    // The edit came past the table: it shows it once the window's refresh has run, which a loaded
    // machine may put off past the unit's answer.
    QTRY_COMPARE(table->bandList()->rows().value(4)->params().freq, 315);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("eq.json"));
    QVERIFY(UnusableEqFiles::place(path, text, folder));
    // Taken after the edit, so the import is measured against a tuning known to hold at least one
    // band set by hand.
    const VirtualAmplifierState before = x.unit->state();
    QVector<EqBandParam> shown;
    for (CCEQGainSingleCh* r : table->bandList()->rows())
        shown << r->params();
    // Drops the traffic of the edit above, so that the trace holds only what follows the import.
    x.unit->clearTrace();
    // Set up before the import, because the message comes up while onEqImport() runs; its timer is
    // stopped once that call has returned.
    MessageCatcher closer;
    w->onEqImport(path);
    closer.timer.stop();
    const QString message = closer.text;
    QVERIFY(x.settle());
    // A trace of just 20 after settle() is how these tests see that the step itself sent nothing.
    QCOMPARE(x.sent(), QStringLiteral("20"));
    const VirtualAmplifierState after = x.unit->state();
    // All outputs are compared, not only the current one and its partner, and twice: the unit's
    // own records and the live image the program keeps. A change in the image alone would
    // otherwise go unnoticed until something sent it.
    for (int o = 0; o < x.model.profile->outputs; ++o) {
        QVERIFY2(std::memcmp(after.live.out[o].eq, before.live.out[o].eq, sizeof before.live.out[o].eq) == 0,
            qPrintable(QString::number(o)));
        QVERIFY2(std::memcmp(LivePresetImage.out[o].eq, before.live.out[o].eq, sizeof before.live.out[o].eq) == 0,
            qPrintable(QString::number(o)));
    }
    // The screen is checked separately, since a table could show the file's bands while the tuning
    // behind it stayed as it was.
    for (int i = 0; i < shown.size(); ++i) {
        const EqBandParam now = table->bandList()->rows()[i]->params();
        QVERIFY2(now.kind == shown[i].kind && now.freq == shown[i].freq && now.gain == shown[i].gain
                && now.q == shown[i].q && now.bypass == shown[i].bypass,
            qPrintable(QString::number(i)));
    }
    // Holds both ways: a refused file must bring a message, and one that can be read but not used
    // must bring none.
    QCOMPARE(!message.isEmpty(), refused);
    w->onChannelChange(1);
}

void TestModelWindows::changesReachTheDevice_data()
{
    QTest::addColumn<WindowCase>("row");
    for (const WindowCase& c : genericCases(x.model))
        QTest::newRow(qPrintable(rowName(c.name))) << c;
    for (const WindowCaseRegistry::Entry& e : WindowCaseRegistry::entries()) {
        // Adds the rows registered for this model, matched by name regardless of case; an entry
        // without a case function is passed over.
        if (e.cases && e.model.compare(x.model.name, Qt::CaseInsensitive) == 0) {
            for (const WindowCase& c : e.cases(x.model))
                QTest::newRow(qPrintable(rowName(c.name))) << c;
        }
    }
    // The model's entries, each to the device's code (a box without one of them fails its row).
    const int entries = modelFacts(x.model.name).sourceCodes.size();
    for (int e = entries - 1; e >= 0; --e) {
        // Worked out while the rows are built, so the check compares with a plain number. The
        // position of an entry in the box and the unit's code for it need not be equal.
        const int code = expectedSourceCode(x.model, e);
        QTest::newRow(qPrintable(rowName(QStringLiteral("source entry %1").arg(e)))) << WindowCase {
            QStringLiteral("source"), [e](WindowFixture& f) { f.window->onMusicSrcChange(e); }, QStringLiteral("A3"),
            [code](const VirtualAmplifierState& s) { return s.live.header.inputSource == code; }};
    }
}
void TestModelWindows::changesReachTheDevice()
{
    QFETCH(WindowCase, row);
    // Has to come before the change, whose sending is to run at the cadence the row asks for.
    x.useProfileCadence(row.profileCadence);
    row.change(x);
    // A row without a command expects silence: there is no arrival to wait for, so the traffic is
    // left to settle, and the state is checked as well.
    if (row.command.isEmpty()) {
        QVERIFY(x.settle());
        QCOMPARE(x.sent(), QStringLiteral("20"));
        QVERIFY(row.check(x.unit->state()));
        return;
    }
    // The state is awaited first and the command looked up afterwards, when it must have gone out.
    // Other commands may be among those sent, as in the group rows, which change groups and delays
    // in one step.
    QVERIFY2(x.deviceReaches(row.check), qPrintable(x.sent()));
    QVERIFY2(x.sentCommands().contains(row.command), qPrintable(x.sent()));
}

// A value typed between two steps of the unit goes out once, on Return or keypad Enter, as its
// step, and the box shows that step; the focus leaving the box afterwards sends nothing.
void TestModelWindows::typedValueShowsTheStepSent_data()
{
    // The box travels as an int and is turned back into a TypedBox by the test.
    QTest::addColumn<int>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("code");
    const int ret = Qt::Key_Return;
    const int enter = Qt::Key_Enter;
    const int level = int(TypedBox::Level), delay = int(TypedBox::Delay), freq = int(TypedBox::Freq),
              q = int(TypedBox::Q), gain = int(TypedBox::Gain);
    // Level halves go towards zero: -6.25 becomes -6.2, code 62, and -0.05 becomes 0.0 without a
    // minus sign.
    QTest::newRow("level -6.25") << level << "-6.25" << ret << "-6.2dB" << 62;
    QTest::newRow("level -12.35, Enter") << level << "-12.35" << enter << "-12.3dB" << 123;
    QTest::newRow("level -0.05") << level << "-0.05" << ret << "0.0dB" << 0;
    QTest::newRow("level -59.95") << level << "-59.95" << ret << "-59.9dB" << 599;
    // At 48 steps per ms, 2.01 ms is 96.48 steps. The row expects step 97, and the box then shows
    // 97 / 48 = 2.021; 1.5 ms is exactly 72 steps and stays as typed.
    QTest::newRow("delay 2.01 ms") << delay << "2.01" << ret << "2.021" << 97;
    QTest::newRow("delay 1.5 ms, Enter") << delay << "1.5" << enter << "1.500" << 72;
    // Frequency drops the fraction and Q everything past two decimals, neither being rounded:
    // 1000.7 gives 1000, and 0.999 gives 0.99, not 1.00.
    QTest::newRow("frequency 1000.7") << freq << "1000.7" << ret << "1000" << 1000;
    QTest::newRow("frequency 315.5, Enter") << freq << "315.5" << enter << "315" << 315;
    QTest::newRow("Q 2.555") << q << "2.555" << ret << "2.55" << 255;
    QTest::newRow("Q 0.999, Enter") << q << "0.999" << enter << "0.99" << 99;
    // Gain halves go upwards on both sides of zero: -7.25 becomes -7.2, code 150 + 72 = 222, and
    // 11.85 becomes 11.9, code 150 - 119 = 31.
    QTest::newRow("gain -7.25") << gain << "-7.25" << ret << "-7.2" << 222;
    QTest::newRow("gain 11.85, Enter") << gain << "11.85" << enter << "11.9" << 31;
    QTest::newRow("gain -0.05") << gain << "-0.05" << ret << "0.0" << 150;
    QTest::newRow("gain 3.25") << gain << "3.25" << ret << "3.3" << 117;
}
void TestModelWindows::typedValueShowsTheStepSent()
{
    QFETCH(int, box);
    QFETCH(QString, typed);
    QFETCH(int, key);
    QFETCH(QString, shown);
    QFETCH(int, code);
    const TypedBox b = TypedBox(box);
    const int c = x.model.free.last();
    x.window->onChannelChange(c + 1);
    QLineEdit* edit = typedBox(x.window.get(), b, c);
    QVERIFY(edit);
    const TypedStart start = typedStart(b);
    // With equal codes the wait for the typed value would succeed at once, even if nothing had
    // been sent.
    QVERIFY(start.code != code);
    edit->selectAll();
    QTest::keyClicks(edit, QLatin1String(start.typed));
    QTest::keyClick(edit, Qt::Key_Return);
    QVERIFY2(x.deviceReaches([b, c, start](const VirtualAmplifierState& s) { return unitCode(s, b, c) == start.code; }),
        qPrintable(x.sent()));
    // The start value's traffic has to end before the trace is cleared, or its tail would be
    // counted with the value under test.
    QVERIFY(x.settle());
    x.unit->clearTrace();
    edit->selectAll();
    QTest::keyClicks(edit, typed);
    // Keypad Enter carries the keypad modifier in Qt, so the key is sent the way a real keypad
    // sends it.
    QTest::keyClick(edit, Qt::Key(key), key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
    QVERIFY2(x.deviceReaches([b, c, code](const VirtualAmplifierState& s) { return unitCode(s, b, c) == code; }),
        qPrintable(x.sent()));
    // The box has to show the step the unit took, not the text that was typed.
    QCOMPARE(edit->text(), shown);
    QVERIFY(x.settle());
    // Cleared a second time, so that anything sent from here on comes from the focus leaving the
    // box.
    x.unit->clearTrace();
    // What the box emits when the focus leaves it.
    emit edit->editingFinished();
    QVERIFY(x.settle());
    QCOMPARE(x.sent(), QStringLiteral("20"));
    // The silence is not enough by itself: the unit's code and the text in the box must also be
    // the same as before the focus left.
    QCOMPARE(unitCode(x.unit->state(), b, c), code);
    QCOMPARE(edit->text(), shown);
    x.window->onChannelChange(1);
}

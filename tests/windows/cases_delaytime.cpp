// The delay-time popup of every model window: the delay groups the unit holds (up to the model's
// last word) are shown, kept and coupled as shown; the delays the rows show are those the unit
// got; a recall writes no groups of its own.

#include "InstalledDialogs.h"
#include "MessageCatcher.h"
#include "WindowHarness.h"
#include "controls/CCSceneAndMiscPanel.h"
#include "controls/CCTimePanel.h"
#include "controls/DelayCalculator.h"
#include "controls/DelayGroup.h"
#include "device/DeviceTables.h"
#include "models/common/ModelChnPanels.h"
#include "models/common/ModelChnStrip.h"
#include "models/common/ModelWindow.h"
#include "shell/CCFrameless.h"
#include "shell/CCMessageBox.h"
#include "shell/ModelWindowFactory.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

namespace {

using S = VirtualAmplifierState;

// Return in the row's value edit, then the loss of its focus: both finish the edit.
void typeDelay(QLineEdit* edit, const QString& text)
{
    // setText() does not emit editingFinished, so the signal is raised by hand, as Return would
    // do.
    edit->setText(text);
    emit edit->editingFinished();
}
void loseFocus(QLineEdit* edit)
{
    // The reason matters: QLineEdit finishes the edit on a Tab, but not when focus goes to a popup
    // or another window. The event is sent directly, so the edit need not really have the focus.
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(edit, &out);
}

void ungroup(WindowFixture& f)
{
    // Slot 0 is the sub-woofer mask and slots 1 to 16 are the delay-group words. The call takes
    // the whole set, so the mask is passed on as it is while the unnamed slots, all 0, clear the
    // groups.
    int none[17] = {LivePresetImage.header.subWooferValues};
    f.window->onGroupsChange(none);
}

// A typed delay between two steps: the step sent and the text of it.
struct TypedDelay
{
    // The index of the unit. The expected texts fix the scales: 49 samples show as 1.021 in unit 0
    // (milliseconds), 15 as 10.625 in unit 1 (centimetres, 34 to the millisecond) and 11 as 3.068
    // in unit 2 (inches).
    int unit;
    const char* typed;
    int samples;
    const char* shown;
};

// Builds the rows for one model. The rows run after this function has returned, so their lambdas
// capture the output numbers by value. A model without delay groups or without three suitable
// outputs gets no rows.
QVector<WindowScenario> delayTimeScenarios(const WindowModel& m)
{
    QVector<WindowScenario> rows;
    const int words = modelFacts(m.name).delayGroupWords;
    if (m.free.size() < 2 || words == 0)
        return rows;
    const int a = m.free.first();
    const int b = m.free.last();
    // A third output that is neither of them nor bridged to another.
    int c = -1;
    // Outputs 2n and 2n + 1 form pair n, so o / 2 is the pair of o. With no bridged pair (-1)
    // nothing is excluded by it. An output of the fixed pair may be chosen.
    for (int o = 0; o < m.profile->outputs && c < 0; ++o) {
        if (o != a && o != b && o / 2 != m.bridged)
            c = o;
    }
    if (c < 0)
        return rows;

    rows.append({QStringLiteral("the popup shows the names, mutes, phases and delays the window holds"),
        [a, b, c](WindowFixture& f) {
            const PresetImage kept = LivePresetImage;
            // The row edits the window's image directly and sends nothing to the unit, so the
            // image has to be put back even when a check fails.
            const auto restore = qScopeGuard([&kept] { LivePresetImage = kept; });
            OutputChannelRecord* out = LivePresetImage.out;
            writeNameField(out[a].name, sizeof out[a].name, QByteArray("Door L"));
            // One output is set muted and another unmuted, so a popup that showed the same mute
            // state on every row would fail.
            out[b].muteVolume = withWordFlag(out[b].muteVolume, true);
            out[c].muteVolume = withWordFlag(out[c].muteVolume, false);
            // The flag and the value share one word: the flag must show as the checked phase
            // button and the 240 as the delay.
            out[c].phaseDelay = withWordValue(withWordFlag(0, true), 240);
            inTimePopup(f, [&](CCTimePanel* panel) {
                QCOMPARE(panel->calculator()->channelLabel(a)->text(), QStringLiteral("Door L"));
                QCOMPARE(panel->groupEditor()->row(a)->nameLabel()->text(), QStringLiteral("Door L"));
                QVERIFY(panel->groupEditor()->row(b)->muteButton()->isChecked());
                QVERIFY(!panel->groupEditor()->row(c)->muteButton()->isChecked());
                QVERIFY(panel->groupEditor()->row(c)->phaseButton()->isChecked());
                QCOMPARE(panel->groupEditor()->row(c)->delay(), 240);
            });
        }});

    rows.append({QStringLiteral("a group in the last word survives a restart and the popup, and couples as shown"),
        [a, b, c, words](WindowFixture& f) {
            S s = f.unit->state();
            // Delay groups alone: no link word or bridge ties the outputs as well (the changes
            // before have bridged every pair that can be).
            for (uint16_t& w : s.live.header.delayLinkGroups)
                w = 0;
            for (uint16_t& w : s.live.header.linkGroups)
                w = 0;
            s.live.header.bridges = 0;
            // Words are counted from 0 but groups from 1, so on Kite with its 10 words this is
            // index 9, shown as group 10. The mask has one bit for each output.
            s.live.header.delayLinkGroups[words - 1] = uint16_t((1u << a) | (1u << b));
            s.live.out[a].phaseDelay = 100;
            s.live.out[b].phaseDelay = 150;
            s.live.out[c].phaseDelay = 200;
            f.unit->setState(s);
            // setState() changes the unit behind the window's back; only a new opening read brings
            // the groups into the window.
            QVERIFY(restartOnTheSameUnit(f));
            QVERIFY(f.settle());
            // Cleared after the settle(), so that the frames of the opening read are not counted
            // against the popup.
            f.unit->clearTrace();

            inTimePopup(f, [&](CCTimePanel* panel) {
                DelayGroup* g = panel->groupEditor();
                QCOMPARE(g->row(a)->checkedGroup(), words);
                QCOMPARE(g->row(b)->checkedGroup(), words);
                // 0 means in no group.
                QCOMPARE(g->row(c)->checkedGroup(), 0);
                // A row has buttons up to group 8. Models with 8 words take this branch; Skua with
                // 9 or Ruff with 16 take the other.
                if (words <= 8) {
                    QVERIFY(g->row(a)->groupButton(words)->isChecked());
                    QVERIFY(g->row(a)->groupMark()->isHidden());
                } else {
                    // No button of the row can be checked for it: the mark names it.
                    QVERIFY(!g->row(a)->groupButton(0)->isChecked());
                    QVERIFY(!g->row(a)->groupMark()->isHidden());
                    QVERIFY2(g->row(a)->groupMark()->text().endsWith(QString::number(words)),
                        qPrintable(g->row(a)->groupMark()->text()));
                    QVERIFY(g->row(c)->groupMark()->isHidden());
                }
            });
            QVERIFY(f.settle());
            // Just the level write of settle(): opening and closing the popup sent nothing.
            QCOMPARE(f.sent(), QStringLiteral("20"));
            QCOMPARE(int(f.unit->state().live.header.delayLinkGroups[words - 1]), int((1u << a) | (1u << b)));

            // A delay typed on one member moves the other by as much, and nothing else.
            inTimePopup(f, [&](CCTimePanel* panel) {
                DelayGroup* g = panel->groupEditor();
                g->row(a)->setUnit(0);
                // 3 ms are 144 samples, 44 more than the 100 the output had, so the other member
                // goes from 150 to 194. That is below the smallest shift limit in the table,
                // Egret's 250, so no model clamps here.
                typeDelay(g->row(a)->valueEdit(), QStringLiteral("3"));
                QVERIFY2(f.deviceReaches([a, b](const S& st) {
                    return wordValue(st.live.out[a].phaseDelay) == 144 && wordValue(st.live.out[b].phaseDelay) == 194;
                }),
                    qPrintable(QStringLiteral("%1 and %2 hold %3 and %4, sent %5")
                                   .arg(a + 1)
                                   .arg(b + 1)
                                   .arg(wordValue(f.unit->state().live.out[a].phaseDelay))
                                   .arg(wordValue(f.unit->state().live.out[b].phaseDelay))
                                   .arg(f.sent())));
                // The popup's own row has to follow as well, not just the unit.
                QCOMPARE(g->row(b)->delay(), 194);
            });
            QVERIFY(f.settle());
            QCOMPARE(wordValue(f.unit->state().live.out[c].phaseDelay), 200);
            QCOMPARE(int(f.unit->state().live.header.delayLinkGroups[words - 1]), int((1u << a) | (1u << b)));
            // The unit is shared with the rows that follow, which would otherwise find their
            // outputs coupled.
            ungroup(f);
        }});

    rows.append(
        {QStringLiteral("a recall writes no sub-woofer or delay groups of its own"), [a, b, words](WindowFixture& f) {
             S s = f.unit->state();
             // The live tuning and the preset are made to differ in the first word, the last word
             // and the sub-woofer mask, so a recall that wrote groups would have something to
             // write.
             s.live.header.delayLinkGroups[0] = uint16_t(1u << a);
             s.presets[2] = s.live;
             s.presets[2].header.delayLinkGroups[0] = 0;
             s.presets[2].header.delayLinkGroups[words - 1] = uint16_t((1u << a) | (1u << b));
             s.presets[2].header.subWooferValues = uint16_t(1u << b);
             f.unit->setState(s);
             QVERIFY(f.settle());
             f.unit->clearTrace();
             // The recall opens a popup and returns when that closes; the closer keeps a stuck one
             // from blocking the row.
             ModalCloser closer(30000);
             QSignalSpy progress(f.window.get(), &CCFrameless::loadingSceneProgess);
             QTRY_VERIFY_WITH_TIMEOUT(!f.window->transferRunning(), 30000);
             f.window->onLoadSingleSceneOnDsp(2, false);
             QTRY_VERIFY_WITH_TIMEOUT(!progress.isEmpty() && progress.last().at(0).toInt() == 100, 30000);
             // Before the trace is read, so that a write following the end of the progress would
             // be seen too.
             QVERIFY(f.settle());
             const QStringList sent = f.sentCommands();
             QVERIFY2(
                 !sent.contains(QStringLiteral("A5")) && !sent.contains(QStringLiteral("A6")), qPrintable(f.sent()));
             // The window shows the recalled preset's groups.
             CCSceneAndMiscPanel* misc = f.window->miscPanel();
             QCOMPARE(misc->delayGroups()[words - 1], int((1u << a) | (1u << b)));
             // The live tuning had output a in this word. A 0 shows that the groups were taken
             // from the preset and not merged with the earlier ones.
             QCOMPARE(misc->delayGroups()[0], 0);
             QCOMPARE(misc->subMask(), int(1u << b));
             ungroup(f);
         }});

    rows.append({QStringLiteral("a recall the unit never answers leaves the groups shown as the unit holds them"),
        [a, b, words](WindowFixture& f) {
            int grouped[17] = {int(1u << b)};
            // Slot 0 is the sub-woofer mask, so word words - 1 lies in slot words.
            grouped[words] = int((1u << a) | (1u << b));
            f.window->onGroupsChange(grouped);
            QVERIFY(f.settle());
            S s = f.unit->state();
            // The preset is a copy of the live tuning, so the groups expected after the failed
            // recall are the same in both.
            s.presets[2] = s.live;
            f.unit->setState(s);
            struct Answering
            {
                VirtualAmplifier& unit;
                // Runs on every way out, a failed check included, so the unit answers again for
                // the next rows.
                ~Answering() { unit.dropReplies(0); }
            } answering {*f.unit};
            InstalledDialogs dialogs; // the device link's words reach the screen
            MessageCatcher closer;
            // A count far beyond what one recall asks for, so that each of its requests stays
            // unanswered until the count is set back to 0.
            f.unit->dropReplies(1 << 20);
            f.window->onLoadSingleSceneOnDsp(2, false); // returns when its popup closes
            // The wait is long because the transfer has to run into its own timeout before the
            // message comes.
            QTRY_VERIFY_WITH_TIMEOUT(!closer.text.isEmpty(), 90000);
            // The catcher has its text; stopped, its timer can't act on anything opened later in
            // the row.
            closer.timer.stop();
            f.unit->dropReplies(0);
            // The text says that the preset transfer timed out and was not completed.
            QCOMPARE(closer.text, QStringLiteral("预设传输超时，未完成！"));
            CCSceneAndMiscPanel* misc = f.window->miscPanel();
            QCOMPARE(misc->delayGroups()[words - 1], int((1u << a) | (1u << b)));
            QCOMPARE(misc->subMask(), int(1u << b));
            // A change of the sub-woofer group keeps the delay group the popup shows.
            int more[17] = {int((1u << a) | (1u << b))};
            // The call replaces all groups at once. Leaving these slots at 0 would clear the delay
            // group instead of keeping it.
            for (int i = 0; i < 16; ++i)
                more[1 + i] = misc->delayGroups()[i];
            f.window->onGroupsChange(more);
            QVERIFY(f.deviceReaches([a, b, words](const S& st) {
                return st.live.header.delayLinkGroups[words - 1] == uint16_t((1u << a) | (1u << b))
                    && st.live.header.subWooferValues == uint16_t((1u << a) | (1u << b));
            }));
            ungroup(f);
        }});

    const ModelFacts& facts = modelFacts(m.name);
    rows.append(
        {QStringLiteral("the popup shows the delays the unit holds after a clamp"), [a, b, facts](WindowFixture& f) {
             int grouped[17] = {LivePresetImage.header.subWooferValues, int((1u << a) | (1u << b))};
             f.window->onGroupsChange(grouped);
             // Both members start from 0, so the shift of one is simply the delay typed for the
             // other.
             f.window->ondelayChangeForUsb(a, 0, 0);
             f.window->ondelayChangeForUsb(b, 0, 0);
             QVERIFY(f.settle());
             inTimePopup(f, [&](CCTimePanel* panel) {
                 DelayGroup* g = panel->groupEditor();
                 g->setUnit(0);
                 // 8 ms on one member: the other is shifted as far as the model lets it.
                 typeDelay(g->row(a)->valueEdit(), QStringLiteral("8"));
                 const bool egret = f.model.name.compare(QLatin1String("egret"), Qt::CaseInsensitive) == 0;
                 // 8 ms are 8 * 48 = 384 samples. Egret stops a shifted member at 250, which shows
                 // as 250 / 48 = 5.208 ms; the other models can take the full 384.
                 const int shifted = egret ? 250 : 384;
                 QVERIFY(f.deviceReaches(
                     [b, shifted](const S& st) { return wordValue(st.live.out[b].phaseDelay) == shifted; }));
                 QCOMPARE(g->row(b)->delay(), shifted);
                 QCOMPARE(g->row(b)->valueEdit()->text(), QLatin1String(egret ? "5.208" : "8.000"));

                 // 25 ms is more than any model holds.
                 typeDelay(g->row(a)->valueEdit(), QStringLiteral("25"));
                 QVERIFY(f.deviceReaches(
                     [a, facts](const S& st) { return wordValue(st.live.out[a].phaseDelay) == facts.stripDelay; }));
                 QCOMPARE(g->row(a)->delay(), facts.stripDelay);
                 QCOMPARE(g->row(a)->valueEdit()->text(), QLatin1String(facts.stripDelayMs));
                 QVERIFY(f.settle());
                 f.unit->clearTrace();
                 // Finishes the same edit a second time. The trace may then hold only the level
                 // write of settle().
                 loseFocus(g->row(a)->valueEdit());
                 QVERIFY(f.settle());
                 QCOMPARE(f.sent(), QStringLiteral("20"));
             });
             // The calculator sets each output by itself; a group left in place would shift the
             // others along with it.
             ungroup(f);
             inTimePopup(f, [&](CCTimePanel* panel) {
                 // The calculator: the farthest output at 708.4 cm, the others at 0 get its 1000 samples.
                 DelayCalculator* calc = panel->calculator();
                 // Sound covers 34 cm in a millisecond: 708.4 / 34 * 48 is just over 1000 samples.
                 // No strip holds more than 1000, so output b ends at its limit on every model,
                 // while the farthest output needs no delay.
                 calc->entry(a)->setText(QStringLiteral("708.4"));
                 emit calc->entry(a)->editingFinished();
                 calc->calculateButton()->click();
                 QVERIFY(f.deviceReaches(
                     [b, facts](const S& st) { return wordValue(st.live.out[b].phaseDelay) == facts.stripDelay; }));
                 DelayGroup* g = panel->groupEditor();
                 QCOMPARE(g->row(a)->delay(), 0);
                 QCOMPARE(g->row(b)->delay(), facts.stripDelay);
                 // The expected text is in milliseconds, so that unit is chosen before the
                 // comparison.
                 g->unitButton(0)->click();
                 QCOMPARE(g->row(b)->valueEdit()->text(), QLatin1String(facts.stripDelayMs));
             });
         }});

    // A typo keeps the delay, in a popup row as in a strip: 0 would move the group by minus it.
    for (const bool popup : {true, false}) {
        rows.append({popup ? QStringLiteral("a typo in a popup row sends nothing and shows the delay it had")
                           : QStringLiteral("a typo in a strip sends nothing and shows the delay it had"),
            [a, b, popup](WindowFixture& f) {
                // The delays are set while no delay group ties the two outputs; the group is made
                // once both values are in.
                ungroup(f);
                f.window->ondelayChangeForUsb(a, 100, 0);
                f.window->ondelayChangeForUsb(b, 150, 0);
                int grouped[17] = {LivePresetImage.header.subWooferValues, int((1u << a) | (1u << b))};
                f.window->onGroupsChange(grouped);
                QVERIFY(f.settle());
                // Read back: an earlier row may have bridged a or b to another output.
                const S before = f.unit->state();
                const int held = wordValue(before.live.out[a].phaseDelay);
                f.unit->clearTrace();
                // Taken inside the popup and compared outside, because the edit can't be used once
                // the popup has gone.
                QString shown, was;
                if (popup) {
                    inTimePopup(f, [&](CCTimePanel* panel) {
                        QLineEdit* edit = panel->groupEditor()->row(a)->valueEdit();
                        was = edit->text();
                        typeDelay(edit, QStringLiteral("abc"));
                        shown = edit->text();
                        QCOMPARE(panel->groupEditor()->row(a)->delay(), held);
                    });
                } else {
                    // A strip shows its delay in whatever unit it is set to, so the text is
                    // compared with the one before the typo and not with a fixed text.
                    QLineEdit* edit = f.window->allChannelPanel()->strip(a)->delayEdit();
                    was = edit->text();
                    typeDelay(edit, QStringLiteral("abc"));
                    shown = edit->text();
                }
                QVERIFY(f.settle());
                QCOMPARE(f.sent(), QStringLiteral("20"));
                QCOMPARE(shown, was);
                const S s = f.unit->state();
                QCOMPARE(int(wordValue(s.live.out[a].phaseDelay)), held);
                // The whole word of the other member, its flag included, must be as before.
                QCOMPARE(s.live.out[b].phaseDelay, before.live.out[b].phaseDelay);
                ungroup(f);
            }});
    }

    // Where a member is shifted no further than a limit below the strips' (Egret: 250 of 1000),
    // one set past it stays there on a step up of another member, and moves on a step down.
    if (m.bridged >= 0 && m.limit() < m.stripLimit()) {
        rows.append({QStringLiteral("a step up leaves a group member past the shift limit where it is"),
            [a](WindowFixture& f) {
                const int L = 2 * f.model.bridged, R = L + 1;
                // On Egret 250 + 134 = 384: beyond the shift limit, yet within the 1000 a strip
                // holds.
                const int past = f.model.limit() + 134;
                S s = f.unit->state();
                for (uint16_t& w : s.live.header.delayLinkGroups)
                    w = 0;
                for (uint16_t& w : s.live.header.linkGroups)
                    w = 0;
                s.live.header.bridges = uint16_t(3u << (2 * f.model.bridged));
                // The bridged pair and the free output share one group, so a step on L concerns
                // all three.
                s.live.header.delayLinkGroups[0] = uint16_t((1u << L) | (1u << R) | (1u << a));
                s.live.out[L].phaseDelay = 100;
                s.live.out[R].phaseDelay = 100;
                s.live.out[a].phaseDelay = uint16_t(past);
                f.unit->setState(s);
                QVERIFY(restartOnTheSameUnit(f));
                QLineEdit* edit = f.window->allChannelPanel()->strip(L)->delayEdit();
                struct Step
                {
                    Qt::Key key;
                    int pair, member;
                    const char* sent;
                };
                // The member unchanged is not sent; a step down moves it by the step.
                for (const Step& step : {Step {Qt::Key_Up, 101, past, "22 22 20"},
                         Step {Qt::Key_Up, 102, past, "22 22 20"}, Step {Qt::Key_Down, 101, past - 1, "22 22 22 20"}}) {
                    QVERIFY(f.settle());
                    f.unit->clearTrace();
                    QTest::keyClick(edit, step.key);
                    QVERIFY(f.settle());
                    const S now = f.unit->state();
                    QCOMPARE(int(wordValue(now.live.out[L].phaseDelay)), step.pair);
                    QCOMPARE(int(wordValue(now.live.out[R].phaseDelay)), step.pair);
                    QCOMPARE(int(wordValue(now.live.out[a].phaseDelay)), step.member);
                    QCOMPARE(f.window->allChannelPanel()->strip(a)->delay(), step.member);
                    QCOMPARE(f.sent(), QLatin1String(step.sent));
                }
                ungroup(f);
            }});
    }

    rows.append(
        {QStringLiteral("a typed delay between steps is shown as the step sent, and sent once"), [a](WindowFixture& f) {
             // A delay between two steps goes up to the next one: 1.01 ms are 48.48 samples and
             // give 49, and 10 cm are 14.12 and give 15. Neighbouring rows differ in samples, so a
             // wait can't be met by the delay of the row before.
             const QVector<TypedDelay> typed = {{0, "1.01", 49, "1.021"}, {0, "0.51", 25, "0.521"},
                 {1, "10", 15, "10.625"}, {2, "3", 11, "3.068"}, {2, "1.4", 6, "1.673"}};
             inTimePopup(f, [&](CCTimePanel* panel) {
                 DelayItemWidget* row = panel->groupEditor()->row(a);
                 for (const TypedDelay& t : typed) {
                     panel->groupEditor()->setUnit(t.unit);
                     typeDelay(row->valueEdit(), QLatin1String(t.typed));
                     const int samples = t.samples;
                     QVERIFY2(f.deviceReaches([a, samples](const S& st) {
                         return wordValue(st.live.out[a].phaseDelay) == samples;
                     }),
                         t.typed);
                     // The edit shows the step that was sent, 49 / 48 = 1.021, instead of the 1.01
                     // typed.
                     QCOMPARE(row->valueEdit()->text(), QLatin1String(t.shown));
                     QVERIFY(f.settle());
                     f.unit->clearTrace();
                     // The second finish finds the rounded text in the edit. Taken as new input,
                     // 1.021 ms would be 49.008 samples and go up to 50, so this checks that an
                     // unchanged text sends nothing.
                     loseFocus(row->valueEdit());
                     QVERIFY(f.settle());
                     QVERIFY2(f.sent() == QStringLiteral("20"), t.typed);
                 }
             });
         }});
    return rows;
}

} // namespace

// Stores the function before main() runs; it is called later, once for each model. The tag becomes
// part of a variable's name and must be unique within this file.
DSP_WINDOW_SCENARIOS(DelayTime, "*", delayTimeScenarios)

/*
 * Exercises the delay-time popup part by part and then as a whole: DelayCalculator turns distances
 * into delays, DelayGroup edits one DelayItemWidget row per output, and CCTimePanel joins the two.
 * Delays are counted in samples, 48 to the millisecond, and shown as ms (unit 0), cm (unit 1, 34
 * cm to the millisecond) or inches (unit 2). Values reach the widgets through setters and an array
 * of output records, and user actions leave them as signals, which spies record. Several cases put
 * different values into the global LivePresetImage to show that the widgets neither follow nor
 * change it.
 */
#include "controls/CCTimePanel.h"
#include "controls/ChannelTables.h"
#include "controls/DelayCalculator.h"
#include "controls/DelayGroup.h"
#include "device/DeviceTables.h"
#include "tests/support/TestRegistry.h"
#include "tests/support/WidgetTestSupport.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>
#include <algorithm>
#include <iterator>

using namespace WidgetTest;

namespace {
// Builds the 17 arguments expected from delayResults: the unit, then 16 delays. A test names the
// leading delays it cares about and the rest are filled with 0, which is also what a calculator
// with fewer channels reports for the others.
QList<int> results(int u, QList<int> delays)
{
    while (delays.size() < 16)
        delays << 0;
    return QList<int> {u} + delays;
}

// Replaces the text by key presses and finishes the edit with Return. QLineEdit::setText would
// change the text without finishing the edit, which some cases below use on purpose.
void typeInto(QLineEdit* edit, const QString& text)
{
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
}

// The outputs a test hands the widgets, as the window would from its record.
OutputChannelRecord handed[kMaxOutputs];

// Phase and delay share one word, which is built up from 0 so that nothing of an earlier call
// stays in it. No limit is applied to the delay here, so a test can hand over 2000 and watch the
// row cap it.
void setOutput(int ch, const char* name, bool mute, bool phase, int delay)
{
    OutputChannelRecord& rec = handed[ch];
    writeNameField(rec.name, sizeof(rec.name), QByteArray(name));
    rec.muteVolume = withWordFlag(rec.muteVolume, mute);
    rec.phaseDelay = withWordValue(withWordFlag(0, phase), delay);
}
} // namespace

// The distance calculator, the delay-group editor and the delay-time popup.
class TestDelay : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls init before every test function and again before every data row. The three
    // objects reset here are global, so without this a name, mute or solo left by one case would
    // show up in the next.
    void init()
    {
        LivePresetImage = PresetImage {};
        std::fill(std::begin(handed), std::end(handed), OutputChannelRecord {});
        SoloMask = 0;
    }

    // A typed distance is rounded up to whole samples, and the text is then rewritten from them.
    // 100 cm is 100 / 34 * 48 = 141.18, so 142 samples, which read 142 / 48 * 34 = 100.583. The
    // result is held between 0 and 1000: 708.4 cm would round up to 1001. Text that is no number
    // counts as 0 here, whereas a delay row keeps its old value.
    void calculatorEntry_data()
    {
        QTest::addColumn<int>("unit");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("samples");
        QTest::addColumn<QString>("shown");
        QTest::newRow("100 cm") << 1 << "100" << 142 << "100.583";
        QTest::newRow("708.4 cm") << 1 << "708.4" << 1000 << "708.333";
        QTest::newRow("-5 cm") << 1 << "-5" << 0 << "0.000";
        QTest::newRow("abc") << 1 << "abc" << 0 << "0.000";
        QTest::newRow("comma as point") << 1 << "1,5" << 3 << "2.125";
        QTest::newRow("10 inch") << 2 << "10" << 36 << "10.039";
        // 3 samples are 0.8366 inch, shown as 0.837. Read back, that is 3.001 samples, and plain
        // rounding up would make it 4, so the value would creep upwards each time it is confirmed.
        QTest::newRow("shown inch reads back") << 2 << "0.837" << 3 << "0.837";
    }
    void calculatorEntry()
    {
        QFETCH(int, unit);
        QFETCH(QString, typed);
        QFETCH(int, samples);
        QFETCH(QString, shown);
        DelayCalculator calc(6);
        calc.show();
        QVERIFY(QTest::qWaitForWindowExposed(&calc));
        calc.setUnit(unit);
        QSignalSpy spy(&calc, &DelayCalculator::delayResults);
        typeInto(calc.entry(0), typed);
        QCOMPARE(calc.distance(0), samples);
        QCOMPARE(calc.entry(0)->text(), shown);
        // Entering a distance reports nothing yet; the delays go out when Calculate or Reset is
        // clicked.
        QCOMPARE(spy.count(), 0);
    }

    void calculatorUnitSwitch()
    {
        DelayCalculator calc(6);
        calc.show();
        QVERIFY(QTest::qWaitForWindowExposed(&calc));
        QVERIFY(calc.centimetreButton()->isChecked());
        QTest::mouseClick(calc.inchButton(), Qt::LeftButton);
        QCOMPARE(calc.unit(), 2);
        typeInto(calc.entry(1), QStringLiteral("10"));
        // This text is set without finishing the edit and is no number, so the unit switch has
        // nothing to convert and leaves it as it stands.
        calc.entry(2)->setText(QStringLiteral("zz"));
        QTest::mouseClick(calc.centimetreButton(), Qt::LeftButton);
        QCOMPARE(calc.unit(), 1);
        // The switch converts the 36 samples held, not the 10 typed: 36 / 48 * 34 = 25.5 cm, where
        // 10 inch would be 25.4. Going back gives 10.039 and still 36 samples, so switching to and
        // fro does not drift.
        QCOMPARE(calc.entry(1)->text(), QStringLiteral("25.500"));
        QCOMPARE(calc.entry(2)->text(), QStringLiteral("zz"));
        QTest::mouseClick(calc.inchButton(), Qt::LeftButton);
        QCOMPARE(calc.entry(1)->text(), QStringLiteral("10.039"));
        QCOMPARE(calc.distance(1), 36);
        // onUnitChange accepts milliseconds, which setUnit replaces with centimetres: 36 / 48 =
        // 0.75.
        calc.onUnitChange(0);
        QCOMPARE(calc.entry(1)->text(), QStringLiteral("0.750"));
    }

    void calculatorSetUnit_data()
    {
        QTest::addColumn<int>("u");
        QTest::addColumn<int>("unit");
        QTest::addColumn<bool>("inch");
        QTest::newRow("ms shows cm") << 0 << 1 << false;
        QTest::newRow("cm") << 1 << 1 << false;
        QTest::newRow("inch") << 2 << 2 << true;
        QTest::newRow("unknown keeps") << 7 << 2 << true;
    }
    void calculatorSetUnit()
    {
        QFETCH(int, u);
        QFETCH(int, unit);
        QFETCH(bool, inch);
        DelayCalculator calc(4);
        // Starting from inches and not from the default centimetres shows that the unknown unit 7
        // keeps the current unit and does not fall back to the default.
        calc.setUnit(2);
        calc.setUnit(u);
        QCOMPARE(calc.unit(), unit);
        QCOMPARE(calc.inchButton()->isChecked(), inch);
        QCOMPARE(calc.centimetreButton()->isChecked(), !inch);
    }

    // Each channel waits for the farthest one. In the example 100, 200 and 150 cm are 142, 283 and
    // 212 samples, so the delays are 283 - 142 = 141, 0 and 283 - 212 = 71. The channels left at
    // distance 0 get the full 283.
    void calculatorCalculate_data()
    {
        QTest::addColumn<int>("channels");
        QTest::addColumn<int>("unit");
        QTest::addColumn<QStringList>("typed");
        QTest::addColumn<QList<int>>("delays");
        QTest::newRow("example") << 6 << 1 << QStringList {"100", "200", "150"}
                                 << QList<int> {141, 0, 71, 283, 283, 283};
        QTest::newRow("all zero") << 8 << 2 << QStringList {} << QList<int> {};
        // 800 cm would be 1130 samples and is capped at 1000, the same count that 708.333 cm
        // gives. Both channels therefore count as farthest and get 0.
        QTest::newRow("16 channels, far one clamps")
            << 16 << 1 << QStringList {"800", "0", "708.333"}
            << QList<int> {0, 1000, 0, 1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000};
    }
    void calculatorCalculate()
    {
        QFETCH(int, channels);
        QFETCH(int, unit);
        QFETCH(QStringList, typed);
        QFETCH(QList<int>, delays);
        DelayCalculator calc(channels);
        calc.show();
        QVERIFY(QTest::qWaitForWindowExposed(&calc));
        calc.setUnit(unit);
        for (int i = 0; i < typed.size(); ++i)
            typeInto(calc.entry(i), typed.at(i));
        QSignalSpy spy(&calc, &DelayCalculator::delayResults);
        QTest::mouseClick(calc.calculateButton(), Qt::LeftButton);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(intArgs(spy.at(0)), results(unit, delays));
    }

    void calculatorReset()
    {
        DelayCalculator calc(6);
        calc.show();
        QVERIFY(QTest::qWaitForWindowExposed(&calc));
        calc.setUnit(2);
        typeInto(calc.entry(3), QStringLiteral("12"));
        QSignalSpy spy(&calc, &DelayCalculator::delayResults);
        QTest::mouseClick(calc.resetButton(), Qt::LeftButton);
        // Reset reports unit 0 together with the zero delays, although the calculator itself stays
        // in inches.
        QCOMPARE(intArgs(spy.at(0)), results(0, {}));
        QCOMPARE(calc.unit(), 2);
        QCOMPARE(calc.distance(3), 0);
        QCOMPARE(calc.entry(3)->text(), QStringLiteral("0.000"));
    }

    void calculatorSteps()
    {
        DelayCalculator calc(6);
        calc.show();
        QVERIFY(QTest::qWaitForWindowExposed(&calc));
        typeInto(calc.entry(0), QStringLiteral("100"));
        calc.entry(1)->setFocus();
        // The wheel over an entry without the focus changes nothing.
        wheel(calc.entry(0), 1);
        QCOMPARE(calc.distance(0), 142);
        QCOMPARE(calc.entry(0)->text(), QStringLiteral("100.583"));
        // With the focus, one wheel step is one sample, from 142 to 143, and the new text is left
        // selected so that typing replaces it.
        calc.entry(0)->setFocus();
        QVERIFY(wheel(calc.entry(0), 1));
        QCOMPARE(calc.distance(0), 143);
        QCOMPARE(calc.entry(0)->selectedText(), calc.entry(0)->text());
        QTest::keyClick(calc.entry(0), Qt::Key_Down);
        QTest::keyClick(calc.entry(0), Qt::Key_Down);
        QCOMPARE(calc.distance(0), 141);
        QCOMPARE(calc.entry(0)->text(), QStringLiteral("99.875"));
        // A step starts from the text in the field, not from the count held before: 141 would go
        // down to 140, but the 0 shown here is already the lower limit.
        calc.entry(0)->setText(QStringLiteral("0"));
        QTest::keyClick(calc.entry(0), Qt::Key_Down);
        QCOMPARE(calc.distance(0), 0);
        // Text that is no number is replaced by 0.000 and not stepped further; one sample up from
        // 0 would read 0.708.
        calc.entry(0)->setText(QStringLiteral("q"));
        QTest::keyClick(calc.entry(0), Qt::Key_Up);
        QCOMPARE(calc.entry(0)->text(), QStringLiteral("0.000"));
    }

    void calculatorNames()
    {
        DelayCalculator calc(2);
        QCOMPARE(calc.channelLabel(0)->text(), QString());
        // The third name has no channel to go to and is dropped. Asking for an entry past the last
        // one gives null.
        calc.setChannelNames({QStringLiteral("Front L"), QStringLiteral("Sub"), QStringLiteral("none")});
        QCOMPARE(calc.channelLabel(0)->text(), QStringLiteral("Front L"));
        QCOMPARE(calc.channelLabel(1)->text(), QStringLiteral("Sub"));
        QCOMPARE(calc.channelCount(), 2);
        QVERIFY(!calc.entry(2));
    }

    void rowsShowTheOutputsHanded()
    {
        // 480 samples are 10 ms. 2000 is over the limit and has to come out as 1000, and the empty
        // name makes its row fall back to CH2.
        setOutput(0, "Tweeter", true, true, 480);
        setOutput(1, "", false, false, 2000);
        // The live record is the window's: the rows show only what they are handed.
        writeNameField(LivePresetImage.out[2].name, sizeof LivePresetImage.out[2].name, QByteArray("Record"));
        LivePresetImage.out[2].muteVolume = kWordFlag;
        DelayGroup group(4);
        QCOMPARE(group.rowCount(), 4);
        QCOMPARE(group.row(0)->nameLabel()->text(), QStringLiteral("CH1"));
        QVERIFY(!group.row(0)->muteButton()->isChecked());
        // The array holds more records than the group has rows, and the group takes the leading
        // four.
        group.showOutputs(handed, kMaxOutputs);
        QCOMPARE(group.row(2)->nameLabel()->text(), QStringLiteral("CH3"));
        QVERIFY(!group.row(2)->muteButton()->isChecked());
        DelayItemWidget* r0 = group.row(0);
        QCOMPARE(r0->nameLabel()->text(), QStringLiteral("Tweeter"));
        QVERIFY(r0->muteButton()->isChecked());
        QVERIFY(r0->phaseButton()->isChecked());
        QCOMPARE(r0->phaseButton()->text(), QStringLiteral("反相"));
        QCOMPARE(r0->valueEdit()->text(), QStringLiteral("10.000"));
        QCOMPARE(group.row(1)->nameLabel()->text(), QStringLiteral("CH2"));
        QCOMPARE(group.row(1)->delay(), 1000);
        QCOMPARE(group.row(1)->phaseButton()->text(), QStringLiteral("正相"));
        // -1 means that no unit button is checked. Showing the outputs fills in values but chooses
        // no unit, even though the rows already read in milliseconds.
        QCOMPARE(group.checkedUnit(), -1);
        QCOMPARE(group.row(3)->checkedGroup(), 0);
    }

    // Clicks of group buttons on rows, and the masks they leave.
    void groupMasks_data()
    {
        // Each mask stands for a group and its bit n for row n. Button b puts the row into mask b
        // - 1 and takes it out of the others, so a row is in one group at most; button 0 is the X
        // and takes it out of its group. Rows 0 and 15 in group 8 give (1 << 15) | 1 in mask 7.
        QTest::addColumn<QList<QPoint>>("clicks"); // (row, button index)
        QTest::addColumn<QList<int>>("masks"); // masks 0 to 7
        QTest::newRow("group 3 then 1 on row 5")
            << QList<QPoint> {{5, 3}, {5, 1}} << QList<int> {1 << 5, 0, 0, 0, 0, 0, 0, 0};
        QTest::newRow("then X clears") << QList<QPoint> {{5, 3}, {5, 1}, {5, 0}} << QList<int> {0, 0, 0, 0, 0, 0, 0, 0};
        QTest::newRow("two rows share a group")
            << QList<QPoint> {{0, 8}, {15, 8}} << QList<int> {0, 0, 0, 0, 0, 0, 0, (1 << 15) | 1};
        QTest::newRow("same button twice")
            << QList<QPoint> {{2, 4}, {2, 4}} << QList<int> {0, 0, 0, 1 << 2, 0, 0, 0, 0};
        QTest::newRow("X on a row in no group") << QList<QPoint> {{7, 0}} << QList<int> {0, 0, 0, 0, 0, 0, 0, 0};
    }
    void groupMasks()
    {
        QFETCH(QList<QPoint>, clicks);
        QFETCH(QList<int>, masks);
        DelayGroup group(16);
        group.show();
        QSignalSpy changed(&group, &DelayGroup::delayGroupChanged);
        for (const QPoint& c : clicks)
            QTest::mouseClick(group.row(c.x())->groupButton(c.y()), Qt::LeftButton);
        // Every click is reported, also one that leaves the masks as they were, such as a second
        // click on the same button or the X on a row in no group.
        QCOMPARE(changed.count(), clicks.size());
        for (int j = 0; j < 8; ++j)
            QCOMPARE(group.masks()[j], masks.at(j));
        for (int j = 8; j < 16; ++j)
            QCOMPARE(group.masks()[j], 0);
        const QPoint last = clicks.last();
        QCOMPARE(group.row(last.x())->checkedGroup(), last.y());
    }

    // The model's own number of groups: buttons up to the row's room of eight, a mark for a group
    // above them; a click changes only the groups the model has, later masks are carried along.
    void groupsOfTheModel_data()
    {
        QTest::addColumn<int>("words");
        QTest::addColumn<int>("buttons");
        QTest::addColumn<int>("group"); // row 3's group, in the masks given
        QTest::addColumn<bool>("marked");
        QTest::newRow("6 words, group 6") << 6 << 6 << 6 << false;
        QTest::newRow("8 words, group 8") << 8 << 8 << 8 << false;
        QTest::newRow("9 words, group 9") << 9 << 8 << 9 << true;
        QTest::newRow("10 words, group 10") << 10 << 8 << 10 << true;
        QTest::newRow("16 words, group 16") << 16 << 8 << 16 << true;
        QTest::newRow("8 words, a word 10 is none of them") << 8 << 8 << 0 << false;
    }
    void groupsOfTheModel()
    {
        QFETCH(int, words);
        QFETCH(int, buttons);
        QFETCH(int, group);
        QFETCH(bool, marked);
        QVector<QColor> colors;
        // Hues from 20 up to 320 for 16 groups stay within the 0 to 359 that fromHsv accepts and
        // differ from each other, so the colour check below can tell the groups apart.
        for (int g = 1; g <= words; ++g)
            colors << QColor::fromHsv(20 * g, 200, 200);
        DelayGroup editor(8, DelayGroupSetup {words, colors, 1000});
        editor.show();
        QVERIFY(QTest::qWaitForWindowExposed(&editor));
        DelayItemWidget* row = editor.row(3);
        QCOMPARE(row->groupButtonCount(), buttons);
        QVERIFY(!row->groupButton(buttons + 1));
        int masks[16] = {};
        // Group g is kept in word g - 1. For the row with group 0 the bits go into word 9, past
        // the eight words of that model, so the channel has to appear in no group although its bit
        // is set.
        const int word = group > 0 ? group - 1 : 9;
        masks[word] = (1 << 3) | (1 << 5);
        masks[15] |= 1 << 3; // a later word holds the channel as well
        editor.setMasks(masks);
        QCOMPARE(row->checkedGroup(), group);
        QCOMPARE(editor.row(5)->checkedGroup(), group);
        QCOMPARE(editor.row(4)->checkedGroup(), 0);
        QCOMPARE(row->groupMark()->isVisible(), marked);
        // A group above eight has no button, so the mark carries its number and colour instead. No
        // button may be checked then, the X included, since a checked X would say that the row is
        // in no group.
        if (marked) {
            QCOMPARE(row->groupMark()->text(), QStringLiteral("分组：%1").arg(group));
            QVERIFY(row->groupMark()->styleSheet().contains(colors[group - 1].name()));
            for (int i = 0; i <= buttons; ++i)
                QVERIFY(!row->groupButton(i)->isChecked());
        } else {
            QVERIFY(row->groupButton(group)->isChecked());
        }
        // Row 3 moves to group 2 while row 5 stays behind. With nine words and group 9, word 8
        // goes from bits 3 and 5 to bit 5 alone, and the mark disappears because the new group has
        // a button.
        QTest::mouseClick(row->groupButton(2), Qt::LeftButton);
        QCOMPARE(row->checkedGroup(), 2);
        QVERIFY(!row->groupMark()->isVisible());
        QCOMPARE(editor.masks()[1], 1 << 3);
        // Only the words of the model's groups lose the channel.
        QCOMPARE(editor.masks()[word], word < words ? 1 << 5 : (1 << 3) | (1 << 5));
        // When the group's own word is 15, the comparison above has already covered it.
        if (word != 15)
            QCOMPARE(editor.masks()[15], words == 16 ? 0 : 1 << 3);
        QTest::mouseClick(row->groupButton(0), Qt::LeftButton);
        QCOMPARE(editor.masks()[1], 0);
        QCOMPARE(row->checkedGroup(), 0);
    }

    // The report carries the channel, the new delay and the change from the old one. 100 cm typed
    // over 20 samples gives 142 and 142 - 20 = 122.
    void rowTyped_data()
    {
        QTest::addColumn<int>("unit");
        QTest::addColumn<int>("old");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("samples");
        QTest::addColumn<QString>("shown");
        QTest::newRow("100 cm") << 1 << 20 << "100" << 142 << "100.583";
        QTest::newRow("1 ms") << 0 << 0 << "1" << 48 << "1.000";
        // 30 ms would be 1440 samples. The change is taken from the capped value, so the report
        // says 1000 and 995.
        QTest::newRow("over the top") << 0 << 5 << "30" << 1000 << "20.833";
        QTest::newRow("negative") << 2 << 5 << "-1" << 0 << "0.000";
        QTest::newRow("comma") << 0 << 0 << "0,5" << 24 << "0.500";
    }
    void rowTyped()
    {
        QFETCH(int, unit);
        QFETCH(int, old);
        QFETCH(QString, typed);
        QFETCH(int, samples);
        QFETCH(QString, shown);
        DelayItemWidget row(4);
        row.show();
        QVERIFY(QTest::qWaitForWindowExposed(&row));
        row.setUnit(unit);
        row.setDelay(old);
        QSignalSpy spy(&row, &DelayItemWidget::delayValueChanged);
        typeInto(row.valueEdit(), typed);
        QCOMPARE(row.delay(), samples);
        QCOMPARE(row.valueEdit()->text(), shown);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(intArgs(spy.at(0)), (QList<int> {4, samples, samples - old}));
    }

    // Finishing the edit without a change reports nothing, in every unit and at every count: Return
    // and the loss of the focus both finish it.
    void rowUnchangedReportsNothing()
    {
        DelayItemWidget row(0);
        row.show();
        QVERIFY(QTest::qWaitForWindowExposed(&row));
        QSignalSpy spy(&row, &DelayItemWidget::delayValueChanged);
        // The text has three decimals and seldom matches the count exactly. One sample is 0.0208
        // ms, shown as 0.021, and that read back is 1.008 samples, which plain rounding up would
        // turn into 2. A row that compared such a count would report a change nobody made.
        for (int unit = 0; unit < 3; ++unit) {
            row.setUnit(unit);
            for (int n : {0, 1, 3, 10, 11, 479, 999, 1000}) {
                row.setDelay(n);
                row.valueEdit()->setFocus();
                QTest::keyClick(row.valueEdit(), Qt::Key_Return);
                row.valueEdit()->clearFocus();
                QCOMPARE(spy.count(), 0);
                QCOMPARE(row.delay(), n);
            }
        }
    }

    // A typed value reports once, however the edit is finished after it; the same step typed
    // another way reports nothing and shows the step's own text.
    void rowTypedReportsOnce_data()
    {
        QTest::addColumn<int>("unit");
        QTest::addColumn<int>("old");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("reports");
        QTest::addColumn<QString>("shown");
        // These values lie clearly above a whole sample and do round up: 1.01 ms is 48.48 samples
        // and becomes 49, 10 cm is 14.12 and becomes 15, 1.4 inch is 5.02 and becomes 6. The
        // allowance for rounded text must therefore stay below 0.02 samples in inches.
        QTest::newRow("1.01 ms") << 0 << 0 << "1.01" << 1 << "1.021";
        QTest::newRow("10 cm") << 1 << 0 << "10" << 1 << "10.625";
        QTest::newRow("1.4 inch") << 2 << 0 << "1.4" << 1 << "1.673";
        QTest::newRow("1.02 ms is 49 as well") << 0 << 49 << "1.02" << 0 << "1.021";
        QTest::newRow("abc at 0") << 0 << 0 << "abc" << 0 << "0.000";
        // A typo keeps the delay: 0 would shift the row's whole group by minus the old delay.
        QTest::newRow("abc at 20 keeps it") << 1 << 20 << "abc" << 0 << "14.167";
    }
    void rowTypedReportsOnce()
    {
        QFETCH(int, unit);
        QFETCH(int, old);
        QFETCH(QString, typed);
        QFETCH(int, reports);
        QFETCH(QString, shown);
        DelayItemWidget row(2);
        row.show();
        QVERIFY(QTest::qWaitForWindowExposed(&row));
        row.setUnit(unit);
        row.setDelay(old);
        QSignalSpy spy(&row, &DelayItemWidget::delayValueChanged);
        row.valueEdit()->setFocus();
        row.valueEdit()->selectAll();
        QTest::keyClicks(row.valueEdit(), typed);
        QTest::keyClick(row.valueEdit(), Qt::Key_Return);
        // Losing the focus finishes the same edit a second time. Return has already dealt with the
        // value, so it must not go out twice.
        row.valueEdit()->clearFocus();
        QCOMPARE(spy.count(), reports);
        QCOMPARE(row.valueEdit()->text(), shown);
    }

    // A model's limit below 1000 samples: a row never shows more than the unit holds.
    void rowKeepsTheModelsLimit_data()
    {
        QTest::addColumn<int>("limit");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("samples");
        QTest::addColumn<QString>("shown");
        // The limit is counted in samples. At 600, which is 12.5 ms, a typed 13 ms would be 624
        // and is cut, while 12 ms is 576 and passes unchanged.
        QTest::newRow("500: 20 ms") << 500 << "20" << 500 << "10.417";
        QTest::newRow("600: 13 ms") << 600 << "13" << 600 << "12.500";
        QTest::newRow("600: 12 ms") << 600 << "12" << 576 << "12.000";
        QTest::newRow("1000: 25 ms") << 1000 << "25" << 1000 << "20.833";
    }
    void rowKeepsTheModelsLimit()
    {
        QFETCH(int, limit);
        QFETCH(QString, typed);
        QFETCH(int, samples);
        QFETCH(QString, shown);
        DelayItemWidget row(1, DelayGroupSetup {8, {}, limit});
        QSignalSpy spy(&row, &DelayItemWidget::delayValueChanged);
        row.valueEdit()->setText(typed);
        // The row is not shown here and takes no key presses, so the edit is finished by emitting
        // the line edit's own signal.
        emit row.valueEdit()->editingFinished();
        QCOMPARE(intArgs(spy.at(0)), (QList<int> {1, samples, samples}));
        QCOMPARE(row.valueEdit()->text(), shown);
        // A delay set by code meets the same limit as a typed one.
        row.setDelay(1000);
        QCOMPARE(row.delay(), limit);
    }

    void rowSteps()
    {
        DelayItemWidget row(1);
        row.show();
        QVERIFY(QTest::qWaitForWindowExposed(&row));
        row.setUnit(0);
        row.setDelay(1500);
        QCOMPARE(row.delay(), 1000);
        QCOMPARE(row.valueEdit()->text(), QStringLiteral("20.833"));
        QSignalSpy spy(&row, &DelayItemWidget::delayValueChanged);
        row.valueEdit()->setFocus();
        QTest::keyClick(row.valueEdit(), Qt::Key_Up);
        // A key step at the upper limit is still reported, with a change of 0, whereas finishing
        // an unchanged text reports nothing. A receiver has to accept a change of 0.
        QCOMPARE(intArgs(spy.at(0)), (QList<int> {1, 1000, 0}));
        QTest::keyClick(row.valueEdit(), Qt::Key_Down);
        QCOMPARE(intArgs(spy.at(1)), (QList<int> {1, 999, -1}));
        wheel(row.valueEdit(), 1);
        QCOMPARE(intArgs(spy.at(2)), (QList<int> {1, 1000, 1}));
        QCOMPARE(spy.count(), 3);
        row.valueEdit()->clearFocus(); // finishes the editing on the text it was given: no report
        QCOMPARE(spy.count(), 3);
        spy.clear();
        // The row has just lost the focus, so the wheel no longer steps it and the delay stays at
        // 1000.
        wheel(row.valueEdit(), -1);
        QCOMPARE(row.delay(), 1000);
        QCOMPARE(spy.count(), 0);
        // Left and Right do not move the caret.
        row.valueEdit()->setFocus();
        row.valueEdit()->setCursorPosition(2);
        QTest::keyClick(row.valueEdit(), Qt::Key_Left);
        QTest::keyClick(row.valueEdit(), Qt::Key_Right);
        QTest::keyClick(row.valueEdit(), Qt::Key_Right);
        QCOMPARE(row.valueEdit()->cursorPosition(), 2);
    }

    void rowUnitKeepsText()
    {
        DelayItemWidget row(0);
        row.setDelay(48);
        row.setUnit(0);
        QCOMPARE(row.valueEdit()->text(), QStringLiteral("1.000"));
        // 9 is no known unit, so the row stays in milliseconds and 48 samples still read 1.000.
        row.setUnit(9);
        QCOMPARE(row.valueEdit()->text(), QStringLiteral("1.000"));
    }

    void rowButtons()
    {
        DelayGroup group(6);
        group.show();
        QVERIFY(QTest::qWaitForWindowExposed(&group));
        QSignalSpy phase(&group, &DelayGroup::phaseChange);
        QSignalSpy solo(&group, &DelayGroup::soloChange);
        QSignalSpy mute(&group, &DelayGroup::muteChange);
        // The mute is reported; the record is the window's to store.
        LivePresetImage.out[3].muteVolume = 0x0123;
        QTest::mouseClick(group.row(3)->muteButton(), Qt::LeftButton);
        QCOMPARE(intArgs(mute.at(0)), (QList<int> {3, 1}));
        QCOMPARE(group.row(3)->muteImage(), QStringLiteral(":/images/delay_mute_checked.png"));
        QTest::mouseClick(group.row(3)->muteButton(), Qt::LeftButton);
        QCOMPARE(intArgs(mute.at(1)), (QList<int> {3, 0}));
        QCOMPARE(uint16_t(LivePresetImage.out[3].muteVolume), uint16_t(0x0123));

        QTest::mouseClick(group.row(1)->phaseButton(), Qt::LeftButton);
        QCOMPARE(intArgs(phase.at(0)), (QList<int> {1, 1}));
        QCOMPARE(group.row(1)->phaseButton()->text(), QStringLiteral("反相"));

        const QString blinkOn = QStringLiteral(":/images/delay_mute_motion_state.png");
        QTest::mouseClick(group.row(2)->soloButton(), Qt::LeftButton);
        QCOMPARE(intArgs(solo.at(0)), (QList<int> {2, 1}));
        // The click only asks: the row shows a solo, and the mutes blink, once the window holds it.
        QVERIFY(!group.row(2)->soloButton()->isChecked());
        // The solo has been asked for but not yet handed back, so this blink step has to leave the
        // icons alone.
        group.onSoloBlink(true);
        QVERIFY(group.row(0)->muteImage() != blinkOn);
        group.setSoloChannels(1 << 2);
        QVERIFY(group.row(2)->soloButton()->isChecked());
        QVERIFY(!group.row(1)->soloButton()->isChecked());
        group.onSoloBlink(true);
        QCOMPARE(group.row(0)->muteImage(), blinkOn);
        // A click on a held solo asks for its end. The button stays checked, because
        // setSoloChannels has not yet been called without this channel.
        QTest::mouseClick(group.row(2)->soloButton(), Qt::LeftButton);
        QCOMPARE(intArgs(solo.at(1)), (QList<int> {2, 0}));
        QVERIFY(group.row(2)->soloButton()->isChecked());
    }

    void unitButtons()
    {
        DelayGroup group(4);
        group.show();
        group.row(0)->setDelay(142);
        QSignalSpy spy(&group, &DelayGroup::delayUnitChanged);
        QTest::mouseClick(group.unitButton(1), Qt::LeftButton);
        QCOMPARE(intArgs(spy.at(0)), QList<int> {1});
        QCOMPARE(group.row(0)->valueEdit()->text(), QStringLiteral("100.583"));
        // Clicking a unit button reports the unit, while setUnit changes button and rows silently.
        // The owner can pass a unit on without getting it back as a new change.
        group.setUnit(2);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(group.checkedUnit(), 2);
        QCOMPARE(group.row(0)->unit(), 2);
        // The arguments are the unit and 16 delays. They check the ms button and fill the rows,
        // where 96 samples read 2.000, without a signal; the values past the group's four rows
        // have no row to go to.
        group.onDelayResultsChanged(0, 48, 96, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
        QCOMPARE(group.checkedUnit(), 0);
        QCOMPARE(group.row(1)->valueEdit()->text(), QStringLiteral("2.000"));
        QCOMPARE(spy.count(), 1);
    }

    void blinkSkipsSoloAndMuted_data()
    {
        QTest::addColumn<bool>("phase");
        QTest::newRow("on") << true;
        QTest::newRow("off") << false;
    }
    void blinkSkipsSoloAndMuted()
    {
        QFETCH(bool, phase);
        // Row 4 is muted and row 2 gets the solo below, so a blink has to pass over both, each for
        // its own reason. The other four rows show the icon of the current step.
        setOutput(4, "", true, false, 0);
        DelayGroup group(6);
        group.showOutputs(handed, 6);
        group.setSoloChannels(1 << 2);
        group.onSoloBlink(phase);
        const QString shown = phase ? QStringLiteral(":/images/delay_mute_motion_state.png")
                                    : QStringLiteral(":/images/delay_mute_motion_empty.png");
        for (int ch : {0, 1, 3, 5})
            QCOMPARE(group.row(ch)->muteImage(), shown);
        QCOMPARE(group.row(2)->muteImage(), QStringLiteral(":/images/delay_mute_normal.png"));
        QCOMPARE(group.row(4)->muteImage(), QStringLiteral(":/images/delay_mute_checked.png"));
        group.onSoloBlink(!phase);
        QVERIFY(group.row(0)->muteImage() != shown);

        // With no solo a step changes nothing; the icon stays as the last step left it until the
        // row is set again.
        group.onSoloBlink(phase);
        group.setSoloChannels(0);
        group.onSoloBlink(!phase);
        QCOMPARE(group.row(0)->muteImage(), shown);
        // Setting the row's mute again replaces the icon left by the last blink step with the
        // plain one.
        group.row(0)->setMute(-1);
        QCOMPARE(group.row(0)->muteImage(), QStringLiteral(":/images/delay_mute_normal.png"));
    }

    void panelGroups()
    {
        CCTimePanel panel(16);
        // Words 0 to 7 are the eight groups. Bit 9 in word 2 puts row 9 into group 3, and bit 15
        // in word 7 puts row 15 into group 8. Row 1 has bits in words 8 and 15 alone, which are
        // past the groups, so it is in none.
        int masks[16] = {0b101, 0, 1 << 9, 0, 0, 0, 0, 1 << 15, 7, 0, 0, 0, 0, 0, 0, 0x7FFF};
        panel.setDelayGroups(masks);
        DelayGroup* g = panel.groupEditor();
        QCOMPARE(g->row(0)->checkedGroup(), 1);
        QCOMPARE(g->row(2)->checkedGroup(), 1);
        QCOMPARE(g->row(1)->checkedGroup(), 0);
        QCOMPARE(g->row(9)->checkedGroup(), 3);
        QCOMPARE(g->row(15)->checkedGroup(), 8);
        int back[16] = {};
        panel.delayGroups(back);
        // All 16 words are compared, so the ones past the eight groups have to come back exactly
        // as they were given.
        QCOMPARE(QByteArray(reinterpret_cast<char*>(back), sizeof back),
            QByteArray(reinterpret_cast<char*>(masks), sizeof masks));
    }

    void panelSolo()
    {
        CCTimePanel panel(8);
        panel.groupEditor()->row(1)->setMute(1);
        const QString blinkOn = QStringLiteral(":/images/delay_mute_motion_state.png");
        panel.setSoloChannels(0);
        panel.onSoloFlash(true);
        QVERIFY(panel.groupEditor()->row(0)->muteImage() != blinkOn);
        QVERIFY(!panel.groupEditor()->row(1)->soloButton()->isChecked());
        // Taking the solo also lifts the mute that row 1 was given above, so a solo channel is not
        // shown as muted.
        panel.setSoloChannels(0b10);
        QVERIFY(panel.groupEditor()->row(1)->soloButton()->isChecked());
        QVERIFY(!panel.groupEditor()->row(1)->muteButton()->isChecked());
        // The window's blink reaches the rows the solo leaves out.
        panel.onSoloFlash(true);
        QCOMPARE(panel.groupEditor()->row(0)->muteImage(), blinkOn);
        QVERIFY(panel.groupEditor()->row(1)->muteImage() != blinkOn);
        // A solo the window ends shows on every row.
        panel.setSoloChannels(0);
        QVERIFY(!panel.groupEditor()->row(1)->soloButton()->isChecked());
    }

    // The blink leaves out the rows shown muted, as the window handed the mutes over, whatever the
    // live record holds.
    void soloBlinkFollowsTheMutesShown()
    {
        CCTimePanel panel(4);
        const QString blinkOn = QStringLiteral(":/images/delay_mute_motion_state.png");
        // Channel 2 is muted in the live record alone and channel 1 through the panel alone. The
        // blink has to leave out row 1 and still reach row 2.
        LivePresetImage.out[2].muteVolume = kWordFlag;
        panel.onMuteSync(1, true);
        panel.setSoloChannels(0b1);
        panel.onSoloFlash(true);
        QVERIFY(panel.groupEditor()->row(1)->muteImage() != blinkOn);
        QCOMPARE(panel.groupEditor()->row(2)->muteImage(), blinkOn);
        QCOMPARE(panel.groupEditor()->row(3)->muteImage(), blinkOn);
    }

    // Both parts of the popup show the outputs handed to it, the live record aside.
    void panelShowsTheOutputsHanded()
    {
        setOutput(0, "Front L", false, true, 96);
        setOutput(1, "FL Mid", true, false, 0);
        setOutput(5, "Sub", false, false, 1000);
        writeNameField(LivePresetImage.out[0].name, sizeof LivePresetImage.out[0].name, QByteArray("Record"));
        CCTimePanel panel(6);
        panel.showOutputs(handed, kMaxOutputs);
        panel.setDelayUnit(0);
        const QStringList names {QStringLiteral("Front L"), QStringLiteral("FL Mid"), QStringLiteral("CH3"),
            QStringLiteral("CH4"), QStringLiteral("CH5"), QStringLiteral("Sub")};
        for (int ch = 0; ch < 6; ++ch) {
            // The two parts treat an output without a name differently: the calculator leaves its
            // label empty, while the editor's row falls back to CH and its number.
            const QString calcName = ch == 0 || ch == 1 || ch == 5 ? names[ch] : QString();
            QCOMPARE(panel.calculator()->channelLabel(ch)->text(), calcName);
            QCOMPARE(panel.groupEditor()->row(ch)->nameLabel()->text(), names[ch]);
        }
        QVERIFY(panel.groupEditor()->row(1)->muteButton()->isChecked());
        QVERIFY(panel.groupEditor()->row(0)->phaseButton()->isChecked());
        QCOMPARE(panel.groupEditor()->row(0)->valueEdit()->text(), QStringLiteral("2.000"));
        QCOMPARE(panel.groupEditor()->row(5)->delay(), 1000);
    }

    void panelSync()
    {
        CCTimePanel panel(16);
        QSignalSpy mute(&panel, &CCTimePanel::muteChange);
        // 20, -1 and 16 name no row of this panel and have to be ignored, 16 being the first index
        // past the end.
        panel.onMuteSync(20, true);
        panel.onMuteSync(-1, true);
        panel.onDelaySyncFromEnv(16, 5);
        panel.onMuteSync(3, true);
        QVERIFY(panel.groupEditor()->row(3)->muteButton()->isChecked());
        // init has cleared the live record, so a 0 here shows that the synced mute was displayed
        // and not stored.
        QCOMPARE(uint16_t(LivePresetImage.out[3].muteVolume), uint16_t(0));
        panel.onDelaySyncFromEnv(3, 5000);
        QCOMPARE(panel.groupEditor()->row(3)->delay(), 1000);
        // A mute passed in from outside is not reported back, which would send the caller its own
        // change.
        QCOMPARE(mute.count(), 0);
    }

    void panelPassesCalculationFirst()
    {
        CCTimePanel panel(6);
        // One call sets the unit in both parts, so the distance typed below is read as
        // centimetres.
        panel.setDelayUnit(1);
        QCOMPARE(panel.calculator()->unit(), 1);
        QCOMPARE(panel.groupEditor()->checkedUnit(), 1);
        panel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        typeInto(panel.calculator()->entry(0), QStringLiteral("100"));
        int rowDelayWhenReported = -1;
        QList<int> reported;
        // The slot reads row 1 while the signal is still being delivered. The panel reports the
        // results before it fills its rows, so a receiver can still find the old delays there: 0
        // inside the slot, 142 once the click has returned. With the order turned round, the slot
        // would already see 142.
        connect(&panel, &CCTimePanel::delayResults, this,
            [&](int u, int d0, int d1, int d2, int d3, int d4, int d5, int, int, int, int, int, int, int, int, int,
                int) {
                rowDelayWhenReported = panel.groupEditor()->row(1)->delay();
                reported = {u, d0, d1, d2, d3, d4, d5};
            });
        QTest::mouseClick(panel.calculator()->calculateButton(), Qt::LeftButton);
        // Channel 0 is the farthest at 142 samples and gets 0; the others stand at distance 0 and
        // get the full 142.
        QCOMPARE(reported, (QList<int> {1, 0, 142, 142, 142, 142, 142}));
        QCOMPARE(rowDelayWhenReported, 0);
        QCOMPARE(panel.groupEditor()->row(1)->delay(), 142);
        // Larger than the 800 x 600 test screen: the popup scrolls over its whole size.
        QCOMPARE(panel.contentSize(), QSize(1038, 655));
    }
};

DSP_TEST(TestDelay);
#include "tst_delay.moc"

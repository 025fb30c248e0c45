/*
 * Checks the rules the controls share for delay units, typed numbers, step direction and source
 * name order by calling the functions directly, without showing a widget. Table tests come in
 * pairs: Qt Test runs the slot ending in _data first, then calls its partner once per row, where
 * QFETCH reads the columns by name and type. A row holds both the input and the expected result,
 * so a new case usually needs only a new row.
 */
#include "controls/DelayUnits.h"
#include "controls/NumericEntry.h"
#include "controls/SourceNameLists.h"
#include "tests/support/TestRegistry.h"
#include "tests/support/WidgetTestSupport.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QtTest>

// Pure conversions and sorting shared by the controls.
class TestDelayUnits : public QObject
{
    Q_OBJECT
private slots:
    // The rows use unit 0 for ms, 1 for cm and 2 for inches, at 48 samples and 34 cm per
    // millisecond. 100 cm is 100 / 34 * 48 = 141.18 samples and must become 142, so rounding to
    // the nearest count would fail. Shown again, 142 / 48 * 34 gives 100.583 cm.
    void textToSamples_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("unit");
        QTest::addColumn<int>("samples");
        QTest::addColumn<QString>("shown");
        QTest::newRow("100 cm") << 100.0 << 1 << 142 << "100.583";
        QTest::newRow("708.4 cm clamps") << 708.4 << 1 << 1000 << "708.333";
        QTest::newRow("-5 cm") << -5.0 << 1 << 0 << "0.000";
        QTest::newRow("10 inch") << 10.0 << 2 << 36 << "10.039";
        QTest::newRow("1 ms") << 1.0 << 0 << 48 << "1.000";
        // 2.979 ms is 142.992 samples, so cutting off the fraction would lose one.
        QTest::newRow("shown ms reads back") << 2.979 << 0 << 143 << "2.979";
        QTest::newRow("0.5 ms") << 0.5 << 0 << 24 << "0.500";
        // 1e300 fits no int, so the limit must apply before the value becomes a whole number.
        QTest::newRow("huge ms clamps, no overflow") << 1e300 << 0 << 1000 << "20.833";
        QTest::newRow("huge negative inch") << -1e300 << 2 << 0 << "0.000";
    }
    void textToSamples()
    {
        QFETCH(double, value);
        QFETCH(int, unit);
        QFETCH(int, samples);
        QFETCH(QString, shown);
        // Starts outside the valid range, so a call that returns true without storing a count
        // fails the comparison.
        int n = -1;
        QVERIFY(DelayUnits::valueToSamples(value, unit, &n));
        QCOMPARE(n, samples);
        QCOMPARE(DelayUnits::samplesToText(n, unit), shown);
    }

    // Every count shown in every unit reads back as the same count.
    void shownValuesReadBack()
    {
        for (int unit = 0; unit <= 2; ++unit) {
            for (int n = 0; n <= DelayUnits::kMaxSamples; ++n) {
                double v = 0;
                QVERIFY(NumericEntry::parseNumber(DelayUnits::samplesToText(n, unit), &v));
                int back = -1;
                QVERIFY(DelayUnits::valueToSamples(v, unit, &back));
                QCOMPARE(back, n);
            }
        }
    }

    // A unit outside 0 to 2 must report failure and leave the caller's count alone, which the
    // preset 7 shows. The text for such a unit is empty.
    void unknownUnit()
    {
        int n = 7;
        QVERIFY(!DelayUnits::valueToSamples(1.0, 3, &n));
        QCOMPARE(n, 7);
        QVERIFY(DelayUnits::samplesToText(10, -1).isEmpty());
    }

    // Only a point separates decimals. A comma fails the whole text instead of being dropped, so
    // "1,000" becomes neither 1 nor 1000. "inf" and "nan" need their own rejection, because Qt's
    // own number parsing accepts them.
    void parseNumber_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<double>("value");
        QTest::newRow("point") << "12.5" << true << 12.5;
        QTest::newRow("blanks") << " -3 " << true << -3.0;
        QTest::newRow("comma is no point") << "12,5" << false << 0.0;
        QTest::newRow("group separator") << "1,000" << false << 0.0;
        QTest::newRow("letters") << "abc" << false << 0.0;
        QTest::newRow("empty") << "" << false << 0.0;
        QTest::newRow("inf") << "inf" << false << 0.0;
        QTest::newRow("nan") << "nan" << false << 0.0;
    }
    void parseNumber()
    {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QFETCH(double, value);
        double v = 0;
        QCOMPARE(NumericEntry::parseNumber(text, &v), ok);
        if (ok)
            QCOMPARE(v, value);
    }

    void stepOf_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("detail");
        QTest::addColumn<int>("step");
        // These values index the events array in stepOf(), so their order must match it.
        const int wheel = 0, key = 1, other = 2;
        QTest::newRow("wheel away") << wheel << 120 << 1;
        QTest::newRow("wheel toward") << wheel << -120 << -1;
        QTest::newRow("wheel sideways only") << wheel << 0 << -1;
        QTest::newRow("up") << key << int(Qt::Key_Up) << 1;
        QTest::newRow("down") << key << int(Qt::Key_Down) << -1;
        QTest::newRow("left") << key << int(Qt::Key_Left) << 0;
        QTest::newRow("comma") << key << int(Qt::Key_Comma) << 0;
        QTest::newRow("mouse press") << other << 0 << 0;
    }
    void stepOf()
    {
        QFETCH(int, kind);
        QFETCH(int, detail);
        QFETCH(int, step);
        // A detail of 0 moves the 120 to the horizontal axis, which gives a real wheel event
        // without vertical travel. The table expects -1 for it, the same as for a turn toward the
        // user.
        QWheelEvent wheel(QPointF(1, 1), QPointF(1, 1), QPoint(), QPoint(detail == 0 ? 120 : 0, detail), Qt::NoButton,
            Qt::NoModifier, Qt::NoScrollPhase, false);
        QKeyEvent key(QEvent::KeyPress, detail, Qt::NoModifier);
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(1, 1), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        const QEvent* events[] = {&wheel, &key, &press};
        QCOMPARE(NumericEntry::stepOf(events[kind]), step);
    }

    // A whole element "左" or "右", or L or R in either case, turns off sorting by number. With the
    // Chinese sides, each "左" moves to the front and the rest keep their order; with the Latin
    // ones the list sorts as text, so "10" precedes "2". Otherwise numbers sort by value, with
    // other names ahead of them in their given order.
    void sortSourceNames_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QStringList>("sorted");
        QTest::newRow("chinese sides") << QStringList {"右", "左"} << QStringList {"左", "右"};
        QTest::newRow("left first, rest in order")
            << QStringList {"3", "右", "1", "左", "左"} << QStringList {"左", "左", "3", "右", "1"};
        QTest::newRow("only right") << QStringList {"2", "右", "1"} << QStringList {"2", "右", "1"};
        QTest::newRow("latin sides, lower case") << QStringList {"R", "l"} << QStringList {"l", "R"};
        QTest::newRow("latin by text") << QStringList {"R", "2", "L", "10"} << QStringList {"10", "2", "L", "R"};
        QTest::newRow("numbers") << QStringList {"10", "9", "x"} << QStringList {"x", "9", "10"};
        QTest::newRow("equal keys keep order") << QStringList {"b", "2", "a"} << QStringList {"b", "a", "2"};
        QTest::newRow("whole elements only") << QStringList {"左1", "2", "1"} << QStringList {"左1", "1", "2"};
        QTest::newRow("empty") << QStringList {} << QStringList {};
    }
    void sortSourceNames()
    {
        QFETCH(QStringList, names);
        QFETCH(QStringList, sorted);
        // The leading :: is needed because the test slot of the same name hides the global
        // function.
        QCOMPARE(::sortSourceNames(names), sorted);
    }
};

DSP_TEST(TestDelayUnits);
#include "tst_delayunits.moc"

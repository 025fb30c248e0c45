/*
 * Checks a level in dB as text: a number to text, typed text back to a number, and one step up or
 * down from the text a field shows. Each _data slot feeds the slot of the same name one row at a
 * time.
 */
#include "controls/LevelEntry.h"
#include "tests/support/TestRegistry.h"

#include <QtTest>

// The level field's rules that the output and input strips share.
class TestLevelEntry : public QObject
{
    Q_OBJECT
private slots:
    void textOfLevel()
    {
        QCOMPARE(LevelEntry::text(-60.0, QStringLiteral("OFF")), QStringLiteral("OFF"));
        QCOMPARE(LevelEntry::text(-75.0, QStringLiteral("AUS")), QStringLiteral("AUS"));
        QCOMPARE(LevelEntry::text(-12.34, QStringLiteral("OFF")), QStringLiteral("-12.3dB"));
        QCOMPARE(LevelEntry::text(0.0, QStringLiteral("OFF")), QStringLiteral("0.0dB"));
    }

    void parseTyped_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<double>("dB");
        QTest::newRow("with unit") << "-6.5dB" << true << -6.5;
        QTest::newRow("bare") << " -20 " << true << -20.0;
        QTest::newRow("letters") << "abc" << false << 0.0;
        QTest::newRow("off text") << "OFF" << false << 0.0;
        QTest::newRow("not finite") << "inf" << false << 0.0;
    }
    void parseTyped()
    {
        QFETCH(QString, typed);
        QFETCH(bool, ok);
        QFETCH(double, dB);
        double v = 0.0;
        QCOMPARE(LevelEntry::parse(typed, &v), ok);
        // A refused text is judged by the return value alone, so the 0.0 in the failing rows is
        // filler.
        if (ok)
            QCOMPARE(v, dB);
    }

    void stepShown_data()
    {
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("up");
        QTest::addColumn<bool>("changed");
        QTest::addColumn<double>("dB");
        QTest::newRow("up a tenth") << "-20.0dB" << true << true << -19.9;
        QTest::newRow("down a tenth") << "-20.0dB" << false << true << -20.1;
        // A step held at a limit still returns true; only OFF stepped down and unreadable text
        // return false.
        QTest::newRow("top stays") << "0.0dB" << true << true << 0.0;
        QTest::newRow("bottom clamps") << "-60.0dB" << false << true << -60.0;
        QTest::newRow("off steps up") << "OFF" << true << true << -59.9;
        QTest::newRow("translated off steps up") << "AUS" << true << true << -59.9;
        QTest::newRow("off stays down") << "OFF" << false << false << 0.0;
        // -6.04 is first rounded to -6.0, then raised by 0.1 to -5.9.
        QTest::newRow("off-grid rounds") << "-6.04" << true << true << -5.9;
        QTest::newRow("garbage") << "x" << true << false << 0.0;
    }
    void stepShown()
    {
        QFETCH(QString, shown);
        QFETCH(bool, up);
        QFETCH(bool, changed);
        QFETCH(double, dB);
        double v = 0.0;
        // The off text passed is AUS, yet the OFF rows must be understood too.
        QCOMPARE(LevelEntry::step(shown, up, QStringLiteral("AUS"), &v), changed);
        // Tenths have no exact binary form, hence the tolerance.
        if (changed)
            QVERIFY2(qAbs(v - dB) < 1e-9, qPrintable(QString::number(v)));
    }
};

DSP_TEST(TestLevelEntry);
#include "tst_levelentry.moc"

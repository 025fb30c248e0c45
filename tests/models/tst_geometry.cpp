// The pair geometry a profile describes, and the bridges word written back with only the
// bridgeable pairs' bits changed.

#include "ModelsTestSupport.h"
#include "models/common/ModelChnPanels.h"
#include "models/common/TiedChannels.h"

#include <QtTest>

// Works on plain values without showing a widget: a ModelProfile filled by hand or left at its
// defaults, and bridge words passed as integers. Each _data() function supplies the rows for the
// test it is named after, and Qt Test runs that test once per row.
class TestGeometry : public QObject
{
    Q_OBJECT
private slots:
    void paintedColumns_data()
    {
        QTest::addColumn<int>("pairs");
        QTest::addColumn<QVector<int>>("units");
        QTest::addColumn<int>("width");
        QTest::addColumn<QVector<int>>("xs");
        QTest::addColumn<QVector<int>>("widths");
        // The unit is rounded down before it is multiplied: 1280 / 3 gives 426, so the third
        // column starts at 852, not at 853 as 2 * 1280 / 3 would give. The 2 pixels left over stay
        // at the right edge.
        QTest::newRow("three thirds") << 3 << QVector<int> {1, 1, 1} << 1280 << QVector<int> {0, 426, 852}
                                      << QVector<int> {426, 426, 426};
        QTest::newRow("one unit a pair when empty")
            << 3 << QVector<int> {} << 1000 << QVector<int> {0, 333, 666} << QVector<int> {333, 333, 333};
        // The units add up to 9, so one unit is 1800 / 9 = 200 pixels: a pair of 2 units gets 400
        // and the last pair, with 1 unit, gets 200.
        QTest::newRow("units 2,2,2,2,1 of ninths")
            << 5 << QVector<int> {2, 2, 2, 2, 1} << 1800 << QVector<int> {0, 400, 800, 1200, 1600}
            << QVector<int> {400, 400, 400, 400, 200};
        QTest::newRow("quarters") << 4 << QVector<int> {1, 1, 1, 1} << 1283 << QVector<int> {0, 320, 640, 960}
                                  << QVector<int> {320, 320, 320, 320};
    }
    void paintedColumns()
    {
        QFETCH(int, pairs);
        QFETCH(QVector<int>, units);
        QFETCH(int, width);
        QFETCH(QVector<int>, xs);
        QFETCH(QVector<int>, widths);
        ModelProfile p;
        p.outputs = 2 * pairs;
        p.pairGeometry = PairGeometry::PaintedColumns;
        p.pairWidthUnits = units;
        p.pairBottomMargin = 5;
        const QVector<QRect> r = ModelAllChnPanel::pairColumns(p, width, 400);
        QCOMPARE(r.size(), pairs);
        for (int k = 0; k < pairs; ++k) {
            QCOMPARE(r[k].x(), xs[k]);
            QCOMPARE(r[k].width(), widths[k]);
            // The full height of 400 less the bottom margin of 5.
            QCOMPARE(r[k].height(), 395);
        }
    }

    // In the word, pair k counted from 0 owns bits 2k and 2k + 1, while flags and bridgeable have
    // one bit a pair. With bridgeable 0x7, flag 0x1 sets bits 0 and 1, and 0xC0, the fourth pair's
    // bits, is carried over: 0x00C3.
    void bridgesWordKeepsTheOtherPairs_data()
    {
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("flags");
        QTest::addColumn<int>("bridgeable");
        QTest::addColumn<int>("word");
        QTest::newRow("pair 4 bits stay") << 0x00C0 << 0x1 << 0x7 << 0x00C3;
        QTest::newRow("a bridgeable pair released") << 0x00F3 << 0x0 << 0x7 << 0x00C0;
        QTest::newRow("a half-set bit of a fixed pair stays") << 0x0040 << 0x4 << 0x7 << 0x0070;
        QTest::newRow("flags of a fixed pair set nothing") << 0x0000 << 0x8 << 0x7 << 0x0000;
    }
    void bridgesWordKeepsTheOtherPairs()
    {
        QFETCH(int, stored);
        QFETCH(int, flags);
        QFETCH(int, bridgeable);
        QFETCH(int, word);
        QCOMPARE(int(TiedChannels::withBridgeFlags(uint16_t(stored), flags, uint32_t(bridgeable))), word);
    }

    // A profile that sets none of these fields relies on these values; className() then returns
    // the name it was given.
    void delayLimitsDefaultToTheWidestStrip()
    {
        const ModelProfile p;
        QCOMPARE(p.maxDelaySamples, 1000);
        QCOMPARE(p.maxDelayShift, 1000);
        QCOMPARE(p.bridgeButtonSize, QSize(70, 20));
        QVERIFY(p.pairWidthUnits.isEmpty());
        QVERIFY(!p.pairRowFixedWidth);
        QCOMPARE(p.pairRowWidth, 0);
        QCOMPARE(p.className("Window"), QStringLiteral("Window"));
    }
};

MODELS_TEST(TestGeometry);
#include "tst_geometry.moc"

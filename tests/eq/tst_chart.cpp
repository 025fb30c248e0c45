#include "EqTestMain.h"
#include "device/DeviceTables.h"
#include "eq/CCSPlineChart.h"
#include "eq/ResponseMaths.h"

#include <QtTest>
#include <cmath>

namespace {
ushort linkWord(int i)
{
    return LivePresetImage.header.linkGroups[i];
} // the record is packed
} // namespace

class TestChart : public QObject
{
    Q_OBJECT
private slots:
    void sweepHas481LogPoints()
    {
        const QVector<double>& f = curveSweepFrequencies();
        QCOMPARE(f.size(), 481);
        QCOMPARE(f.first(), 20.0);
        QCOMPARE(f[59], 49.5);
        QCOMPARE(f[60], 50.0);
        QCOMPARE(f.last(), 20000.0);
        for (int i = 1; i < f.size(); ++i)
            QVERIFY(f[i] > f[i - 1]);
        CCSPlineChart chart;
        chart.resize(900, 300);
        chart.rebuildAll(); // a hidden widget gets its resize event only when shown
        const QPainterPath& path = chart.curve(0);
        QCOMPARE(path.elementCount(), 481);
        QCOMPARE(path.elementAt(0).x, 0.0);
        QCOMPARE(path.elementAt(480).x, 900.0);
        QCOMPARE(path.elementAt(240).y, 150.0); // flat: the middle line
    }

    // The fast magnitude equals the product of the band and filter responses.
    void channelResponseMatchesResponseMaths()
    {
        EqBandParam bands[31];
        for (int i = 0; i < 31; ++i)
            bands[i] = {i % 6, IsoBandFreqs[i], 0.5 + i * 0.3, -12.0 + i * 0.8, i % 7 == 3};
        const PassFilterParam hp {1, 80, 4}, lp {2, 6000, 6};
        const QVector<double>& f = curveSweepFrequencies();
        QVector<double> fast(f.size());
        channelResponseDb(bands, 31, &hp, &lp, f, fast.data());
        for (int k = 0; k < f.size(); ++k) {
            Response h
                = highpassResponse(f[k], hp.freq, hp.type, hp.oct) * lowpassResponse(f[k], lp.freq, lp.type, lp.oct);
            for (const EqBandParam& b : bands) {
                if (!b.bypass)
                    h *= bandResponse(f[k], b.kind, b.freq, b.gain, b.q);
            }
            QVERIFY2(std::fabs(fast[k] - plotDb(h)) < 1e-9, qPrintable(QString::number(f[k])));
        }
        // A band with q = 0 gives a drawable floor, not NaN.
        bands[0] = {Peaking, 20, 0.0, 6.0, false};
        channelResponseDb(bands, 1, nullptr, nullptr, f, fast.data());
        QCOMPARE(fast[0], kPlotDbFloor);
    }

    void xToFreqSnaps_data()
    {
        QTest::addColumn<bool>("input");
        QTest::addColumn<double>("freq");
        QTest::addColumn<double>("expected");
        QTest::newRow("left edge") << false << 20.0 << 20.0;
        QTest::newRow("right edge") << false << 20000.0 << 20000.0;
        QTest::newRow("1005 snaps") << false << 1005.0 << 1000.0;
        QTest::newRow("1011 stays") << false << 1011.0 << 1011.0;
        QTest::newRow("31.8 snaps to 32") << false << 31.8 << 32.0;
        QTest::newRow("input 1005 stays") << true << 1005.0 << 1005.0;
        QTest::newRow("input 1255 snaps") << true << 1255.0 << 1250.0;
        QTest::newRow("input 79.5 snaps") << true << 79.5 << 80.0;
    }
    void xToFreqSnaps()
    {
        QFETCH(bool, input);
        QFETCH(double, freq);
        QFETCH(double, expected);
        std::unique_ptr<CCSPlineChartBase> chart;
        if (input)
            chart.reset(new CCSPlineChart_input10(4));
        else
            chart.reset(new CCSPlineChart);
        chart->resize(1200, 300);
        const double x = chart->freqToX(freq);
        QVERIFY(std::fabs(chart->xToFreq(x) - expected) < 1e-6 * expected);
    }

    void bridgeMirrorsPartner()
    {
        CCSPlineChart chart;
        chart.resize(600, 200);
        chart.onEqChange(0, 4, LowShelf, 50, 1.0, 6.0, false);
        chart.onChannelChange(4); // channel 3 current
        const int built = chart.buildCount(1);
        chart.onBridgeSlot(1, true);
        QCOMPARE(chart.bands(1)[4].kind, int(LowShelf));
        QCOMPARE(chart.buildCount(1), built + 1);
        chart.onChannelChange(1);
        chart.onEqChange(0, 7, Notch, 100, 4.32, 0.0, false);
        QCOMPARE(chart.bands(1)[7].kind, int(Notch));
        // A partner of another pair, never the current channel's.
        chart.onBridgeSlot(4, true);
        chart.onHighpassChange(5, 0, 120, 2);
        QCOMPARE(chart.highpass(4).freq, 120);
        QCOMPARE(chart.highpass(1).freq, 20);
        chart.onBridgeSlot(1, false);
        chart.onEqDragFreqAndGain(2, 44.9, 3.0);
        QCOMPARE(chart.bands(0)[2].freq, 44);
        QCOMPARE(chart.bands(1)[2].freq, 32);
    }

    void linkGroupsMirrorMembers()
    {
        LivePresetImage.header.linkGroups[0] = 0;
        CCSPlineChart chart;
        chart.onLinkGroupChange(-1, 0, 0, 0b10101, 0, 0, 0, 0, 0);
        QCOMPARE(linkWord(2), ushort(0b10101));
        chart.onChannelChange(3); // channel 2, a member
        chart.onQValDrag(10, 2.5);
        QCOMPARE(chart.bands(0)[10].q, 2.5);
        QCOMPARE(chart.bands(4)[10].q, 2.5);
        QCOMPARE(chart.bands(1)[10].q, kDefaultQ);
        chart.onLowpassChange(2, 0, 9000, 3);
        QCOMPARE(chart.lowpass(4).freq, 9000);
        // A new chart leaves the record's link words as they are.
        CCSPlineChart another;
        QCOMPARE(linkWord(2), ushort(0b10101));
        LivePresetImage.header.linkGroups[2] = 0;
    }

    void otherChannelDrawnAtLastBand()
    {
        CCSPlineChart chart;
        const int before = chart.buildCount(5);
        chart.onEqChange(5, 29, 0, 16000, 2.0, 6.0, false);
        QCOMPARE(chart.buildCount(5), before);
        chart.onEqChange(5, 30, 0, 20000, 2.0, 6.0, false);
        QCOMPARE(chart.buildCount(5), before + 1);
        QCOMPARE(chart.bands(5)[29].gain, 6.0);
        // Same values for the current channel rebuild nothing.
        const int current = chart.buildCount(0);
        chart.onEqChange(0, 3, 0, 40, kDefaultQ, 0.0, false);
        QCOMPARE(chart.buildCount(0), current);
    }

    void resetAndInputChart()
    {
        CCSPlineChart_input10 chart(6);
        QCOMPARE(chart.channelCount(), 6);
        chart.onEqChange(0, 3, HighShelf, 400, 1.0, 4.0, false);
        chart.onHighpassChange(0, 0, 200, 8); // kept, not drawn
        chart.resize(500, 200);
        QCOMPARE(chart.highpass(0).freq, 200);
        chart.onEqReset(1);
        QCOMPARE(chart.bands(0)[3].freq, 315);
        QCOMPARE(chart.bands(0)[3].kind, 0);
        char g[10] = {1, 0, 1, 0, 0, 0, 0, 0, 0, 1};
        chart.onAllEqGain(2, g);
        QVERIFY(chart.bands(2)[0].bypass);
        QVERIFY(!chart.bands(2)[1].bypass);
        QVERIFY(chart.bands(2)[9].bypass);
    }
};

EQ_TEST(TestChart)
#include "tst_chart.moc"

#include "EqTestMain.h"
#include "device/DeviceTables.h"
#include "eq/CCSPlineChart.h"
#include "eq/ResponseMaths.h"

#include <QtTest>
#include <cmath>
#include <cstring>
#include <functional>

namespace {
// The followers setTies takes when the given sets each keep one tuning.
QVector<quint32> tiedSets(int channels, const QVector<quint32>& sets)
{
    QVector<quint32> followers(channels, 0);
    for (quint32 set : sets) {
        for (int c = 0; c < channels; ++c) {
            if ((set >> c) & 1)
                followers[c] = set & ~(1u << c);
        }
    }
    return followers;
}

bool sameBands(const CCSPlineChartBase& chart, int a, int b)
{
    for (int i = 0; i < chart.bandCount(); ++i) {
        const EqBandParam& x = chart.bands(a)[i];
        const EqBandParam& y = chart.bands(b)[i];
        if (x.kind != y.kind || x.freq != y.freq || x.q != y.q || x.gain != y.gain || x.bypass != y.bypass)
            return false;
    }
    return chart.highpass(a).freq == chart.highpass(b).freq && chart.lowpass(a).freq == chart.lowpass(b).freq;
}

bool samePoints(const QPainterPath& a, const QPainterPath& b)
{
    if (a.elementCount() != b.elementCount())
        return false;
    for (int i = 0; i < a.elementCount(); ++i) {
        if (a.elementAt(i).x != b.elementAt(i).x || a.elementAt(i).y != b.elementAt(i).y)
            return false;
    }
    return true;
}

int totalBuilds(const CCSPlineChartBase& chart)
{
    int n = 0;
    for (int c = 0; c < chart.channelCount(); ++c)
        n += chart.buildCount(c);
    return n;
}

class SixteenChannelChart : public CCSPlineChartBase
{
public:
    SixteenChannelChart()
        : CCSPlineChartBase(config(), "SixteenChannelChart", nullptr)
    { }
    static CurveEditorConfig config()
    {
        CurveEditorConfig cfg;
        cfg.channels = 16;
        for (int k = 0; k < 8; ++k)
            cfg.bridgePairs.push_back({2 * k, 2 * k + 1});
        cfg.linkWords = 16;
        return cfg;
    }
};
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

    // The curve of a band's moves, built from the response of the other bands kept meanwhile, is
    // the curve built whole: through moves of one band, of another, a bypass, a filter, a second
    // band at once and an invalid Q.
    void aMovingBandGivesTheWholeCurve()
    {
        CCSPlineChart moved, whole;
        for (CCSPlineChart* c : {&moved, &whole}) {
            c->resize(900, 300);
            c->onChnActiveChange(0b11);
            for (int i = 0; i < 31; ++i)
                c->onEqChange(0, i, i % 6, IsoBandFreqs[i], 0.5 + i * 0.3, -9.0 + (i % 5) * 3.0, i % 7 == 3);
        }
        using Step = std::function<void(CCSPlineChart&)>;
        const QVector<QPair<const char*, Step>> steps = {
            {"band 10 up", [](CCSPlineChart& c) { c.onEqChange(0, 10, Peaking, 200, 2.0, 4.0, false); }},
            {"band 10 further", [](CCSPlineChart& c) { c.onEqChange(0, 10, Peaking, 210, 2.0, 7.5, false); }},
            {"band 10 dragged", [](CCSPlineChart& c) { c.onEqDragFreqAndGain(10, 330, -6.0); }},
            {"band 4", [](CCSPlineChart& c) { c.onEqChange(0, 4, LowShelf, 50, 0.7, 5.0, false); }},
            {"band 4 bypassed", [](CCSPlineChart& c) { c.onEqChange(0, 4, LowShelf, 50, 0.7, 5.0, true); }},
            {"band 4 again", [](CCSPlineChart& c) { c.onEqChange(0, 4, LowShelf, 50, 0.7, 2.0, false); }},
            {"a high-pass", [](CCSPlineChart& c) { c.onHighpassChange(0, 1, 90, 4); }},
            {"band 4 after it", [](CCSPlineChart& c) { c.onEqChange(0, 4, LowShelf, 55, 0.7, 2.0, false); }},
            {"a Q of zero", [](CCSPlineChart& c) { c.onQValDrag(4, 0.0); }},
            {"band 4 back", [](CCSPlineChart& c) { c.onQValDrag(4, 1.5); }},
            {"two bands",
                [](CCSPlineChart& c) {
                    EqBandParam table[31];
                    std::copy(c.bands(0), c.bands(0) + 31, table);
                    table[20].gain = -4.0;
                    table[4].gain = 8.0;
                    c.onEqChAllFromUsb(0, table);
                }},
        };
        double other = 1.0;
        for (const auto& step : steps) {
            step.second(moved);
            step.second(whole);
            // Another channel's build in between: the whole chart keeps nothing of channel 0's.
            other = -other;
            whole.onEqChange(1, 0, Peaking, 20, 1.0, other, false);
            whole.buildCurve(0);
            QVERIFY2(samePoints(moved.curve(0), whole.curve(0)), step.first);
        }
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
        chart.onChnActiveChange(0b10); // channel 1 shown: its curve is drawn at once
        chart.onEqChange(0, 4, LowShelf, 50, 1.0, 6.0, false);
        chart.onChannelChange(4); // channel 3 current
        const int built = chart.buildCount(1);
        chart.onBridgeSlot(1, true);
        QCOMPARE(chart.bands(1)[4].kind, int(LowShelf));
        // Drawn at once, with the curve of the half it copies.
        QCOMPARE(chart.buildCount(1), built);
        QVERIFY(!chart.curveStale(1));
        QVERIFY(samePoints(chart.curve(1), chart.curve(0)));
        QVERIFY(!samePoints(chart.curve(1), chart.curve(2)));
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

    // The host's sets, however its links and bridges chain, are followed whole: an edit of any member
    // reaches every other member and no one else, and none of the chart's slots reads or writes the
    // record.
    void tiedSetsFollowedWhole_data()
    {
        QTest::addColumn<QVector<quint32>>("sets");
        QTest::addColumn<int>("edited");
        // Link words {0, 2} and {3, 5} chained by bridge 2/3; a second set from a bridge alone.
        QTest::newRow("link, bridge, link") << QVector<quint32> {0b101101, 0b11000000} << 0;
        QTest::newRow("the chain's far end") << QVector<quint32> {0b101101, 0b11000000} << 5;
        QTest::newRow("the bridged half") << QVector<quint32> {0b101101, 0b11000000} << 3;
        QTest::newRow("a bridge alone") << QVector<quint32> {0b101101, 0b11000000} << 7;
        // Every output of a sixteen-output model in one set, as all linked.
        QTest::newRow("all sixteen") << QVector<quint32> {0xFFFF} << 11;
        QTest::newRow("untied channel") << QVector<quint32> {0b1110} << 0;
    }
    void tiedSetsFollowedWhole()
    {
        QFETCH(QVector<quint32>, sets);
        QFETCH(int, edited);
        std::memset(&LivePresetImage, 0x5A, sizeof LivePresetImage);
        QByteArray record(reinterpret_cast<const char*>(&LivePresetImage), sizeof LivePresetImage);
        SixteenChannelChart chart;
        chart.resize(900, 300);
        chart.onChnActiveChange(0xFFFF);
        chart.onBridgeSlot(0xFF, true); // the chart's own pairs no longer tie once the host's sets are given
        for (int c = 0; c < 16; ++c)
            chart.onEqChange(c, 10, Peaking, 250, 1.0, 1.0, false);
        chart.setTies(tiedSets(16, sets));
        QVERIFY(chart.tiesGiven());
        quint32 set = 1u << edited;
        for (quint32 s : qAsConst(sets))
            set |= (s >> edited) & 1 ? s : 0;
        QCOMPARE(chart.followersOf(edited), set & ~(1u << edited));

        chart.onChannelChange(edited + 1);
        chart.onEqDragFreqAndGain(10, 250, 7.5);
        chart.onQValDrag(10, 2.5);
        chart.onFilterDragFreq(0, 90);
        chart.onEqChange(edited, 3, HighShelf, 60, 1.0, -4.0, false);
        chart.onLowpassChange(edited, 1, 9000, 4);
        for (int c = 0; c < 16; ++c) {
            const bool tied = (set >> c) & 1;
            const EqBandParam& b = chart.bands(c)[10];
            QCOMPARE(b.gain, tied ? 7.5 : 1.0);
            QCOMPARE(b.q, tied ? 2.5 : 1.0);
            QCOMPARE(chart.bands(c)[3].kind == HighShelf, tied);
            QCOMPARE(chart.highpass(c).freq == 90, tied);
            QCOMPARE(chart.lowpass(c).freq == 9000, tied);
            if (tied)
                QVERIFY2(samePoints(chart.curve(c), chart.curve(edited)), qPrintable(QString::number(c)));
        }
        // A reset of the current channel resets its set.
        chart.onEqReset(1);
        for (int c = 0; c < 16; ++c)
            QCOMPARE(chart.bands(c)[10].gain, (set >> c) & 1 ? 0.0 : 1.0);
        // Ties given later copy nothing: the host shows the tunings they leave.
        chart.onEqDragFreqAndGain(4, 100, -6.0);
        chart.setTies(QVector<quint32>(16, 0xFFFF));
        QCOMPARE(chart.bands(15 - edited)[4].gain == -6.0, bool((set >> (15 - edited)) & 1));
        chart.onBridgeFromEnvSlot(0xFF);
        chart.showChannel(0, chart.bands(1), chart.highpass(1), chart.lowpass(1));
        chart.onSaveRestoreAllGain(true);
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(&LivePresetImage), sizeof LivePresetImage), record);
        LivePresetImage = PresetImage {};
    }

    // Without a host's ties a chart ties each bridged pair alone, and copies the even half into the
    // odd one on a bridge.
    void withoutTiesBridgedPairsTie()
    {
        SixteenChannelChart chart;
        QVERIFY(!chart.tiesGiven());
        chart.onEqChange(2, 4, LowShelf, 50, 1.0, 6.0, false);
        chart.onBridgeSlot(0b10, true);
        QCOMPARE(chart.followersOf(2), 1u << 3);
        QVERIFY(sameBands(chart, 2, 3));
        chart.setTies(tiedSets(16, {0b11}));
        QCOMPARE(chart.followersOf(2), 0u);
        QCOMPARE(chart.followersOf(0), 1u << 1);
        chart.onEqChange(2, 4, LowShelf, 60, 1.0, 6.0, false);
        QCOMPARE(chart.bands(3)[4].freq, 50);
        // Entries past the chart's channels, a channel's own bit and bits past the chart are ignored.
        chart.setTies(QVector<quint32>(40, 0xFFFFFFFFu));
        QCOMPARE(chart.followersOf(15), 0x7FFFu);
        QCOMPARE(chart.followersOf(0), 0xFFFEu);
    }

    // A tied set's curve is built once and shared, a hidden curve is built only when it shows, and
    // then the same as built at once.
    void curvesBuiltOnceAndWhenShown()
    {
        SixteenChannelChart chart;
        chart.resize(1161, 450);
        chart.setTies(tiedSets(16, {0xFFFF}));
        chart.onChannelChange(1); // channel 0 current, every other one hidden
        for (int c = 0; c < 16; ++c)
            QCOMPARE(chart.shows(c), c == 0);
        int builds = totalBuilds(chart);
        chart.onEqDragFreqAndGain(10, 250, 6.0);
        QCOMPARE(totalBuilds(chart) - builds, 1); // the current only
        for (int c = 1; c < 16; ++c)
            QVERIFY(chart.curveStale(c));

        // Shown: the fifteen take the current one's curve, built from the same tuning.
        builds = totalBuilds(chart);
        chart.onChnActiveChange(0xFFFF);
        QCOMPARE(totalBuilds(chart), builds);
        for (int c = 1; c < 16; ++c) {
            QVERIFY(!chart.curveStale(c));
            QVERIFY(samePoints(chart.curve(c), chart.curve(0)));
        }
        // All shown: a drag still builds one curve a move.
        for (int step = 0; step < 5; ++step) {
            builds = totalBuilds(chart);
            chart.onEqDragFreqAndGain(10, 250, -3.0 + step);
            QCOMPARE(totalBuilds(chart) - builds, 1);
        }
        QVector<QPainterPath> shared;
        for (int c = 0; c < 16; ++c)
            shared << chart.curve(c);
        chart.rebuildAll();
        for (int c = 0; c < 16; ++c) {
            chart.buildCurve(c);
            QVERIFY2(samePoints(chart.curve(c), shared[c]), qPrintable(QString::number(c)));
        }

        // An untied hidden channel changed band by band is built when shown, as if built at once.
        chart.setTies(QVector<quint32>(16, 0));
        chart.onChnActiveChange(0x1);
        for (int i = 0; i < kOutputBands; ++i)
            chart.onEqChange(9, i, i % 4, IsoBandFreqs[i], 1.5, (i % 5) - 2.0, false);
        chart.onHighpassChange(9, 1, 120, 4);
        QVERIFY(chart.curveStale(9));
        builds = chart.buildCount(9);
        chart.onChnActiveChange(0x201);
        QCOMPARE(chart.buildCount(9), builds + 1);
        const QPainterPath shown = chart.curve(9);
        chart.buildCurve(9);
        QVERIFY(samePoints(shown, chart.curve(9)));
        // A hidden channel made current is built then.
        chart.onEqChange(12, 30, Peaking, 20000, 2.0, 5.0, false);
        QVERIFY(chart.curveStale(12));
        chart.onChannelChange(13);
        QVERIFY(!chart.curveStale(12));
        // A new size leaves the hidden ones until they show.
        chart.resize(800, 300);
        QResizeEvent resize(QSize(800, 300), QSize(1161, 450));
        QCoreApplication::sendEvent(&chart, &resize);
        QVERIFY(!chart.curveStale(12) && !chart.curveStale(9) && !chart.curveStale(0));
        QVERIFY(chart.curveStale(1));
        QCOMPARE(chart.curve(9).elementAt(480).x, 798.0);
    }

    void otherChannelDrawnAtLastBand()
    {
        CCSPlineChart chart;
        chart.onChnActiveChange(1 << 5);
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

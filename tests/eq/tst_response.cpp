/*
 * Checks the equalizer's response functions at single frequencies: exact complex values, levels in
 * dB, NaN for meaningless arguments, and the bounded value a chart draws. Most tests are driven by
 * tables: a slot ending in _data fills rows, and the test of the same name fetches the columns by
 * name, so names and types must agree in both. Band, high-pass and low-pass rows share one set of
 * columns, and evaluate() turns a row into the right call. The closed-form tests near the end call
 * the functions directly.
 */
#include "EqTestMain.h"
#include "eq/ResponseMaths.h"

#include <QtTest>
#include <cmath>
#include <limits>

namespace {
// Rows store these as int, since a plain int column needs no metatype registration for QFETCH.
enum Fn { Band, Highpass, Lowpass };

// Arguments that the chosen function has no use for are dropped: slope for a band, gain and q for
// the two cuts. The order differs between the calls: bandResponse takes the kind before the
// frequency, the cuts take the corner frequency before the family.
Response evaluate(int fn, double f, int kindOrType, double f0, double gain, double q, int slope)
{
    switch (fn) {
    case Band:
        return bandResponse(f, kindOrType, f0, gain, q);
    case Highpass:
        return highpassResponse(f, f0, kindOrType, slope);
    // Any value other than Band and Highpass ends here, not just Lowpass.
    default:
        return lowpassResponse(f, f0, kindOrType, slope);
    }
}
} // namespace

class TestResponse : public QObject
{
    Q_OBJECT
private slots:
    // Responses whose value is exact: flat filters, all-passes, zeros of the notch and high-pass.
    void exactValues_data()
    {
        QTest::addColumn<int>("fn");
        QTest::addColumn<double>("f");
        QTest::addColumn<int>("kindOrType");
        QTest::addColumn<double>("f0");
        QTest::addColumn<double>("gain");
        QTest::addColumn<double>("q");
        QTest::addColumn<int>("slope");
        QTest::addColumn<double>("re");
        QTest::addColumn<double>("im");
        // Orders run from 1 to 8; 0, 9, 20 and -1 lie outside and leave the filter off. The result
        // is then exactly 1 at 700 Hz, where a real cut at 1000 Hz would show.
        for (int type = 0; type <= 2; ++type) {
            for (int slope : {0, 9, 20, -1}) {
                QTest::addRow("hp type %d slope %d off", type, slope)
                    << int(Highpass) << 700.0 << type << 1000.0 << 0.0 << 0.0 << slope << 1.0 << 0.0;
                QTest::addRow("lp type %d slope %d off", type, slope)
                    << int(Lowpass) << 700.0 << type << 1000.0 << 0.0 << 0.0 << slope << 1.0 << 0.0;
            }
        }
        // A family outside 0 to 2 is flat for the valid orders 1 to 8 as well, so the family alone
        // decides here.
        for (int slope = 0; slope <= 9; ++slope) {
            QTest::addRow("hp family 3 slope %d", slope)
                << int(Highpass) << 300.0 << 3 << 1000.0 << 0.0 << 0.0 << slope << 1.0 << 0.0;
            QTest::addRow("lp family -1 slope %d", slope)
                << int(Lowpass) << 300.0 << -1 << 1000.0 << 0.0 << 0.0 << slope << 1.0 << 0.0;
        }
        // All-passes count as exactly 1 + 0i, with no phase shift. The odd arguments prove that
        // nothing else is read: q is 0 in this row, fb is 0 in the next, and both carry a gain.
        QTest::newRow("allpass1") << int(Band) << 123.0 << 4 << 1000.0 << 12.0 << 0.0 << 0 << 1.0 << 0.0;
        QTest::newRow("allpass2") << int(Band) << 1000.0 << 5 << 0.0 << -9.0 << 3.0 << 0 << 1.0 << 0.0;
        // With f equal to fb the ratio is exactly 1, so the notch's numerator cancels to a true
        // zero, not merely a small number.
        QTest::newRow("notch at fb") << int(Band) << 1000.0 << 3 << 1000.0 << 9.0 << 4.32 << 0 << 0.0 << 0.0;
        for (int type = 0; type <= 2; ++type) {
            for (int slope = 1; slope <= 8; ++slope) {
                // At 0 Hz the numerator of a high-pass is a power of zero, so each order gives
                // exactly 0.
                QTest::addRow("hp type %d order %d at DC", type, slope)
                    << int(Highpass) << 0.0 << type << 500.0 << 0.0 << 0.0 << slope << 0.0 << 0.0;
                // The Bessel low-pass is left out because its value at DC is slightly off 1;
                // levels_data() has rows for it.
                if (type != 1)
                    QTest::addRow("lp type %d order %d at DC", type, slope)
                        << int(Lowpass) << 0.0 << type << 500.0 << 0.0 << 0.0 << slope << 1.0 << 0.0;
            }
        }
    }
    void exactValues()
    {
        QFETCH(int, fn);
        QFETCH(double, f);
        QFETCH(int, kindOrType);
        QFETCH(double, f0);
        QFETCH(double, gain);
        QFETCH(double, q);
        QFETCH(int, slope);
        QFETCH(double, re);
        QFETCH(double, im);
        const Response h = evaluate(fn, f, kindOrType, f0, gain, q, slope);
        // QCOMPARE on doubles is a relative comparison, which would let 1.0000000000001 pass as 1.
        // Against 0.0 it leaves no room, so comparing the distance with zero demands equality. A
        // negative zero still passes, and NaN fails.
        QCOMPARE(std::fabs(h.real() - re), 0.0);
        QCOMPARE(std::fabs(h.imag() - im), 0.0);
    }

    // Magnitudes in dB at chosen points, within the tolerance the rounded coefficients allow.
    void levels_data()
    {
        QTest::addColumn<int>("fn");
        QTest::addColumn<double>("f");
        QTest::addColumn<int>("kindOrType");
        QTest::addColumn<double>("f0");
        QTest::addColumn<double>("gain");
        QTest::addColumn<double>("q");
        QTest::addColumn<int>("slope");
        QTest::addColumn<double>("db");
        QTest::addColumn<double>("tolerance");
        for (double f : {20.0, 333.0, 1000.0, 19999.0})
            QTest::addRow("peaking 0 dB at %g", f) << int(Band) << f << 0 << 1000.0 << 0.0 << 2.0 << 0 << 0.0 << 1e-12;
        // At its own centre a peaking band reaches its full gain whatever q is, as the pairs 6 dB
        // with 4.32 and -12 dB with 0.7 show.
        QTest::newRow("peaking +6 at fb") << int(Band) << 1000.0 << 0 << 1000.0 << 6.0 << 4.32 << 0 << 6.0 << 1e-9;
        QTest::newRow("peaking -12 at fb") << int(Band) << 250.0 << 0 << 250.0 << -12.0 << 0.7 << 0 << -12.0 << 1e-9;
        // Kinds outside the known range fall back to peaking, unlike unknown cut families, which
        // are flat.
        QTest::newRow("kind 6 is peaking") << int(Band) << 1000.0 << 6 << 1000.0 << 6.0 << 1.0 << 0 << 6.0 << 1e-9;
        QTest::newRow("kind -1 is peaking") << int(Band) << 800.0 << -1 << 800.0 << -3.0 << 1.0 << 0 << -3.0 << 1e-9;
        // 20 Hz is 0.002 of the centre frequency, far enough out for a 12 dB peak to fade below
        // 0.01 dB.
        QTest::newRow("peaking far away") << int(Band) << 20.0 << 0 << 10000.0 << 12.0 << 4.32 << 0 << 0.0 << 0.01;
        QTest::newRow("low shelf far below") << int(Band) << 1.0 << 1 << 1000.0 << 8.0 << 0.7 << 0 << 8.0 << 0.01;
        // A shelf stands at half its gain in dB at the corner: 8 gives 4 here, and -6 gives -3 for
        // the high shelf below.
        QTest::newRow("low shelf at fb") << int(Band) << 1000.0 << 1 << 1000.0 << 8.0 << 0.7 << 0 << 4.0 << 1e-9;
        QTest::newRow("low shelf far above") << int(Band) << 1e6 << 1 << 1000.0 << 8.0 << 0.7 << 0 << 0.0 << 0.01;
        QTest::newRow("high shelf far above") << int(Band) << 1e6 << 2 << 1000.0 << -6.0 << 0.7 << 0 << -6.0 << 0.01;
        QTest::newRow("high shelf at fb") << int(Band) << 1000.0 << 2 << 1000.0 << -6.0 << 0.7 << 0 << -3.0 << 1e-9;
        QTest::newRow("high shelf far below") << int(Band) << 1.0 << 2 << 1000.0 << -6.0 << 0.7 << 0 << 0.0 << 0.01;
        QTest::newRow("notch ignores gain far away")
            << int(Band) << 20.0 << 3 << 10000.0 << 12.0 << 4.32 << 0 << 0.0 << 0.01;
        // Corner levels of every family and order.
        for (int slope = 1; slope <= 8; ++slope) {
            // Order 6 lies about 0.01 dB lower than the others. That is more than the tolerance of
            // 0.006, so one shared value would not do.
            const double butterworth = slope == 6 ? -3.02 : -3.01;
            for (int fn : {int(Highpass), int(Lowpass)}) {
                const char* name = fn == Highpass ? "hp" : "lp";
                QTest::addRow("%s Butterworth %d at fc", name, slope)
                    << fn << 1000.0 << 0 << 1000.0 << 0.0 << 0.0 << slope << butterworth << 0.006;
                QTest::addRow("%s Bessel %d at fc", name, slope)
                    << fn << 1000.0 << 1 << 1000.0 << 0.0 << 0.0 << slope << -3.02 << 0.05;
                // Order 1 is the single section s + 1, 3 dB down; every other order is 6 dB down.
                QTest::addRow("%s Linkwitz-Riley %d at fc", name, slope)
                    << fn << 1000.0 << 2 << 1000.0 << 0.0 << 0.0 << slope << (slope == 1 ? -3.0103 : -6.02) << 0.011;
            }
        }
        // Bessel low-pass at DC: the stored K is not the product of the sections.
        QTest::newRow("Bessel lp 3 at DC")
            << int(Lowpass) << 0.0 << 1 << 1000.0 << 0.0 << 0.0 << 3 << 20 * std::log10(1.0000094) << 2e-6;
        // The expected level is about -0.000034 dB, and about 0.000082 dB for order 3 above. The
        // tolerance of 0.000002 is much finer, so a gain of exactly 1 would fail both rows.
        QTest::newRow("Bessel lp 5 at DC")
            << int(Lowpass) << 0.0 << 1 << 1000.0 << 0.0 << 0.0 << 5 << 20 * std::log10(0.9999961) << 2e-6;
        // Slopes far in the stop band: 6 dB per octave and order.
        QTest::newRow("Butterworth lp 4, 3 decades up")
            << int(Lowpass) << 1e6 << 0 << 1000.0 << 0.0 << 0.0 << 4 << -240.0 << 0.01;
        // 6 dB per octave is 20 dB per decade, so order 2 over two decades gives -80 dB, and order
        // 4 over three decades gives -240 dB.
        QTest::newRow("Butterworth hp 2, 2 decades down")
            << int(Highpass) << 10.0 << 0 << 1000.0 << 0.0 << 0.0 << 2 << -80.0 << 0.01;
    }
    void levels()
    {
        QFETCH(int, fn);
        QFETCH(double, f);
        QFETCH(int, kindOrType);
        QFETCH(double, f0);
        QFETCH(double, gain);
        QFETCH(double, q);
        QFETCH(int, slope);
        QFETCH(double, db);
        QFETCH(double, tolerance);
        const double got = responseDb(evaluate(fn, f, kindOrType, f0, gain, q, slope));
        // A NaN level fails here, because a comparison with NaN is false. The message carries the
        // level, which QVERIFY2 would not show by itself.
        QVERIFY2(std::fabs(got - db) <= tolerance, qPrintable(QStringLiteral("got %1 dB").arg(got, 0, 'f', 7)));
    }

    // q = 0, fb = 0 or fc = 0 make the prototype meaningless: both parts are NaN.
    void zeroArgumentsGiveNaN_data()
    {
        QTest::addColumn<int>("fn");
        QTest::addColumn<double>("f");
        QTest::addColumn<int>("kindOrType");
        QTest::addColumn<double>("f0");
        QTest::addColumn<double>("q");
        QTest::addColumn<int>("slope");
        // Kinds 4 and 5 are absent: the all-passes stay at 1 even with q or fb at 0.
        for (int kind : {0, 1, 2, 3}) {
            QTest::addRow("kind %d q 0", kind) << int(Band) << 500.0 << kind << 1000.0 << 0.0 << 0;
            QTest::addRow("kind %d q 0 at DC", kind) << int(Band) << 0.0 << kind << 1000.0 << 0.0 << 0;
            QTest::addRow("kind %d fb 0", kind) << int(Band) << 500.0 << kind << 0.0 << 1.0 << 0;
            // 0/0 is NaN at once, while 500/0 in the row above is infinite. The two take different
            // ways through the arithmetic and must both end as NaN.
            QTest::addRow("kind %d fb 0 at DC", kind) << int(Band) << 0.0 << kind << 0.0 << 1.0 << 0;
        }
        for (int type = 0; type <= 2; ++type) {
            for (int slope : {1, 2, 5, 8}) {
                QTest::addRow("hp %d/%d fc 0", type, slope) << int(Highpass) << 500.0 << type << 0.0 << 0.0 << slope;
                QTest::addRow("lp %d/%d fc 0", type, slope) << int(Lowpass) << 500.0 << type << 0.0 << 0.0 << slope;
                QTest::addRow("lp %d/%d fc 0 at DC", type, slope) << int(Lowpass) << 0.0 << type << 0.0 << 0.0 << slope;
            }
        }
    }
    void zeroArgumentsGiveNaN()
    {
        QFETCH(int, fn);
        QFETCH(double, f);
        QFETCH(int, kindOrType);
        QFETCH(double, f0);
        QFETCH(double, q);
        QFETCH(int, slope);
        // The gain has no column here; 6 dB keeps the peaking band from being flat.
        const Response h = evaluate(fn, f, kindOrType, f0, 6.0, q, slope);
        QVERIFY(std::isnan(h.real()));
        QVERIFY(std::isnan(h.imag()));
    }

    // The textbook forms the tables stand for.
    void linkwitzRileyForms()
    {
        for (double x : {0.1, 0.5, 1.0, 2.0, 7.0}) {
            // The variable is -ix, not +ix. Complex values are compared below, so the sign
            // matters: the opposite one would give the conjugate and fail although the magnitudes
            // agree.
            const Response s(0.0, -x);
            const Response lr2 = s * s / ((s + 1.0) * (s + 1.0));
            // A first-order section times a second-order Butterworth one. At x = 1 each
            // denominator has magnitude sqrt(2), so the product is 1/2, which is the -6.02 dB that
            // levels_data() expects.
            const Response lr3 = s * s * s / ((s + 1.0) * (s * s + std::sqrt(2.0) * s + 1.0));
            QVERIFY(std::abs(highpassResponse(x * 100.0, 100.0, 2, 2) - lr2) < 1e-12);
            QVERIFY(std::abs(highpassResponse(x * 100.0, 100.0, 2, 3) - lr3) < 1e-12);
            // At x = 1 the denominator is -0.3835 - 1.3599i with magnitude 1.413, about -3.00 dB,
            // within the 0.05 that the corner rows allow around -3.02.
            const Response bessel2 = s * s / (s * s + 1.3599 * s + 0.6165);
            QVERIFY(std::abs(highpassResponse(x * 100.0, 100.0, 1, 2) - bessel2) < 1e-12);
        }
    }

    void decibels_data()
    {
        QTest::addColumn<double>("re");
        QTest::addColumn<double>("im");
        QTest::addColumn<double>("db");
        QTest::addColumn<double>("plot");
        constexpr double inf = std::numeric_limits<double>::infinity();
        constexpr double nan = std::numeric_limits<double>::quiet_NaN();
        QTest::newRow("unity") << 1.0 << 0.0 << 0.0 << 0.0;
        QTest::newRow("imaginary ten") << 0.0 << -10.0 << 20.0 << 20.0;
        QTest::newRow("3-4-5") << 3.0 << 4.0 << 20 * std::log10(5.0) << 20 * std::log10(5.0);
        // Zero has a level of minus infinity, which a chart cannot draw, so the plotted value is
        // the floor. A level of -180 dB is lifted to the same floor, and NaN lands there too.
        QTest::newRow("zero") << 0.0 << 0.0 << -inf << kPlotDbFloor;
        QTest::newRow("tiny") << 1e-9 << 0.0 << -180.0 << kPlotDbFloor;
        QTest::newRow("huge") << 1e9 << 0.0 << 180.0 << kPlotDbCeiling;
        QTest::newRow("nan") << nan << nan << nan << kPlotDbFloor;
    }
    void decibels()
    {
        QFETCH(double, re);
        QFETCH(double, im);
        QFETCH(double, db);
        QFETCH(double, plot);
        const double got = responseDb(re, im);
        // NaN and infinity need branches of their own: infinity minus infinity is NaN, so the
        // difference test below would fail on a correct result.
        if (std::isnan(db))
            QVERIFY(std::isnan(got));
        else if (std::isinf(db))
            QCOMPARE(got, db);
        else
            QVERIFY(std::fabs(got - db) < 1e-9);
        const double drawn = plotDb(re, im);
        QVERIFY(std::isfinite(drawn));
        QVERIFY(std::fabs(drawn - plot) < 1e-9);
    }

    // The chart's view of a notch on a sweep point and of an invalid band: finite numbers.
    void invalidResponsesPlotAsFloor()
    {
        // The notch gives a level of minus infinity and the band with q 0 gives NaN; both reach
        // the chart as the same floor.
        QCOMPARE(plotDb(bandResponse(1000.0, 3, 1000.0, 0.0, 4.32)), kPlotDbFloor);
        QCOMPARE(plotDb(bandResponse(1000.0, 0, 1000.0, 6.0, 0.0)), kPlotDbFloor);
    }

    void divisionOfNonFiniteDivisor()
    {
        constexpr double inf = std::numeric_limits<double>::infinity();
        // Ordinary limits would suggest 0 for an infinite divisor. The rule here is NaN in both
        // parts, the same as for a zero divisor.
        const Response r = divideResponse({1.0, 0.0}, {inf, 1.0});
        QVERIFY(std::isnan(r.real()) && std::isnan(r.imag()));
        const Response z = divideResponse({1.0, 0.0}, {0.0, 0.0});
        QVERIFY(std::isnan(z.real()) && std::isnan(z.imag()));
        // By hand: (1+2i)(3+4i)/25 = -0.2+0.4i. The second quotient is (8.5-3i)/16.25, so a result
        // with a wrong sign in either part would show.
        const Response ok = divideResponse({1.0, 2.0}, {3.0, -4.0});
        QVERIFY(std::abs(ok - Response(1.0, 2.0) / Response(3.0, -4.0)) < 1e-15);
        const Response ok2 = divideResponse({1.0, 2.0}, {0.5, 4.0});
        QVERIFY(std::abs(ok2 - Response(1.0, 2.0) / Response(0.5, 4.0)) < 1e-15);
    }
};

EQ_TEST(TestResponse)
#include "tst_response.moc"

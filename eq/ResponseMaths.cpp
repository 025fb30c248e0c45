#include "eq/ResponseMaths.h"

#include <cmath>
#include <limits>

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Powers of s = -j x without rounding through complex products: s^2 = -x^2, s^3 = j x^3, s^4 = x^4.
struct SPowers
{
    explicit SPowers(double x)
        : x(x)
    { }
    Response s() const { return {0.0, -x}; }
    Response s2() const { return {-x * x, 0.0}; }
    Response pow(int n) const
    {
        const double m = std::pow(x, n);
        switch (((n % 4) + 4) % 4) {
        case 0:
            return {m, 0.0};
        case 1:
            return {0.0, -m};
        case 2:
            return {-m, 0.0};
        default:
            return {0.0, m};
        }
    }
    double x;
};

// c * s for a real coefficient, keeping 0 * inf as NaN in the real part.
Response scaledS(double c, const SPowers& p)
{
    return {c * 0.0, -c * p.x};
}

// a2 s^2 + a1 s + a0
Response quadratic(double a2, double a1, double a0, const SPowers& p)
{
    const Response s2 = p.s2();
    const Response s1 = scaledS(a1, p);
    return {a2 * s2.real() + s1.real() + a0, a2 * s2.imag() + s1.imag()};
}

// a1 s + a0
Response linear(double a1, double a0, const SPowers& p)
{
    const Response s1 = scaledS(a1, p);
    return {s1.real() + a0, s1.imag()};
}

Response multiply(const Response& a, const Response& b)
{
    return {a.real() * b.real() - a.imag() * b.imag(), a.real() * b.imag() + a.imag() * b.real()};
}

const Response kOne {1.0, 0.0};

// Second-order section s^2 + b s + c; the first-order section s + a is kept apart.
struct Quad
{
    double b;
    double c;
};

struct Prototype
{
    double k; // numerator constant
    double a; // first-order section s + a, 0 when the order is even
    int quads;
    Quad q[4];
};

constexpr double kSqrt2 = 1.4142135623730951;

// Butterworth: every quadratic is s^2 + b s + 1, every first-order section s + 1.
const Prototype kButterworth[9] = {
    {1, 0, 0, {}},
    {1, 1, 0, {}},
    {1, 0, 1, {{kSqrt2, 1}}},
    {1, 1, 1, {{1, 1}}},
    {1, 0, 2, {{0.765, 1}, {1.848, 1}}},
    {1, 1, 2, {{0.618, 1}, {1.618, 1}}},
    {1, 0, 3, {{0.518, 1}, {1.414, 1}, {1.932, 1}}},
    {1, 1, 3, {{0.445, 1}, {1.247, 1}, {1.802, 1}}},
    {1, 0, 4, {{0.39, 1}, {1.111, 1}, {1.663, 1}, {1.962, 1}}},
};

// Bessel, normalised to about 3 dB down at the corner; K is the stored constant.
const Prototype kBessel[9] = {
    {1, 0, 0, {}},
    {1, 1, 0, {}},
    {1.6221, 0, 1, {{2.206, 1.6221}}},
    {2.7992, 1.327, 1, {{2.1018, 2.1094}}},
    {5.1002, 0, 2, {{2.7192, 2.0142}, {1.9754, 2.5321}}},
    {11.3845, 1.5069, 2, {{2.7702, 2.437}, {1.9212, 3.1001}}},
    {26.8328, 0, 3, {{3.147, 2.5791}, {2.7672, 2.8605}, {1.8636, 3.6371}}},
    {69.5099, 1.6853, 3, {{3.2262, 2.9497}, {2.7594, 3.3251}, {1.8208, 4.2052}}},
    // Order 8: the pole pair with b 1.791 has c 4.8195 (a printed 4.1895 swaps two digits and bends the curve
    // by 1.5 dB against the Bessel filter); K is the product of the section constants, as for the others.
    {198.7746, 0, 4, {{3.5254, 3.182}, {1.791, 4.8195}, {2.756, 3.8382}, {3.2838, 3.377}}},
};

// Denominator of the low-pass (reversed = false) or high-pass (reversed = true) form.
Response denominator(const Prototype& p, const SPowers& s, bool reversed)
{
    Response d = kOne;
    if (p.a != 0.0)
        d = reversed ? linear(p.a, 1.0, s) : linear(1.0, p.a, s);
    for (int i = 0; i < p.quads; ++i)
        d = multiply(d, reversed ? quadratic(p.q[i].c, p.q[i].b, 1.0, s) : quadratic(1.0, p.q[i].b, p.q[i].c, s));
    return d;
}

Response linkwitzRileyDenominator(int order, const SPowers& s)
{
    if (order % 2 == 1) {
        const Response first = linear(1.0, 1.0, s);
        return order == 1 ? first : multiply(first, denominator(kButterworth[order - 1], s, false));
    }
    const Response half = denominator(kButterworth[order / 2], s, false);
    return multiply(half, half);
}

bool filterOff(int type, int slope)
{
    return slope <= 0 || slope > 8 || type < 0 || type > 2;
}

Response passResponse(double f, double fc, int type, int slope, bool highpass)
{
    if (filterOff(type, slope))
        return kOne;
    const SPowers s(f / fc);
    const Response numerator = highpass ? s.pow(slope) : kOne;
    if (type == 2)
        return divideResponse(numerator, linkwitzRileyDenominator(slope, s));
    if (type == 1 && highpass && slope == 2)
        return divideResponse(numerator, quadratic(1.0, 1.3599, 0.6165, s));
    const Prototype& p = type == 1 ? kBessel[slope] : kButterworth[slope];
    return divideResponse(numerator * p.k, denominator(p, s, highpass));
}

} // namespace

Response divideResponse(const Response& num, const Response& den)
{
    const double c = den.real();
    const double d = den.imag();
    if (!std::isfinite(c) || !std::isfinite(d))
        return {kNaN, kNaN};
    if (std::fabs(c) >= std::fabs(d)) {
        const double r = d / c;
        const double t = c + d * r;
        if (t == 0.0 || !std::isfinite(t) || !std::isfinite(r))
            return {kNaN, kNaN};
        return {(num.real() + num.imag() * r) / t, (num.imag() - num.real() * r) / t};
    }
    const double r = c / d;
    const double t = c * r + d;
    if (t == 0.0 || !std::isfinite(t))
        return {kNaN, kNaN};
    return {(num.real() * r + num.imag()) / t, (num.imag() * r - num.real()) / t};
}

Response peakingResponse(double f, double fb, double gainDb, double q)
{
    const SPowers s(f / fb);
    const double a = std::pow(10.0, gainDb / 40.0);
    return divideResponse(quadratic(1.0, a / q, 1.0, s), quadratic(1.0, 1.0 / (a * q), 1.0, s));
}

Response bandResponse(double f, int kind, double fb, double gainDb, double q)
{
    switch (kind) {
    case 1: {
        const SPowers s(f / fb);
        const double a = std::pow(10.0, gainDb / 40.0);
        const double m = std::sqrt(a) / q;
        return divideResponse(a * quadratic(1.0, m, a, s), quadratic(a, m, 1.0, s));
    }
    case 2: {
        const SPowers s(f / fb);
        const double a = std::pow(10.0, gainDb / 40.0);
        const double m = std::sqrt(a) / q;
        return divideResponse(a * quadratic(a, m, 1.0, s), quadratic(1.0, m, a, s));
    }
    case 3: {
        const SPowers s(f / fb);
        return divideResponse(quadratic(1.0, 0.0, 1.0, s), quadratic(1.0, 1.0 / q, 1.0, s));
    }
    case 4:
    case 5:
        return kOne;
    default:
        return peakingResponse(f, fb, gainDb, q);
    }
}

Response highpassResponse(double f, double fc, int type, int slope)
{
    return passResponse(f, fc, type, slope, true);
}

Response lowpassResponse(double f, double fc, int type, int slope)
{
    return passResponse(f, fc, type, slope, false);
}

double responseDb(double re, double im)
{
    return 20.0 * std::log10(std::sqrt(re * re + im * im));
}

double plotDb(double re, double im)
{
    const double db = responseDb(re, im);
    if (std::isnan(db))
        return kPlotDbFloor;
    if (db < kPlotDbFloor)
        return kPlotDbFloor;
    if (db > kPlotDbCeiling)
        return kPlotDbCeiling;
    return db;
}

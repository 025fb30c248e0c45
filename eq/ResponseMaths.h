#pragma once

// Frequency responses of EQ bands and crossover filters from their analogue prototypes.
// Only the magnitude is used by the callers; with s = -j f / f0 the phase is the negative of the
// textbook convention. All functions are pure and may be called from any thread.

#include <complex>

using Response = std::complex<double>;

// One EQ band at frequency f: kind 1 low shelf, 2 high shelf, 3 notch, 4 and 5 all-pass (exactly 1);
// kind 0 and every other value is a peaking band.
Response bandResponse(double f, int kind, double fb, double gainDb, double q);
Response peakingResponse(double f, double fb, double gainDb, double q);

// Crossover sections: family 0 Butterworth, 1 Bessel, 2 Linkwitz-Riley; slope 1 to 8 is the order.
// Slope 0, a slope above 8 or an unknown family is exactly 1 (off).
Response highpassResponse(double f, double fc, int type, int slope);
Response lowpassResponse(double f, double fc, int type, int slope);

// 20 log10 |re + j im|; minus infinity for 0 and NaN for NaN parts.
double responseDb(double re, double im);
inline double responseDb(const Response& h)
{
    return responseDb(h.real(), h.imag());
}

// The level a chart can draw: a notch exactly on a sweep point (minus infinity) or an invalid band
// (NaN, such as q = 0) must not yield a point outside the plot, so the value is held within
// kPlotDbFloor to kPlotDbCeiling and NaN is drawn as the floor.
constexpr double kPlotDbFloor = -120.0;
constexpr double kPlotDbCeiling = 120.0;
double plotDb(double re, double im);
inline double plotDb(const Response& h)
{
    return plotDb(h.real(), h.imag());
}

// The scaled complex division the responses end with: NaN in both parts when the divisor is not
// finite or its scaled form is zero or not finite.
Response divideResponse(const Response& num, const Response& den);

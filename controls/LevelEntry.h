#pragma once

#include <QString>

// The level field of a channel strip: -60 dB (shown as the off text) to 0 dB in tenths, typed with or
// without its "dB" unit.
namespace LevelEntry {

constexpr double kMinDb = -60.0;

QString text(double dB, const QString& offText);

// The attenuation a level is sent as, in tenths of a dB truncated toward zero: -12.34 dB is 123.
int code(double dB);
// The level that code stands for, which the field shows: a typed -6.25 dB goes out and shows as -6.2 dB.
double sentLevel(double dB);

// The typed level, without clamping; false when the text is not a number.
bool parse(const QString& text, double* dB);

// The level after one Up (up) or Down step from what the field shows; false when the field shows
// neither a level nor (stepping up) the off text, and the level stays.
bool step(const QString& shown, bool up, const QString& offText, double* dB);

} // namespace LevelEntry

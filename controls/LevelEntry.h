#pragma once

#include <QString>

// The level field of a channel strip: -60 dB (shown as the off text) to 0 dB in tenths, typed with or
// without its "dB" unit.
namespace LevelEntry {

constexpr double kMinDb = -60.0;

QString text(double dB, const QString& offText);

// The typed level, without clamping; false when the text is not a number.
bool parse(const QString& text, double* dB);

// The level after one Up (up) or Down step from what the field shows; false when the field shows
// neither a level nor (stepping up) the off text, and the level stays.
bool step(const QString& shown, bool up, const QString& offText, double* dB);

} // namespace LevelEntry

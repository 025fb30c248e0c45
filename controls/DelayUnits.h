#pragma once

#include <QString>

// Delays travel as whole samples at 48 kHz; the user sees and types them in one of three units.
namespace DelayUnits {

enum Unit { Milliseconds = 0, Centimetres = 1, Inches = 2 };

constexpr int kMaxSamples = 1000;

// Brings a sample count into 0 to kMaxSamples.
int clampSamples(int samples);

// The value of n samples in the unit, as shown (three decimals); empty for an unknown unit.
QString samplesToText(int samples, int unit);

// A typed value v in the unit as samples, rounded up so that a shown value reads back as the same
// count, and brought into range. False for an unknown unit.
bool valueToSamples(double value, int unit, int* samples);

// A delay as typed in the unit (a strip's or a popup row's field), as samples. False for a text
// that is no number, or an unknown unit: the field then keeps the delay it had.
bool textToSamples(const QString& text, int unit, int* samples);

} // namespace DelayUnits

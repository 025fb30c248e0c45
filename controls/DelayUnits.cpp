#include "controls/DelayUnits.h"

#include "controls/NumericEntry.h"

#include <cmath>

namespace DelayUnits {

namespace {
constexpr double kSamplesPerMs = 48.0;
constexpr double kCmPerSample = 0.708333;
constexpr double kInchPerSample = 0.278871;
} // namespace

int clampSamples(int samples)
{
    return samples < 0 ? 0 : (samples > kMaxSamples ? kMaxSamples : samples);
}

QString samplesToText(int samples, int unit)
{
    double v = 0.0;
    switch (unit) {
    case Milliseconds:
        v = samples / kSamplesPerMs;
        break;
    case Centimetres:
        v = samples * kCmPerSample;
        break;
    case Inches:
        v = samples * kInchPerSample;
        break;
    default:
        return QString();
    }
    return QString::number(v, 'f', 3);
}

bool valueToSamples(double value, int unit, int* samples)
{
    double n = 0.0;
    switch (unit) {
    case Milliseconds:
        n = std::ceil(value * kSamplesPerMs - 0.0479);
        break;
    case Centimetres:
        n = std::ceil(value / kCmPerSample - 0.001);
        break;
    case Inches:
        // Half the last shown digit is 0.0018 samples here, so a smaller offset would read some
        // shown values back one sample high.
        n = std::ceil(value / kInchPerSample - 0.002);
        break;
    default:
        return false;
    }
    // Clamp while still a double: a huge typed value must not overflow the int.
    if (!(n > 0.0))
        n = 0.0;
    else if (n > kMaxSamples)
        n = kMaxSamples;
    *samples = static_cast<int>(n);
    return true;
}

bool textToSamples(const QString& text, int unit, int* samples)
{
    double v = 0.0;
    return NumericEntry::parseNumber(text.trimmed(), &v) && valueToSamples(v, unit, samples);
}

} // namespace DelayUnits

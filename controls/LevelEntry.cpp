/*
 * Converts a level between dB, the text a field shows and the code in tenths that is sent.
 * sentLevel() goes through code() and back, and step() starts from whatever parse() reads in the
 * shown text.
 */
#include "controls/LevelEntry.h"

#include "controls/NumericEntry.h"

#include <algorithm>
#include <cmath>

namespace LevelEntry {

QString text(double dB, const QString& offText)
{
    // The floor itself counts as off, so exactly -60 dB gives offText.
    if (dB <= kMinDb)
        return offText;
    return QString::number(dB, 'f', 1) + QStringLiteral("dB");
}

int code(double dB)
{
    return int(std::trunc(dB * -10.0));
}

double sentLevel(double dB)
{
    return double(-code(dB)) / 10.0;
}

bool parse(const QString& text, double* dB)
{
    QString t = text;
    t.remove(QStringLiteral("dB"));
    return NumericEntry::parseNumber(t.trimmed(), dB);
}

bool step(const QString& shown, bool up, const QString& offText, double* dB)
{
    double v = 0.0;
    if (parse(shown, &v)) {
        // Steps in tenths, so that repeated steps do not drift from the 0.1 dB grid.
        const double tenths = std::round(v * 10.0) + (up ? 1.0 : -1.0);
        *dB = std::clamp(tenths / 10.0, kMinDb, 0.0);
        return true;
    }
    // A step up from off enters the range at -59.9 dB.
    if (up && (shown == offText || shown == QLatin1String("OFF"))) {
        *dB = kMinDb + 0.1;
        return true;
    }
    return false;
}

} // namespace LevelEntry

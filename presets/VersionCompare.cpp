/*
 * Orders version texts by their numbers instead of their characters. Each text is reduced to the
 * list of numbers in its first dotted run, and the lists are compared from the left; the firmware
 * check first cuts off the device's name.
 */
#include "presets/VersionCompare.h"

#include <QRegularExpression>
#include <QVector>

namespace VersionCompare {

namespace {

// The numbers of the first version-like run: digits separated by dots.
QVector<qulonglong> numbers(const QString& text)
{
    static const QRegularExpression run(QStringLiteral("\\d+(?:\\.\\d+)*"));
    QVector<qulonglong> parts;
    const QRegularExpressionMatch match = run.match(text);
    if (!match.hasMatch())
        return parts;
    const QStringList pieces = match.captured(0).split(QLatin1Char('.'));
    // "V4.2.10" gives 4, 2, 10. A piece too large for 64 bits converts to 0.
    for (const QString& piece : pieces)
        parts << piece.toULongLong();
    return parts;
}

} // namespace

int compare(const QString& a, const QString& b)
{
    const QVector<qulonglong> x = numbers(a);
    const QVector<qulonglong> y = numbers(b);
    // The shorter list is padded with zeros, so "4.2" equals "4.2.0" and comes before "4.2.1".
    for (int i = 0; i < qMax(x.size(), y.size()); ++i) {
        const qulonglong p = i < x.size() ? x.at(i) : 0;
        const qulonglong q = i < y.size() ? y.at(i) : 0;
        if (p != q)
            return p < q ? -1 : 1;
    }
    return 0;
}

QString firmwareVersionPart(const QString& deviceVersion)
{
    static const QRegularExpression marker(QStringLiteral("_V|-V"));
    const QRegularExpressionMatch match = marker.match(deviceVersion);
    // Without the cut, a digit in the name would be taken for the version: "DSP2-V4.2.5" would
    // give 2.
    return match.hasMatch() ? deviceVersion.mid(match.capturedStart() + 1) : deviceVersion;
}

bool firmwareOlderThan(const QString& deviceVersion, const QString& version)
{
    const QString part = firmwareVersionPart(deviceVersion);
    // A text without any number tells nothing: treat it as old, the careful side.
    if (numbers(part).isEmpty())
        return true;
    return compare(part, version) < 0;
}

} // namespace VersionCompare

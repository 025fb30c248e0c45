/*
 * Turns the JSON text of an EQ file into band settings. The reader parses the whole text first,
 * then walks the elements of "eq", where small helpers pick out number, type and values, and
 * clamps what it finds to the limits of the band's kind. All edits go into a working copy, which
 * reaches the caller's table in one step at the end.
 */
#include "eq/EqImportFile.h"

#include <QDebug>
#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QVector>
#include <cmath>

int filterTypeFromName(const QString& name)
{
    const QHash<QString, int> kinds {{QStringLiteral("PK"), Peaking}, {QStringLiteral("LS"), LowShelf},
        {QStringLiteral("HS"), HighShelf}, {QStringLiteral("NF"), Notch}, {QStringLiteral("AP1"), AllPass1},
        {QStringLiteral("AP2"), AllPass2}};
    return kinds.value(name, Peaking);
}

double bandQLimit(int kind)
{
    return kind == LowShelf || kind == HighShelf ? kShelfQMax : kBandQMax;
}

namespace {

constexpr int kFileBands = 31;

// A JSON number, or nothing when the key is absent or holds another type.
bool numberOf(const QJsonObject& o, const char* key, double* out)
{
    const QJsonValue v = o.value(QLatin1String(key));
    // The finite check keeps NaN and infinity out of the clamps and int conversions that follow.
    if (!v.isDouble() || !std::isfinite(v.toDouble()))
        return false;
    *out = v.toDouble();
    return true;
}

// "number" must be a whole number; anything else counts as 0, which no band has.
int bandNumberOf(const QJsonObject& o)
{
    double n = 0;
    // The range is tested before the conversion below: 1e300 in int() would be undefined. A value
    // like 2.5 fails the trunc test.
    if (!numberOf(o, "number", &n) || n != std::trunc(n) || n < 1 || n > kFileBands)
        return 0;
    return int(n);
}

} // namespace

bool EqImportFile::read(const QString& fileName, EqBandParam* table, int count, int* bandsSet)
{
    int set = 0;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        qDebug() << "Open EQ file failed!";
        return false;
    }
    const QByteArray bytes = file.readAll();
    file.close();

    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError) {
        qDebug() << "Failed to parse JSON:" << error.errorString();
        return false;
    }
    if (!doc.isObject()) {
        qDebug() << "JSON document is not an object";
        return false;
    }

    QVector<EqBandParam> result(table, table + count);
    // Fallbacks come from the table as it was on entry. If band 3 occurs twice and only the first
    // element has a gain, the second takes the default gain, not the first one's.
    const QVector<EqBandParam> defaults = result;
    // A missing or non-array "eq" gives an empty array, so the read succeeds with no band set.
    const QJsonArray bands = doc.object().value(QLatin1String("eq")).toArray();
    for (const QJsonValue& element : bands) {
        if (!element.isObject())
            continue;
        const QJsonObject o = element.toObject();
        const int number = bandNumberOf(o);
        const int kind = filterTypeFromName(o.value(QLatin1String("type")).toString());
        double freq = 0, gain = 0, q = 0;
        const bool hasFreq = numberOf(o, "freq", &freq);
        const bool hasGain = numberOf(o, "gain", &gain);
        const bool hasQ = numberOf(o, "q", &q);
        qDebug() << "EqImportFile::read eq:" << number << " kind: " << kind << " freq: " << freq << " gain: " << gain
                 << " q: " << q;
        if (number < 1 || number > count)
            continue;
        const EqBandParam& d = defaults[number - 1];
        EqBandParam& band = result[number - 1];
        band.kind = kind;
        band.freq = hasFreq ? int(qBound(double(kBandFreqMin), std::trunc(freq), double(kBandFreqMax))) : d.freq;
        band.gain = hasGain ? qBound(-kBandGainMax, gain, kBandGainMax) : d.gain;
        // The upper limit belongs to the kind just read, so a default Q is clamped as well.
        band.q = qBound(kBandQMin, hasQ ? q : d.q, bandQLimit(kind));
        band.bypass = false;
        ++set;
    }
    std::copy(result.cbegin(), result.cend(), table);
    if (bandsSet)
        *bandsSet = set;
    return true;
}

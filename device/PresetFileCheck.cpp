/*
 * Sorts a parsed preset file into accepted, empty or broken before its records are used. Both
 * readers look at "prefs" first, so that a file without presets is told apart from a damaged one,
 * and then leave the checking of fields to readPresetJson. They keep no state between calls.
 */
#include "device/PresetFileCheck.h"
#include "device/DeviceTables.h"

#include <QJsonArray>
#include <algorithm>

namespace PresetFileCheck {

namespace {
bool isEmptyList(const QJsonValue& v)
{
    return v.isArray() && v.toArray().isEmpty();
}
} // namespace

Result readOnePresetFile(const QJsonObject& scene, const PresetFileLimits& limits, PresetImage* record)
{
    const QJsonValue prefs = scene.value(QLatin1String("prefs"));
    if (prefs.isUndefined() || prefs.isNull() || (prefs.isObject() && prefs.toObject().isEmpty()))
        return {Verdict::NoPresets, QStringLiteral("\"prefs\" names no preset")};
    if (!prefs.isObject())
        return {Verdict::Broken, QStringLiteral("\"prefs\" is not a preset object")};
    QString fault;
    // readPresetJson fills record in place, so its content counts only together with Accepted.
    if (!readPresetJson(prefs, limits, record, &fault))
        return {Verdict::Broken, QStringLiteral("the preset, ") + fault};
    return {Verdict::Accepted, QString()};
}

Result readAllPresetsFile(const QJsonObject& scene, const PresetFileLimits& limits, QVector<PresetImage>* records)
{
    const QJsonValue prefs = scene.value(QLatin1String("prefs"));
    if (prefs.isUndefined() || prefs.isNull() || isEmptyList(prefs))
        return {Verdict::NoPresets, QStringLiteral("\"prefs\" names no preset")};
    if (!prefs.isArray())
        return {Verdict::Broken, QStringLiteral("\"prefs\" is not a list of presets")};
    const QJsonArray list = prefs.toArray();
    // Entries beyond the sixth are not used; they are not read either.
    const int used = std::min(int(list.size()), kPresetCount - 1);
    // The presets gather in a local vector, so a fault in a later one leaves the caller's list
    // untouched.
    QVector<PresetImage> read(used);
    for (int i = 0; i < used; ++i) {
        QString fault;
        // The first faulty preset ends the reading; its number in the text counts from 1.
        if (!readPresetJson(list.at(i), limits, &read[i], &fault))
            return {Verdict::Broken, QStringLiteral("preset %1, %2").arg(i + 1).arg(fault)};
    }
    *records = std::move(read);
    return {Verdict::Accepted, QString()};
}

} // namespace PresetFileCheck

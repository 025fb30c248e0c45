#pragma once

// A preset file comes from outside: it is read once, each preset checked as it is read
// (readPresetJson), before any of it is sent. What a record can hold passes, so that every file the
// program saves loads again as the same record; what cannot be a record does not. A key left out
// keeps its default (older files still load).

#include "device/PresetJson.h"

#include <QJsonObject>
#include <QString>
#include <QVector>

namespace PresetFileCheck {

enum class Verdict {
    Accepted,
    NoPresets, // the file names no preset: "prefs" is missing or empty
    Broken, // anything else that cannot be a record
};

struct Result
{
    Verdict verdict = Verdict::Broken;
    // Where the first fault lies, for the log: preset, channel, key. Never a text's content.
    QString fault;
};

// A one-preset file ("*.txt"): "prefs" is the preset object. record gets it when it is accepted.
Result readOnePresetFile(const QJsonObject& scene, const PresetFileLimits& limits, PresetImage* record);
// An all-presets file ("*.ini"): "prefs" is a list of preset objects, the first six of which are
// used. records gets them when the file is accepted.
Result readAllPresetsFile(const QJsonObject& scene, const PresetFileLimits& limits, QVector<PresetImage>* records);

} // namespace PresetFileCheck

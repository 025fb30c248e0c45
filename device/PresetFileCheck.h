#pragma once

// A preset file comes from outside: the whole of it is checked against the form the codec writes
// and what the record can mean before any of it is converted and sent. What the unit may hold and
// report passes, so that every file the program saves loads again; what it would misread does not. A key left
// out keeps its default (older files still load); a key that is present holds a value of its kind,
// in its range, and a list holds exactly its count of entries.

#include "device/PresetImage.h"

#include <QJsonObject>
#include <QString>
#include <QVector>

// What one model holds. The ranges of the fields are the record's own (PresetImage.h) and those of
// the editors that make them (EqBandCodes.h); the counts, the link words in use and the sources
// differ by model. The defaults leave to the record whatever the counts do not fix.
struct PresetFileLimits
{
    int outputs = 0;
    int inputs = 0;
    int linkWords = kGroupWords; // link words the model uses: the others hold no output
    // The sources the window lists, in the record's (device) numbering; empty: any byte.
    QVector<int> sources;
};

namespace PresetFileCheck {

enum class Verdict {
    Accepted,
    NoPresets, // the file names no preset: "prefs" is missing or empty
    Broken, // anything else that is not what the program writes
};

struct Result
{
    Verdict verdict = Verdict::Broken;
    // Where the first fault lies, for the log: preset, channel, key. Never a text's content.
    QString fault;
};

// A one-preset file ("*.txt"): "prefs" is the preset object.
Result checkOnePresetFile(const QJsonObject& scene, const PresetFileLimits& limits);
// An all-presets file ("*.ini"): "prefs" is a list of preset objects, the first six of which are used.
Result checkAllPresetsFile(const QJsonObject& scene, const PresetFileLimits& limits);
// One preset object; fault (when given) gets where the first fault lies.
bool checkPreset(const QJsonValue& preset, const PresetFileLimits& limits, QString* fault = nullptr);

} // namespace PresetFileCheck

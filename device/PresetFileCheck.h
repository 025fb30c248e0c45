#pragma once

// A preset file comes from outside: the whole of it is checked against the form the codec writes
// and the ranges the window and the unit take before any of it is converted and sent. A key left
// out keeps its default (older files still load); a key that is present holds a value of its kind,
// in its range, and a list holds exactly its count of entries.

#include "device/PresetImage.h"

#include <QJsonObject>
#include <QString>
#include <QVector>

// What one window takes. The ranges of the bands, filters and levels are those of the shared
// controls; the counts, the delay and the sources differ by model.
struct PresetFileLimits
{
    int outputs = 0;
    int inputs = 0;
    int maxDelay = kWordValue; // samples, outputs and inputs alike
    // The sources the window lists, in the record's (device) numbering; empty: any byte.
    QVector<int> sources;
};

namespace PresetFileCheck {

// The ranges the controls take, in the record's codes.
constexpr int kFreqLowest = 20;
constexpr int kFreqHighest = 20000;
constexpr int kGainCodeHighest = 300; // -15 dB; 0 is +15 dB
constexpr int kOutputQCodeLowest = 10; // Q 0.1
constexpr int kInputQCodeLowest = 20; // Q 0.2
constexpr int kQCodeHighest = 1600; // Q 16
constexpr int kBandKindHighest = 5; // EqBandKind, plus the bypass bit
constexpr int kFilterTypeHighest = 2; // PassFilterType
constexpr int kLevelHighest = 600; // 60 dB attenuation in 0.1 dB, master and channels
constexpr int kMixHighest = 60; // dB below 0, mix cells and the high-level mix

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

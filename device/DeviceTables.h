#pragma once

// Process-wide tables of the device link. They live for the whole run and are used on the
// GUI thread only; the USB worker gets copies through its queued calls.

#include "device/PresetImage.h"

#include <QByteArray>

// The live tuning that the windows show and edit; every request builder reads its values back from it.
extern PresetImage LivePresetImage;

constexpr int kPresetCount = 7; // 0 the live tuning, 1 to 6 the stored presets
constexpr int kPresetNameSize = 20;

// Preset names, UTF-8, zero-terminated, at most 19 bytes; "SCENE1" to "SCENE7" at start.
extern char PresetNameTable[kPresetCount][kPresetNameSize];

// Replaces entry index (0 to 6) with name, cut at a character boundary; other indices are ignored.
void setPresetName(int index, const QByteArray& utf8Name);
QByteArray presetName(int index);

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

// Locks of the stored presets, entry k for preset k; the device locks presets 1 to 3 only.
// 11 bytes an entry: id, lock enabled, six password characters, a zero byte and two spare bytes.
#pragma pack(push, 1)
struct PresetLockEntry
{
    uint8_t id;
    uint8_t enabled;
    char password[6];
    char terminator;
    uint8_t spare[2];
};
#pragma pack(pop)
static_assert(sizeof(PresetLockEntry) == 11);
constexpr int kFirstLockablePreset = 1;
constexpr int kLastLockablePreset = 3;

// Entry k holds id k at start (entry 0 is never used).
extern PresetLockEntry PresetLockTable[kPresetCount];
// The password of entry id (up to 6 characters), empty for other ids.
QByteArray presetLockPassword(int id);
// Entry id (0 to 6) gets id byte id, the enabled flag and the first six bytes of password.
void setPresetLock(int id, bool enabled, const QByteArray& password);

// False once the device's firmware is found too old for preset passwords; never set back.
extern bool PasswordSupportFlag;
// Set at start; cleared at the first complete preset header, so the unlock question comes once a run.
extern bool PresetUnlockPending;

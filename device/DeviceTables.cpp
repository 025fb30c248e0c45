/*
 * Defines the shared tables of the device link and the functions that read and change names and
 * locks by index. Those functions check the index first, so a bad one reads as empty or changes
 * nothing.
 */
#include "device/DeviceTables.h"
#include "device/ModelFlags.h"

#include <algorithm>
#include <cstring>

uint32_t ModelFlags = 0;

PresetImage LivePresetImage {};

char PresetNameTable[kPresetCount][kPresetNameSize]
    = {"SCENE1", "SCENE2", "SCENE3", "SCENE4", "SCENE5", "SCENE6", "SCENE7"};

void setPresetName(int index, const QByteArray& utf8Name)
{
    if (index < 0 || index >= kPresetCount)
        return;
    writeNameField(PresetNameTable[index], kPresetNameSize, utf8Name);
}

QByteArray presetName(int index)
{
    if (index < 0 || index >= kPresetCount)
        return {};
    return readNameField(PresetNameTable[index], kPresetNameSize);
}

// Each id equals its index, the same rule that setPresetLock() keeps when it rewrites an entry.
PresetLockEntry PresetLockTable[kPresetCount] = {{0, 0, {}, 0, {}}, {1, 0, {}, 0, {}}, {2, 0, {}, 0, {}},
    {3, 0, {}, 0, {}}, {4, 0, {}, 0, {}}, {5, 0, {}, 0, {}}, {6, 0, {}, 0, {}}};

bool PasswordSupportFlag = true;
bool PresetUnlockPending = true;

QByteArray presetLockPassword(int id)
{
    if (id < 0 || id >= kPresetCount)
        return {};
    // A six-character password fills the field without a zero inside it, so the field size is
    // passed as the limit.
    return readNameField(PresetLockTable[id].password, int(sizeof PresetLockTable[id].password));
}

void setPresetLock(int id, bool enabled, const QByteArray& password)
{
    if (id < 0 || id >= kPresetCount)
        return;
    PresetLockEntry& e = PresetLockTable[id];
    e.id = uint8_t(id);
    e.enabled = enabled ? 1 : 0;
    // Clearing first keeps the tail of a longer old password out: "ab" over "123456" leaves "ab"
    // and four zeros.
    std::memset(e.password, 0, sizeof e.password);
    std::memcpy(e.password, password.constData(), size_t(std::min<int>(password.size(), sizeof e.password)));
    e.terminator = 0;
}

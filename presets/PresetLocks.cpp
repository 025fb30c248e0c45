/*
 * Gives access by number to the lock table, and direct access to the lock fields of
 * LivePresetImage. The table functions check the number first: an invalid one reads as unlocked
 * with an empty password, and a write with it does nothing. The two stores are separate, so
 * clearing the live lock leaves the table entry as it was.
 */
#include "presets/PresetLocks.h"

#include "device/DeviceTables.h"

namespace PresetLocks {

namespace {

bool validId(int id)
{
    return id >= 1 && id < kPresetCount;
}

} // namespace

bool isEnabled(int id)
{
    return validId(id) && PresetLockTable[id].enabled != 0;
}

QString password(int id)
{
    return validId(id) ? QString::fromUtf8(presetLockPassword(id)) : QString();
}

void set(int id, bool enabled, const QString& pwd)
{
    if (validId(id))
        setPresetLock(id, enabled, pwd.toLatin1());
}

void setEnabled(int id, bool enabled)
{
    if (!validId(id))
        return;
    PresetLockTable[id].id = static_cast<uint8_t>(id);
    PresetLockTable[id].enabled = enabled ? 1 : 0;
}

bool passwordSupported()
{
    return PasswordSupportFlag;
}

int livePresetNumber()
{
    return LivePresetImage.header.currentSoundEffect;
}

bool livePresetLocked()
{
    return LivePresetImage.header.passwordEn != 0;
}

QString livePresetPassword()
{
    const PresetHeader& header = LivePresetImage.header;
    return QString::fromUtf8(readNameField(header.password, sizeof(header.password)));
}

void clearLivePresetLock()
{
    // The password bytes stay in the header, so livePresetPassword still returns them afterwards.
    LivePresetImage.header.passwordEn = 0;
}

} // namespace PresetLocks

#pragma once

#include <QString>

// The preset dialogs' view of the device link's lock table and flags (entries 1 to 6 of PresetLockTable).
namespace PresetLocks {

bool isEnabled(int id);
// The password text of entry id, up to its zero byte.
QString password(int id);
// Entry id gets id byte id, the enabled flag, and pwd (6 ASCII digits; empty: zero bytes) as its password.
void set(int id, bool enabled, const QString& pwd);
// Entry id gets id byte id and the enabled flag; its password stays.
void setEnabled(int id, bool enabled);
// Whether the device's firmware supports preset passwords.
bool passwordSupported();

// The live tuning's preset number (byte 0 of its header), lock flag and password.
int livePresetNumber();
bool livePresetLocked();
QString livePresetPassword();
void clearLivePresetLock();

} // namespace PresetLocks

#pragma once

// What the device link shows the user. The link has no widgets of its own: the application (or
// the presets library) installs these once at start-up; each runs modally and returns when the
// popup has closed. A hook left empty shows nothing (the outcome is still logged).

#include <QString>
#include <functional>

struct DeviceUiHooks
{
    enum Icon { NoIcon = 0, WarningIcon = 1, SuccessIcon = 2 };

    // The notice that the device stored the live tuning as a preset.
    std::function<void()> savedNotice;
    // The notice that the device deleted presets.
    std::function<void()> deletedNotice;
    // A message box with an OK button.
    std::function<void(const QString& title, const QString& text, Icon icon)> message;
    // Asks for the password of a locked preset (no way around it but the password or giving up);
    // true only when exactly that password was entered and confirmed.
    std::function<bool(const QString& presetName, const QString& password)> unlockPreset;
};

void installDeviceUiHooks(const DeviceUiHooks& hooks);
const DeviceUiHooks& deviceUiHooks();
// The message hook, when one is installed.
void showDeviceMessage(const QString& title, const QString& text, DeviceUiHooks::Icon icon);

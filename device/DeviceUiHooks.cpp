/*
 * Keeps one process-wide set of hooks, which installDeviceUiHooks() replaces as a whole; a
 * reference from deviceUiHooks() therefore sees later installs too.
 */
#include "device/DeviceUiHooks.h"

namespace {

DeviceUiHooks& hooks()
{
    // Built on first use, so it is ready even for calls made during static initialisation.
    static DeviceUiHooks installed;
    return installed;
}

} // namespace

void installDeviceUiHooks(const DeviceUiHooks& h)
{
    hooks() = h;
}

const DeviceUiHooks& deviceUiHooks()
{
    return hooks();
}

void showDeviceMessage(const QString& title, const QString& text, DeviceUiHooks::Icon icon)
{
    // Calling an empty std::function would throw.
    if (hooks().message)
        hooks().message(title, text, icon);
}

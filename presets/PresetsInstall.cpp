/*
 * Registers the callbacks through which lower layers open this library's dialogs and boxes without
 * knowing their classes. Two factories cover the dialogs; the hooks are gathered in one structure
 * and handed over together at the end, so a new hook must be set before that call.
 */
#include "presets/PresetsInstall.h"

#include "device/DeviceUiHooks.h"
#include "presets/CCIbisConfig.h"
#include "presets/CCPopScene.h"
#include "presets/PresetPasswordPrompt.h"
#include "shell/CCMessageBox.h"
#include "shell/CCNoticeBoxes.h"

namespace {

template <typename Box> void runNotice()
{
    // The box has no parent to delete it, so it is deleted here once exec returns.
    auto* box = new Box(nullptr);
    box->exec();
    delete box;
}

} // namespace

void installPresetDialogs()
{
    CCPopSceneBase::setFactory([](QWidget* parent) -> CCPopSceneBase* { return new CCPopScene(parent); });
    CCIbisConfigBase::setFactory(
        [](QWidget* parent, bool online) -> CCIbisConfigBase* { return new CCIbisConfig(parent, online); });

    DeviceUiHooks hooks;
    hooks.savedNotice = [] { runNotice<CCSaveFinishBox>(); };
    hooks.deletedNotice = [] { runNotice<CCDelectFinishBox>(); };
    hooks.message = [](const QString& title, const QString& text, DeviceUiHooks::Icon icon) {
        CCMessageBox::showMessageBox(nullptr, title, text, 0x400, icon);
    };
    // Wrapped in a lambda because the hook passes two arguments; the parent stays null.
    hooks.unlockPreset
        = [](const QString& presetName, const QString& password) { return askPresetPassword(presetName, password); };
    installDeviceUiHooks(hooks);
}

#pragma once

// The preset and settings dialogs and the device link's popups as the program installs them, for
// a window test that drives them or waits for their words.

#include "device/DeviceUiHooks.h"
#include "presets/PresetsInstall.h"
#include "shell/DialogInterfaces.h"
#include "shell/FileChooser.h"

#include <QString>
#include <QStringList>

// The preset dialogs and the device link's popups as the program installs them, and file dialogs
// that answer with `file`; all taken back at the end of the scope.
struct InstalledDialogs
{
    QString file;
    InstalledDialogs()
    {
        installPresetDialogs();
        const auto answer = [this](const QString&, const QString&, const QString&) { return file; };
        FileChooser::replaceDialogs(answer, answer);
    }
    ~InstalledDialogs()
    {
        FileChooser::replaceDialogs({}, {});
        CCPopSceneBase::setFactory({});
        CCIbisConfigBase::setFactory({});
        installDeviceUiHooks({});
    }
};

// The preset dialogs with the device link's notices answered at once and its words kept.
struct QuietDialogs : InstalledDialogs
{
    QStringList said;
    bool passwordAsked = false;
    QuietDialogs()
    {
        DeviceUiHooks hooks;
        hooks.savedNotice = [] {};
        hooks.deletedNotice = [] {};
        hooks.message = [this](const QString&, const QString& text, DeviceUiHooks::Icon) { said << text; };
        hooks.unlockPreset = [this](const QString&, const QString&) {
            passwordAsked = true;
            return false;
        };
        installDeviceUiHooks(hooks);
    }
};

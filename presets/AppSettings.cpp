/*
 * Remembers, under a key, the folder of the last chosen file, so that a later file dialog can
 * start there.
 */
#include "presets/AppSettings.h"

#include "shell/SettingsStore.h"

#include <QDir>
#include <QFileInfo>

namespace AppSettings {

QString folderOf(const QString& filePath)
{
    if (filePath.isEmpty())
        return {};
    return QFileInfo(filePath).absolutePath();
}

QString rememberedFolder(const QString& key)
{
    QSettings settings(organization(), application());
    return settings.value(key, QDir::currentPath()).toString();
}

void rememberFolderOf(const QString& key, const QString& filePath)
{
    const QString folder = folderOf(filePath);
    // An empty path, as from a cancelled dialog, leaves the remembered folder as it was.
    if (folder.isEmpty())
        return;
    SettingsStore::write(key, folder);
}

} // namespace AppSettings

#pragma once

#include <QSettings>
#include <QString>

// The program's settings store; each use builds its own settings object.
namespace AppSettings {

inline QString organization()
{
    return QStringLiteral("Veltro-Nuvo");
}

inline QString application()
{
    return QStringLiteral("dsp-tuner");
}

// The folder of a chosen file, without the file name (a root keeps its separator).
QString folderOf(const QString& filePath);
// The folder remembered under key, or the current working directory.
QString rememberedFolder(const QString& key);
// Stores the folder of filePath under key when it is not empty.
void rememberFolderOf(const QString& key, const QString& filePath);

} // namespace AppSettings

#include "models/common/ProgramReplacement.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>

QString ProgramReplacement::replace(
    const QString& downloaded, const QString& runningPath, const QString& appDir, Naming naming)
{
    const QString newPath
        = naming == Naming::Running ? runningPath : appDir + QLatin1Char('/') + QFileInfo(downloaded).fileName();
    const QString staged = newPath + QStringLiteral(".new");
    const QString oldDir = appDir + QStringLiteral("/old/");
    const QString parked = oldDir + QFileInfo(runningPath).fileName();

    QFile::remove(staged);
    if (QFileInfo(downloaded).fileName().isEmpty() || !QFile::copy(downloaded, staged)) {
        qDebug() << "Failed to move new file to application path.";
        QFile::remove(staged);
        return QString();
    }
    QFile(staged).setPermissions(QFile(staged).permissions() | QFileDevice::ReadOwner | QFileDevice::WriteOwner
        | QFileDevice::ExeOwner | QFileDevice::ExeGroup | QFileDevice::ExeOther);

    if (!QDir().mkpath(oldDir)) {
        qDebug() << "Failed to move file to trash.";
        QFile::remove(staged);
        return QString();
    }
    QFile::remove(parked);
    if (!QFile::rename(runningPath, parked)) {
        qDebug() << "Failed to move file to trash.";
        QFile::remove(staged);
        return QString();
    }
    qDebug() << "File moved to trash:" << parked;

    // A file of the new name that is not the running program (an older download) gives way; it
    // is kept aside until the new one is in place.
    const QString displaced = newPath + QStringLiteral(".prev");
    const bool hadOther = newPath != runningPath && QFile::exists(newPath);
    if (hadOther) {
        QFile::remove(displaced);
        if (!QFile::rename(newPath, displaced)) {
            QFile::rename(parked, runningPath);
            QFile::remove(staged);
            qDebug() << "Failed to move new file to application path.";
            return QString();
        }
    }
    qDebug() << "new file move to path:" << newPath;
    if (!QFile::rename(staged, newPath)) {
        if (hadOther)
            QFile::rename(displaced, newPath);
        QFile::rename(parked, runningPath);
        QFile::remove(staged);
        qDebug() << "Failed to move new file to application path.";
        return QString();
    }
    if (hadOther)
        QFile::remove(displaced);
    qDebug() << "Update File move  to:" << newPath;
    return newPath;
}

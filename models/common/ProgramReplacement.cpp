#include "models/common/ProgramReplacement.h"

#include "shell/Startup.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
QString parkedPath(const QString& runningPath, const QString& appDir)
{
    return appDir + QStringLiteral("/old/") + QFileInfo(runningPath).fileName();
}
} // namespace

QString ProgramReplacement::replace(
    const QString& downloaded, const QString& runningPath, const QString& appDir, Naming naming)
{
    const QString newPath
        = naming == Naming::Running ? runningPath : appDir + QLatin1Char('/') + QFileInfo(downloaded).fileName();
    const QString staged = newPath + QStringLiteral(".new");
    const QString oldDir = appDir + QStringLiteral("/old/");
    const QString parked = parkedPath(runningPath, appDir);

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

QString ProgramReplacement::putBack(const QString& newPath, const QString& runningPath, const QString& appDir)
{
    const QString parked = parkedPath(runningPath, appDir);
    // Nothing is removed unless the running program is there to come back.
    if (!QFile::exists(parked))
        return parked;
    for (const QString& path : {newPath, runningPath}) {
        if (QFile::exists(path) && !QFile::remove(path)) {
            qDebug() << "ProgramReplacement::putBack cannot remove" << path;
            return parked;
        }
    }
    if (!QFile::rename(parked, runningPath)) {
        qDebug() << "ProgramReplacement::putBack cannot move back" << parked;
        return parked;
    }
    qDebug() << "ProgramReplacement::putBack the running program is back:" << runningPath;
    return runningPath;
}

bool ProgramReplacement::installOnExit(const QString& downloaded)
{
    const QString appDir = QCoreApplication::applicationDirPath();
    const QString running = QCoreApplication::applicationFilePath();
    const QString newPath = replace(downloaded, running, appDir, platformNaming());
    if (newPath.isEmpty())
        return false;
    if (!QDir(appDir + QStringLiteral("/tmp")).removeRecursively())
        qDebug() << "delete tmp failed!!!";
    // Started by start-up once this program has let go of its single-instance lock.
    startAfterExit(newPath, [newPath, running, appDir] { return putBack(newPath, running, appDir); });
    return true;
}

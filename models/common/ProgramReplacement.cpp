#include "models/common/ProgramReplacement.h"

#include "presets/CCNetworkManager.h"
#include "shell/ProgramHandover.h"
#include "shell/Startup.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>
#include <QTemporaryFile>

#ifndef Q_OS_WIN
#include <unistd.h>
#endif

namespace {
QString parkedPath(const QString& runningPath, const QString& appDir)
{
    return appDir + QStringLiteral("/old/") + QFileInfo(runningPath).fileName();
}

#ifndef Q_OS_WIN
// A second name for the running program's file (a copy where the file system has no such names).
bool keepCopy(const QString& from, const QString& to)
{
    if (::link(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0)
        return true;
    return QFile::copy(from, to) && QFile::setPermissions(to, QFile::permissions(from));
}
#endif

// A replacement that stops: what was made for it goes, and the answer is "no new program".
QString failed(const char* line, const QString& staged)
{
    qDebug() << line;
    QFile::remove(staged);
    return QString();
}

// Whether a file can be made in the existing folder: its permissions alone do not say so everywhere.
bool takesFiles(const QString& folder)
{
    if (!QFileInfo(folder).isDir())
        return false;
    QTemporaryFile probe(folder + QStringLiteral("/.write-probe-XXXXXX"));
    return probe.open();
}
} // namespace

QString ProgramReplacement::unwritableFolder(const QString& folder)
{
    const QFileInfo info(QDir::cleanPath(folder));
    if (info.exists())
        return takesFiles(info.absoluteFilePath()) ? QString() : info.absoluteFilePath();
    const QString parent = info.absolutePath();
    return takesFiles(parent) ? QString() : parent;
}

QString ProgramReplacement::replace(
    const QString& downloaded, const QString& runningPath, const QString& appDir, Naming naming)
{
    const QString place
        = naming == Naming::Running ? runningPath : appDir + QLatin1Char('/') + QFileInfo(downloaded).fileName();
    const QString staged = ProgramHandover::stagedPath(place);
    const QString oldDir = appDir + QStringLiteral("/old/");
    const char* notMoved = "Failed to move new file to application path.";
    const char* notKept = "Failed to move file to trash.";

    QFile::remove(staged);
    if (QFileInfo(downloaded).fileName().isEmpty() || !QFile::copy(downloaded, staged))
        return failed(notMoved, staged);
    QFile(staged).setPermissions(QFile(staged).permissions() | QFileDevice::ReadOwner | QFileDevice::WriteOwner
        | QFileDevice::ExeOwner | QFileDevice::ExeGroup | QFileDevice::ExeOther);
    if (!QDir().mkpath(oldDir))
        return failed(notKept, staged);
#ifndef Q_OS_WIN
    // The running program keeps its name until the new one has shown that it runs and takes it;
    // "old" holds the same file under a second name. (On Windows it moves there then.)
    const QString parked = parkedPath(runningPath, appDir);
    QFile::remove(parked);
    if (!keepCopy(runningPath, parked))
        return failed(notKept, staged);
    qDebug() << "File moved to trash:" << parked;
#endif
    qDebug() << "new file move to path:" << staged;
    qDebug() << "Update File move  to:" << staged << "until it takes" << place;
    return staged;
}

QString ProgramReplacement::putBack(const QString& staged, const QString& runningPath, const QString& appDir)
{
    // The running program never left its name: only what the update added goes.
    if (QFile::exists(staged) && !QFile::remove(staged))
        qDebug() << "ProgramReplacement::putBack cannot remove" << staged;
    const QString parked = parkedPath(runningPath, appDir);
    if (!QFile::exists(runningPath))
        return parked;
    if (QFile::exists(parked) && !QFile::remove(parked))
        qDebug() << "ProgramReplacement::putBack cannot remove" << parked;
    qDebug() << "ProgramReplacement::putBack the running program is in its place:" << runningPath;
    return runningPath;
}

bool ProgramReplacement::installOnExit(const QString& downloaded, QString* problem)
{
    const QString appDir = QCoreApplication::applicationDirPath();
    const QString running = ProgramHandover::programFile();
    // The program's folder and its "old" take the new program and the running one.
    for (const QString& folder : {appDir, appDir + QStringLiteral("/old")}) {
        const QString refusing = unwritableFolder(folder);
        if (refusing.isEmpty())
            continue;
        qDebug() << "ProgramReplacement cannot write" << refusing;
        if (problem)
            *problem = QObject::tr("程序无法更新：文件夹 %1 不可写入。当前程序保持不变。")
                           .arg(QDir::toNativeSeparators(refusing));
        return false;
    }
    const QString newPath = replace(downloaded, running, appDir, platformNaming());
    if (newPath.isEmpty()) {
        // The copy is gone again: a disk without room for it now is a full one.
        if (QStorageInfo(appDir).bytesAvailable() < QFileInfo(downloaded).size()) {
            qDebug() << "ProgramReplacement the disk of" << appDir << "is full";
            if (problem)
                *problem = QObject::tr("程序无法更新：文件夹 %1 所在的磁盘已满。当前程序保持不变。")
                               .arg(QDir::toNativeSeparators(appDir));
            // A download left in "tmp" takes room other programs lack.
            if (QFileInfo(downloaded).absolutePath() == QDir::cleanPath(CCNetworkManager::downloadFolder()))
                QFile::remove(downloaded);
        }
        return false;
    }
    if (!QDir(appDir + QStringLiteral("/tmp")).removeRecursively())
        qDebug() << "delete tmp failed!!!";
    ProgramHandover::step("staged");
    // Started by start-up once this program has let go of its single-instance lock.
    startAfterExit(newPath, [newPath, running, appDir] { return putBack(newPath, running, appDir); });
    return true;
}

/*
 * Sorts a failed save into one cause, which a second call turns into translated text. A recognised
 * error number decides without touching the disk; otherwise the folder and its volume are probed
 * as they stand now, after the failure. No state is kept between calls.
 */
#include "device/SaveFailure.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStorageInfo>
#include <cerrno>

namespace SaveFailure {

Cause cause(int error, const QString& folder, qint64 bytes)
{
    switch (error) {
    case EACCES:
    case EPERM:
        return Cause::NoPermission;
    case EROFS:
        return Cause::ReadOnlyDisk;
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT:
#endif
        return Cause::DiskFull;
    case ENOENT:
    case ENOTDIR:
        return Cause::NoFolder;
    default:
        break;
    }
    const QFileInfo dir(folder);
    // Tested first: a missing folder is not writable either and would end as NoPermission below.
    if (!dir.isDir())
        return Cause::NoFolder;
    const QStorageInfo disk(folder);
    if (disk.isValid() && disk.isReadOnly())
        return Cause::ReadOnlyDisk;
    // Equal space passes: with 4096 bytes to write, 4095 available gives DiskFull, 4096 does not.
    // A negative figure means unknown, not full.
    if (disk.isValid() && disk.bytesAvailable() >= 0 && disk.bytesAvailable() < bytes)
        return Cause::DiskFull;
    if (!dir.isWritable())
        return Cause::NoPermission;
    return Cause::Other;
}

QString reason(Cause cause, const QString& systemText)
{
    switch (cause) {
    case Cause::NoPermission:
        return QCoreApplication::translate("DSPCommunicator", "没有写入该文件夹的权限。");
    case Cause::ReadOnlyDisk:
        return QCoreApplication::translate("DSPCommunicator", "该文件夹所在的磁盘是只读的。");
    case Cause::DiskFull:
        return QCoreApplication::translate("DSPCommunicator", "磁盘已满。");
    case Cause::NoFolder:
        return QCoreApplication::translate("DSPCommunicator", "该文件夹不存在。");
    case Cause::Other:
        break;
    }
    // Reached for Other only; an empty systemText comes back empty.
    return systemText;
}

QString remedy()
{
    return QCoreApplication::translate("DSPCommunicator", "请选择其他文件夹。");
}

} // namespace SaveFailure

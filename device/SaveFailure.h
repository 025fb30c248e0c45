#pragma once

// Why a file could not be written, in the installer's language, and what to do about it.

#include <QString>

namespace SaveFailure {

enum class Cause { NoPermission, ReadOnlyDisk, DiskFull, NoFolder, Other };

// The cause from the C library's error number where it names one (0 when there is none, as on
// Windows), else from what the folder the file was to go into shows.
Cause cause(int error, const QString& folder, qint64 bytes);

// The cause told in the installer's language; systemText, as the file system gave it, for Other.
QString reason(Cause cause, const QString& systemText);

// What the installer can do: choose another folder.
QString remedy();

} // namespace SaveFailure

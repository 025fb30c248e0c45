#pragma once

#include <QString>

// Puts a downloaded program in the place of the running one: the new file is copied beside it
// under a temporary name first, then the running file is moved into "old" and the new one takes
// its place. Any failure restores what was there and returns false.
namespace ProgramReplacement {
// The folder "old" under appDir receives the running program; returns the new program's path,
// empty on failure.
QString replace(const QString& downloaded, const QString& runningPath, const QString& appDir);
} // namespace ProgramReplacement

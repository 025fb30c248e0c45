#pragma once

#include <QString>
#include <QtGlobal>

// Puts a downloaded program in the place of the running one: the new file is copied beside it
// under a temporary name first, then the running file is moved into "old" and the new one takes
// its place. Any failure restores what was there and returns false.
namespace ProgramReplacement {
// Which name the new program takes: the downloaded file's, or the running program's (where no
// suffix marks a program, and the name is what starts it).
enum class Naming { Downloaded, Running };
constexpr Naming platformNaming()
{
#ifdef Q_OS_WIN
    return Naming::Downloaded;
#else
    return Naming::Running;
#endif
}
// The folder "old" under appDir receives the running program; returns the new program's path,
// empty on failure.
QString replace(
    const QString& downloaded, const QString& runningPath, const QString& appDir, Naming naming = Naming::Downloaded);
// Undoes a replacement whose new program at newPath does not start: the new file goes and the
// running program comes back from "old". Returns where the running program is now: runningPath,
// or its place in "old" when it could not be moved back.
QString putBack(const QString& newPath, const QString& runningPath, const QString& appDir);
// Replaces this program by downloaded and names the new program to start once this one has ended;
// should it not start, this one is put back. False when the replacement failed (nothing changed).
bool installOnExit(const QString& downloaded);
} // namespace ProgramReplacement

#pragma once

#include <QString>
#include <QtGlobal>

// Puts a downloaded program in the place of the running one: the new file is copied beside it
// under a temporary name first, then the running file goes into "old" and the new one takes its
// place. Every move is one rename over its target, so the program's place never stands empty (but on
// Windows, where a running program's file of the same name must move aside first). Any failure
// restores what was there and returns false.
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
// Undoes a replacement whose new program at newPath does not run: the running program comes back
// from "old" over it, and a new program of another name goes. Returns where the running program is
// now: runningPath, or its place in "old" when it could not be moved back.
QString putBack(const QString& newPath, const QString& runningPath, const QString& appDir);
// Replaces this program by downloaded and names the new program to start once this one has ended;
// should it not show that it runs, this one is put back. False when the replacement failed (nothing
// changed); problem then holds what to tell the installer where more than the failure can be said.
bool installOnExit(const QString& downloaded, QString* problem = nullptr);

// The folder on the way to folder that this program may not write: folder itself, or where it is
// still to be made, its parent; empty when it can be written (or made).
QString unwritableFolder(const QString& folder);
} // namespace ProgramReplacement

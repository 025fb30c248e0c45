#pragma once

#include <QString>
#include <QtGlobal>

// Puts a downloaded program beside the running one: the new file is copied under a staged name
// next to it, and "old" holds the running program under a second name. The running program keeps
// its name; the new one takes it once it has shown that it runs (shell/ProgramHandover.h). Any
// failure removes what was made and returns false.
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
// The folder "old" under appDir receives the running program's second name; returns the staged new
// program's path, empty on failure.
QString replace(
    const QString& downloaded, const QString& runningPath, const QString& appDir, Naming naming = Naming::Downloaded);
// Undoes a replacement whose new program, staged at staged, does not run: it goes, and so does the
// running program's second name in "old". Returns where the running program is now: runningPath
// (its place in "old" only should runningPath have gone meanwhile).
QString putBack(const QString& staged, const QString& runningPath, const QString& appDir);
// Replaces this program by downloaded and names the new program to start once this one has ended;
// should it not show that it runs, this one is put back. False when the replacement failed (nothing
// changed); problem then holds what to tell the installer where more than the failure can be said.
bool installOnExit(const QString& downloaded, QString* problem = nullptr);

// The folder on the way to folder that this program may not write: folder itself, or where it is
// still to be made, its parent; empty when it can be written (or made).
QString unwritableFolder(const QString& folder);
} // namespace ProgramReplacement

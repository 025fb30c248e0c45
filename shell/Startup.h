#pragma once

#include <QLockFile>
#include <QString>

// Event-loop exit codes.
constexpr int EXIT_CODE_RESTART = -1; // start a new copy of the program, then end
constexpr int EXIT_CODE_PANEL_CLOSED = -2; // the user closed the model-selection panel
constexpr int EXIT_CODE_UNEXPECTED_REPLY = -3; // a report without A5 5A came during detection

// The whole program: single instance, language, boot-loader recovery, model selection, the
// event loop, and the restart on EXIT_CODE_RESTART. Returns the process's exit code.
int runDspTuner(int argc, char* argv[]);

// Names the program to start once the event loop has ended and this one's single-instance lock is
// released (a program update: the new program would otherwise meet the lock). A restart
// (EXIT_CODE_RESTART) without one starts this program's own file again.
void startAfterExit(const QString& program);

// The warning for a temporary folder that takes no lock file while no other instance holds it:
// folder is where the lock was to go, error why it was not made.
void tellLockRefused(const QString& folder, QLockFile::LockError error);

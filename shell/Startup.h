#pragma once

#include <QLockFile>
#include <QString>

#include <functional>

// Event-loop exit codes.
constexpr int EXIT_CODE_RESTART = -1; // start a new copy of the program, then end
constexpr int EXIT_CODE_PANEL_CLOSED = -2; // the user closed the model-selection panel
constexpr int EXIT_CODE_UNEXPECTED_REPLY = -3; // a report without A5 5A came during detection

// The whole program: single instance, language, boot-loader recovery, model selection, the
// event loop, and the restart on EXIT_CODE_RESTART. Returns the process's exit code. panelShown,
// when given, runs once the selection panel shows.
int runDspTuner(int argc, char* argv[], const std::function<void()>& panelShown = {});

// The high-DPI handling the program runs with, set before the application object exists: Qt's
// scaling on, high-resolution images, and the screen's exact scale (1.04 at 100 dpi, 1.25 at 120).
void prepareHighDpiScaling();

// Whether an amplifier waits in its boot loader (start-up then offers its recovery).
bool loaderWaits();
// The offer to recover an amplifier waiting in its boot loader: the suggestion, the confirmation,
// the image file and its transfer. Returns -1 to go on with the model selection, or the program's
// exit code.
int offerFirmwareRecovery();

// Names the program to start once the event loop has ended and this one's single-instance lock is
// released (a program update: the new program would otherwise meet the lock). A restart
// (EXIT_CODE_RESTART) without one starts this program's own file again. putBack, given for an
// update's new program (staged beside this one), makes this program wait until the new one shows
// that it runs; when it does not, putBack removes what the update added and returns where the
// running program now is, the installer is told, and the running program starts again.
void startAfterExit(const QString& program, std::function<QString()> putBack = {});

// The warning for a temporary folder that takes no lock file while no other instance holds it:
// folder is where the lock was to go, error why it was not made.
void tellLockRefused(const QString& folder, QLockFile::LockError error);

// The program named to start did not start, or an update's new program did not show that it runs.
// putBack, for an update's, puts the running program back first; the installer learns what happened
// and what to do. Returns where the running program now is (empty without putBack).
QString tellNotStarted(const QString& program, const std::function<QString()>& putBack);

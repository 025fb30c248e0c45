// The program with the hooks its start-up test drives through the environment; built for the
// tests only, so the program an installer runs starts nothing it is told to by its environment.
//   DSPTUNER_TEST_EXIT_CODE=<n>       ends the event loop with n soon after the panel shows;
//   DSPTUNER_TEST_NEXT_PROGRAM=<path> names path then as the program to start, as an update does;
//   DSPTUNER_TEST_INSTALL=<file>      installs file over this program then, as a downloaded
//                                     update is installed (from a copy in the download folder
//                                     where it takes one), and starts it; a replacement that fails
//                                     is told as the window tells it, and the program goes on.
// All are removed from the environment, so a copy started afterwards runs normally. One more is
// left there for the new program of an update this one installs:
//   DSPTUNER_TEST_NEW_PROGRAM=crash|hang  the new program a handover waits for crashes (aborts) or
//                                     hangs once its panel shows, before its event loop runs; any
//                                     other start ignores it.
//   DSPTUNER_TEST_STOP_AT=<step>      a program that reaches this step of a handover (as named in
//                                     shell/ProgramHandover.h) stops itself there (SIGSTOP), so
//                                     that the test can end it, or the other side, at that moment.
#include "models/common/ProgramReplacement.h"
#include "presets/CCNetworkManager.h"
#include "presets/PresetsInstall.h"
#include "shell/CCMessageBox.h"
#include "shell/ProgramHandover.h"
#include "shell/Startup.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <QTimer>

#include <csignal>
#include <cstdlib>

namespace {
void failAsNewProgram()
{
    if (!ProgramHandover::awaitedHere())
        return;
    const QByteArray how = qgetenv("DSPTUNER_TEST_NEW_PROGRAM");
    if (how.isEmpty())
        return;
    qunsetenv("DSPTUNER_TEST_NEW_PROGRAM");
    qDebug() << "hooked_main the new program fails before its event loop:" << how;
    if (how == "crash")
        std::abort();
    if (how == "hang")
        for (;;)
            QThread::sleep(60);
}

// Where a download of file would land: a copy in the download folder, or file itself when that
// folder takes none.
QString landInDownloads(const QString& file)
{
    const QString landed = CCNetworkManager::downloadFolder() + QFileInfo(file).fileName();
    QFile::remove(landed);
    if (QDir().mkpath(CCNetworkManager::downloadFolder()) && QFile::copy(file, landed))
        return landed;
    QFile::remove(landed);
    return file;
}

void stopAtStep(const char* step)
{
    static const QByteArray at = qgetenv("DSPTUNER_TEST_STOP_AT");
    if (at != step)
        return;
    qDebug().noquote() << "hooked_main" << QCoreApplication::applicationPid() << "stops at" << step;
    ::raise(SIGSTOP);
}

void endEarly()
{
    failAsNewProgram();
    bool ok = false;
    const int code = qEnvironmentVariableIntValue("DSPTUNER_TEST_EXIT_CODE", &ok);
    const QString next = qEnvironmentVariable("DSPTUNER_TEST_NEXT_PROGRAM");
    const QString install = qEnvironmentVariable("DSPTUNER_TEST_INSTALL");
    for (const char* name : {"DSPTUNER_TEST_EXIT_CODE", "DSPTUNER_TEST_NEXT_PROGRAM", "DSPTUNER_TEST_INSTALL"})
        qunsetenv(name);
    if (!ok)
        return;
    QTimer::singleShot(1500, [code, next, install] {
        if (!next.isEmpty())
            startAfterExit(next);
        QString problem;
        if (!install.isEmpty() && !ProgramReplacement::installOnExit(landInDownloads(install), &problem)) {
            qDebug().noquote() << "hooked_main the replacement failed:" << problem;
            const QString text = problem.isEmpty() ? QStringLiteral("程序更新失败！") : problem;
            CCMessageBox::showWarning(nullptr, QObject::tr("提示"), text, 0x400, CCMessageBox::WarningIcon);
            return;
        }
        QCoreApplication::exit(code);
    });
}
} // namespace

int main(int argc, char* argv[])
{
    installPresetDialogs();
    ProgramHandover::setStepHook(stopAtStep);
    return runDspTuner(argc, argv, endEarly);
}

#include "shell/ProgramHandover.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <QTimer>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <sys/types.h>
#endif

namespace {

// The marks in "old": waiting for the new program, taken by it, or given up by the running one.
QString mark(const char* state)
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/old/update-") + QLatin1String(state);
}
QString pendingMark()
{
    return mark("pending");
}
QString takenMark()
{
    return mark("taken");
}
QString givenUpMark()
{
    return mark("given-up");
}

#ifdef Q_OS_WIN
bool processRuns(qint64 pid)
{
    HANDLE h = OpenProcess(SYNCHRONIZE, FALSE, DWORD(pid));
    if (!h)
        return false;
    const bool runs = WaitForSingleObject(h, 0) == WAIT_TIMEOUT;
    CloseHandle(h);
    return runs;
}

void endProcess(qint64 pid)
{
    HANDLE h = OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, DWORD(pid));
    if (!h)
        return;
    TerminateProcess(h, 1);
    WaitForSingleObject(h, 5000);
    CloseHandle(h);
}
#else
bool processRuns(qint64 pid)
{
    if (::kill(pid_t(pid), 0) != 0 && errno == ESRCH)
        return false;
    // A detached program that ended and that no one has reaped yet still answers: its state says so.
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return true;
    const QByteArray line = stat.readAll();
    const int end = line.lastIndexOf(')');
    const char state = end >= 0 && end + 2 < line.size() ? line.at(end + 2) : '?';
    return state != 'Z' && state != 'X';
}

bool waitEnd(qint64 pid, int ms)
{
    QElapsedTimer clock;
    clock.start();
    while (processRuns(pid)) {
        if (clock.elapsed() > ms)
            return false;
        QThread::msleep(20);
    }
    return true;
}

void endProcess(qint64 pid)
{
    ::kill(pid_t(pid), SIGTERM);
    if (!waitEnd(pid, 3000)) {
        ::kill(pid_t(pid), SIGKILL);
        waitEnd(pid, 3000);
    }
}
#endif

const char* outcomeName(ProgramHandover::Outcome outcome)
{
    switch (outcome) {
    case ProgramHandover::Outcome::Runs:
        return "runs";
    case ProgramHandover::Outcome::NotStarted:
        return "does not start";
    case ProgramHandover::Outcome::Ended:
        return "ended before it showed that it runs";
    case ProgramHandover::Outcome::Silent:
        return "did not show that it runs in time";
    case ProgramHandover::Outcome::NoMark:
        return "was not started: no mark can be made";
    }
    return "";
}

} // namespace

bool ProgramHandover::moveOver(const QString& from, const QString& to)
{
#ifdef Q_OS_WIN
    return MoveFileExW(reinterpret_cast<const wchar_t*>(QDir::toNativeSeparators(from).utf16()),
               reinterpret_cast<const wchar_t*>(QDir::toNativeSeparators(to).utf16()),
               MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)
        != 0;
#else
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
#endif
}

ProgramHandover::Outcome ProgramHandover::startAndAwait(const QString& program)
{
    // A mark left by an earlier update that was given up belongs to no one now.
    QFile::remove(givenUpMark());
    QFile::remove(takenMark());
    QFile pending(pendingMark());
    if (!pending.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || pending.write(QByteArray::number(QCoreApplication::applicationPid())) < 0 || !pending.flush()) {
        qDebug() << "ProgramHandover cannot make" << pending.fileName() << pending.errorString();
        pending.remove();
        qDebug() << "ProgramHandover" << program << outcomeName(Outcome::NoMark);
        return Outcome::NoMark;
    }
    pending.close();

    qint64 pid = 0;
    Outcome outcome = Outcome::Silent;
    QElapsedTimer clock;
    clock.start();
    if (!QProcess::startDetached(program, QStringList(), QString(), &pid)) {
        outcome = Outcome::NotStarted;
    } else {
        qDebug() << "ProgramHandover started" << program << "pid" << pid << "and waits for it to show that it runs";
        while (clock.elapsed() < kShowLimitMs) {
            if (!QFile::exists(pendingMark())) {
                outcome = Outcome::Runs;
                break;
            }
            if (!processRuns(pid)) {
                outcome = Outcome::Ended;
                break;
            }
            QThread::msleep(50);
        }
    }
    // Whoever renames the mark first has it: the new program that took it just now stands.
    if (outcome == Outcome::Runs || !moveOver(pendingMark(), givenUpMark())) {
        qDebug() << "ProgramHandover" << program << outcomeName(Outcome::Runs) << "after" << clock.elapsed() << "ms";
        return Outcome::Runs;
    }
    if (outcome == Outcome::Silent || (outcome == Outcome::Ended && processRuns(pid)))
        endProcess(pid);
    qDebug() << "ProgramHandover" << program << outcomeName(outcome) << "after" << clock.elapsed() << "ms";
    return outcome;
}

void ProgramHandover::undone()
{
    QFile::remove(givenUpMark());
}

namespace {
bool awaited = false;
}

bool ProgramHandover::awaitedHere()
{
    return awaited;
}

bool ProgramHandover::confirmOnceRunning(void (*removeFolders)(bool withOld))
{
    if (!QFile::exists(pendingMark()))
        return false;
    awaited = true;
    QTimer::singleShot(0, [removeFolders] {
        if (!moveOver(pendingMark(), takenMark())) {
            // The running program gave up on this one and puts itself back.
            qDebug() << "ProgramHandover the update was given up: this program ends";
            QCoreApplication::exit(0);
            return;
        }
        qDebug() << "ProgramHandover this program runs: the update stands";
        removeFolders(true);
    });
    return true;
}

bool ProgramHandover::oldFolderHeld()
{
    return QFile::exists(givenUpMark()) || QFile::exists(pendingMark());
}

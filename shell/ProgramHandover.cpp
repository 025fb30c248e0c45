/*
 * Hands a running program over to its staged replacement by way of a small mark file in "old".
 * startAndAwait writes the pending mark, starts the new program and polls until the mark is gone,
 * the process ends or the time is up. In the new program, confirmOnceRunning reads that mark and,
 * from the event loop, renames it to "taken" before moving its own file to the final name. Both
 * sides compete for the pending mark by renaming it, and the loser backs out. The marks also
 * record the staged path, which removeLeftovers uses to clean up.
 */
#include "shell/ProgramHandover.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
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
    // Both programs arrive at the same files because the staged one lies in the running one's
    // folder. "old" is not created here; without it the pending mark cannot be opened and the
    // result is NoMark.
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

// Added by stagedPath and stripped by placeOf: /opt/app/tool becomes /opt/app/.new-tool and back.
// A name without it counts as not staged.
const QString kStagedPrefix = QStringLiteral(".new-");

// What a mark says: the running program waiting, where the new program starts, the name it takes,
// and the running program's file (another name where the new program keeps its downloaded one).
struct Plan
{
    qint64 waiting = 0;
    QString staged;
    QString place;
    QString running;
    // A default Plan is invalid, which is how readPlan reports a missing or short file; a first
    // line that is no number reads as 0 and fails here too.
    bool valid() const { return waiting > 0 && !staged.isEmpty() && !place.isEmpty() && !running.isEmpty(); }
};

QByteArray planText(const Plan& plan)
{
    // One value a line, in the order readPlan takes them: "4242", "/opt/app/.new-tool",
    // "/opt/app/tool", "/opt/app/tool".
    return QByteArray::number(plan.waiting) + '\n' + plan.staged.toUtf8() + '\n' + plan.place.toUtf8() + '\n'
        + plan.running.toUtf8() + '\n';
}

Plan readPlan(const QString& path)
{
    QFile file(path);
    Plan plan;
    if (!file.open(QIODevice::ReadOnly))
        return plan;
    const QList<QByteArray> lines = file.readAll().split('\n');
    // A full mark splits into five parts, the last one empty after the closing newline.
    if (lines.size() < 4)
        return plan;
    plan.waiting = lines[0].toLongLong();
    plan.staged = QString::fromUtf8(lines[1]);
    plan.place = QString::fromUtf8(lines[2]);
    plan.running = QString::fromUtf8(lines[3]);
    return plan;
}

void (*stepHook)(const char*) = nullptr;
bool awaited = false;
// Empty until takePlace has renamed this program's file; programFile then answers with it instead
// of the path the program started from.
QString placeTaken;

#ifdef Q_OS_WIN
bool processRuns(qint64 pid)
{
    HANDLE h = OpenProcess(SYNCHRONIZE, FALSE, DWORD(pid));
    if (!h)
        return false;
    // A wait of 0 ms only asks: the handle is signalled once the process has ended, so a timeout
    // means it still runs.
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
    // TerminateProcess returns before the process is gone, so its end is awaited, for 5 seconds at
    // most.
    WaitForSingleObject(h, 5000);
    CloseHandle(h);
}
#else
bool processRuns(qint64 pid)
{
    // Signal 0 delivers nothing and only tests the pid. Any error but ESRCH, such as a lack of
    // permission, still means that the process exists.
    if (::kill(pid_t(pid), 0) != 0 && errno == ESRCH)
        return false;
    // A detached program that ended and that no one has reaped yet still answers: its state says so.
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return true;
    const QByteArray line = stat.readAll();
    // The program name stands in parentheses and may itself hold blanks or a ')', so the last one
    // is sought. In "4242 (tool) Z 1" it is at 10 and the state at 12.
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
    // SIGTERM gives the program 3 seconds to end by itself before SIGKILL, so this call can block
    // for about 6 seconds.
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

void ProgramHandover::setStepHook(void (*hook)(const char* step))
{
    stepHook = hook;
}

void ProgramHandover::step(const char* name)
{
    if (stepHook)
        stepHook(name);
}

QString ProgramHandover::stagedPath(const QString& place)
{
    const QFileInfo info(place);
    return info.absolutePath() + QLatin1Char('/') + kStagedPrefix + info.fileName();
}

QString ProgramHandover::placeOf(const QString& staged)
{
    const QFileInfo info(staged);
    const QString name = info.fileName();
    if (!name.startsWith(kStagedPrefix))
        return QString();
    return info.absolutePath() + QLatin1Char('/') + name.mid(kStagedPrefix.size());
}

QString ProgramHandover::programFile()
{
    return placeTaken.isEmpty() ? QCoreApplication::applicationFilePath() : placeTaken;
}

bool ProgramHandover::moveOver(const QString& from, const QString& to)
{
#ifdef Q_OS_WIN
    // The converted strings are temporaries that live until the call has returned. Without
    // MOVEFILE_COPY_ALLOWED a move to another volume fails, as rename does across file systems, so
    // both paths must be on one volume.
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
    Plan plan;
    plan.waiting = QCoreApplication::applicationPid();
    // As the new program will see its own file.
    plan.staged = QFileInfo(program).canonicalFilePath();
    plan.place = placeOf(program);
    plan.running = programFile();
    QFile pending(pendingMark());
    const QByteArray text = planText(plan);
    // Nothing is started unless the mark is complete: a missing program file, a name without the
    // staged prefix or a short write all end in NoMark.
    if (plan.staged.isEmpty() || plan.place.isEmpty() || !pending.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || pending.write(text) != text.size() || !pending.flush()) {
        qDebug() << "ProgramHandover cannot make" << pending.fileName() << pending.errorString() << "for" << program;
        pending.remove();
        qDebug() << "ProgramHandover" << program << outcomeName(Outcome::NoMark);
        return Outcome::NoMark;
    }
    // Closed before the start, so that the new program reads the whole text and can rename the
    // file.
    pending.close();
    step("mark-made");

    qint64 pid = 0;
    Outcome outcome = Outcome::Silent;
    QElapsedTimer clock;
    clock.start();
    if (!QProcess::startDetached(program, QStringList(), QString(), &pid)) {
        outcome = Outcome::NotStarted;
    } else {
        qDebug() << "ProgramHandover started" << program << "pid" << pid << "and waits for it to show that it runs";
        while (clock.elapsed() < kShowLimitMs) {
            // The mark is looked at before the process, so a program that took it and then ended
            // soon after still counts as Runs.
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
        // Also reached with outcome still Silent or Ended: when the new program takes the mark
        // just after the last poll, the rename to "given-up" fails and the result becomes Runs.
        qDebug() << "ProgramHandover" << program << outcomeName(Outcome::Runs) << "after" << clock.elapsed() << "ms";
        return Outcome::Runs;
    }
    // NotStarted must not get here: pid names no started process then, and kill with pid 0 would
    // signal this program's own process group.
    if (outcome == Outcome::Silent || (outcome == Outcome::Ended && processRuns(pid)))
        endProcess(pid);
    qDebug() << "ProgramHandover" << program << outcomeName(outcome) << "after" << clock.elapsed() << "ms";
    return outcome;
}

void ProgramHandover::undone()
{
    // Until this call the given-up mark still names the staged file, so removeLeftovers can find
    // it.
    QFile::remove(givenUpMark());
}

namespace {
// The new program, shown to run, takes the program's name; the running program's file, where it
// has another name, goes into "old" after it.
void takePlace(const Plan& plan)
{
    if (!ProgramHandover::moveOver(plan.staged, plan.place)) {
        // The running program keeps its name and starts next time; this one runs from where it is.
        qDebug() << "ProgramHandover cannot move" << plan.staged << "to" << plan.place;
        return;
    }
    // Set only after the rename worked; otherwise programFile goes on naming the staged file,
    // which is where this program still is.
    placeTaken = plan.place;
    qDebug() << "ProgramHandover this program now is" << plan.place;
    if (plan.running != plan.place && QFile::exists(plan.running)) {
        const QString parked
            = QCoreApplication::applicationDirPath() + QStringLiteral("/old/") + QFileInfo(plan.running).fileName();
        if (!ProgramHandover::moveOver(plan.running, parked))
            qDebug() << "ProgramHandover cannot move" << plan.running << "into old";
    }
}
} // namespace

bool ProgramHandover::confirmOnceRunning(void (*removeFolders)(bool withOld))
{
    const QString self = QCoreApplication::applicationFilePath();
    const Plan plan = readPlan(pendingMark());
    // No mark, or one for another program, lets an ordinary start go on with false. A program
    // under a staged name gets true as well as an exit, so true alone does not mean that the
    // update stands.
    if (!plan.valid() || plan.staged != self) {
        if (placeOf(self).isEmpty())
            return false;
        // A staged program no handover waits for: its update was given up.
        qDebug() << "ProgramHandover no update waits for this program: it ends";
        // Deferred because QCoreApplication::exit has no effect before the event loop runs.
        QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
        return true;
    }
    awaited = true;
    // The plan is captured by value: the lambda runs after this function has returned, and by the
    // time takePlace needs the plan the pending mark has been renamed.
    QTimer::singleShot(0, [removeFolders, plan] {
        step("before-mark");
        if (!moveOver(pendingMark(), takenMark())) {
            // The running program gave up on this one.
            qDebug() << "ProgramHandover the update was given up: this program ends";
            QCoreApplication::exit(0);
            return;
        }
        qDebug() << "ProgramHandover this program runs: the update stands";
        step("mark-taken");
        // Only after the mark is won: moving earlier could replace the file of a running program
        // that had given up on this one.
        takePlace(plan);
        step("place-taken");
        // Comes last, since takePlace may just have parked the former program in "old". The
        // pointer is called unchecked and must not be null.
        removeFolders(true);
    });
    return true;
}

bool ProgramHandover::awaitedHere()
{
    return awaited;
}

bool ProgramHandover::oldFolderHeld()
{
    const Plan plan = readPlan(pendingMark());
    // A pending mark counts only while another live process stands behind it; one left by a
    // program that has ended, or made by this one, holds nothing.
    return plan.valid() && plan.waiting != QCoreApplication::applicationPid() && processRuns(plan.waiting);
}

// Does not ask oldFolderHeld itself, so the caller has to: during a handover the pending mark
// names a staged program that is still needed. The marks themselves stay.
void ProgramHandover::removeLeftovers()
{
    QStringList staged {stagedPath(programFile())};
    for (const QString& m : {pendingMark(), takenMark(), givenUpMark()}) {
        const Plan plan = readPlan(m);
        // Only a path with the staged prefix is put up for removal, so a mark that names an
        // ordinary program file cannot get it deleted.
        if (plan.valid() && !placeOf(plan.staged).isEmpty())
            staged << plan.staged;
    }
    for (const QString& path : qAsConst(staged))
        if (QFile::exists(path) && QFile::remove(path))
            qDebug() << "ProgramHandover removed" << path << "of an update that did not finish";
}

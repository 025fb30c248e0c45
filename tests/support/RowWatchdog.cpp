/*
 * Times each test row and ends the run when one passes its limit. RowLimitedTest brackets a row
 * with begin() and end() on one shared watchdog, whose own thread sleeps until the row's deadline.
 * A mutex guards the row's state, and a condition variable wakes the thread when that state
 * changes. An atomic pointer lets the static calls find the watchdog that last began a row.
 */
#include "RowWatchdog.h"

#include <QTest>
#include <QtGlobal>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace {

// The watchdog whose row runs now.
std::atomic<RowWatchdog*> armedWatchdog {nullptr};

QByteArray currentRow()
{
    QByteArray row = QTest::currentTestFunction() ? QByteArray(QTest::currentTestFunction()) : QByteArray("?");
    if (QTest::currentDataTag())
        row += '(' + QByteArray(QTest::currentDataTag()) + ')';
    return row;
}

// Every thread's stack, as QtTest's own watchdog prints it, where gdb can attach.
void dumpStacks()
{
    char cmd[192];
    // 1>&2 takes the error output before 2>/dev/null silences gdb's own complaints; swapped, the
    // stacks would be lost too.
    std::snprintf(cmd, sizeof cmd,
        "gdb -nx -batch -p %d -ex 'set height 0' -ex 'thread apply all bt' 1>&2 2>/dev/null </dev/null", int(getpid()));
    if (std::system(cmd) != 0)
        std::fprintf(stderr, "(no stacks: gdb is missing or cannot attach)\n");
}

} // namespace

RowWatchdog::RowWatchdog()
{
    bool ok = false;
    const int ms = qEnvironmentVariableIntValue("DSP_ROW_TIMEOUT", &ok);
    // An unset, unreadable, zero or negative value falls back to the default.
    m_limitMs = ok && ms > 0 ? ms : kDefaultLimitMs;
    m_tellEveryRow = qEnvironmentVariableIsSet("DSP_ROW_TIMES");
    m_thread = std::thread([this] { watch(); });
}

RowWatchdog::~RowWatchdog()
{
    {
        // Set under the lock so that watch() cannot miss it between its check and its wait.
        std::lock_guard<std::mutex> lock(m_mutex);
        m_quit = true;
    }
    m_wake.notify_all();
    m_thread.join();
    RowWatchdog* self = this;
    armedWatchdog.compare_exchange_strong(self, nullptr);
}

void RowWatchdog::begin()
{
    const QByteArray row = currentRow();
    std::lock_guard<std::mutex> lock(m_mutex);
    m_row = row;
    m_started = Clock::now();
    // Starts afresh, so an extendRow() in the row before does not carry over.
    m_rowLimitMs = m_limitMs;
    m_armed = true;
    m_wake.notify_all();
    armedWatchdog = this;
}

void RowWatchdog::end()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_armed)
        return;
    m_armed = false;
    m_wake.notify_all();
    const long long ms = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - m_started).count();
    // With a limit of 60000 ms, a row of 15001 ms is told as slow, one of 15000 ms is not.
    if (ms > m_rowLimitMs / 4)
        std::fprintf(stderr, "slow row: %s, %.1f s of its %d s\n", m_row.constData(), ms / 1000.0, m_rowLimitMs / 1000);
    else if (m_tellEveryRow)
        std::fprintf(stderr, "row: %s, %.2f s\n", m_row.constData(), ms / 1000.0);
    if (ms > m_longestMs) {
        m_longestMs = ms;
        m_longest = m_row;
        m_longestLimitMs = m_rowLimitMs;
    }
    if (QTest::currentTestFailed())
        m_failed.append(m_row);
}

long long RowWatchdog::rowMsLeft()
{
    RowWatchdog* w = armedWatchdog;
    if (!w)
        return -1;
    std::lock_guard<std::mutex> lock(w->m_mutex);
    if (!w->m_armed)
        return -1;
    const auto ran = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - w->m_started).count();
    return w->m_rowLimitMs - ran;
}

int RowWatchdog::rowLimitMs()
{
    RowWatchdog* w = armedWatchdog;
    if (!w)
        return -1;
    std::lock_guard<std::mutex> lock(w->m_mutex);
    return w->m_armed ? w->m_rowLimitMs : -1;
}

// The limit counts from the row's start and can only grow: at 60000, a call with 90000 moves the
// deadline 30 s later and one with 30000 changes nothing.
void RowWatchdog::extendRow(int ms)
{
    RowWatchdog* w = armedWatchdog;
    if (!w)
        return;
    {
        std::lock_guard<std::mutex> lock(w->m_mutex);
        if (w->m_armed && ms > w->m_rowLimitMs)
            w->m_rowLimitMs = ms;
    }
    w->m_wake.notify_all();
}

RowWatchdog& RowWatchdog::shared()
{
    static struct Shared
    {
        // Runs before the member watchdog is destroyed, so its figures can still be read.
        ~Shared() { watchdog.report(); }
        RowWatchdog watchdog;
    } shared;
    return shared.watchdog;
}

void RowWatchdog::report() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_longestMs >= 0)
        std::fprintf(stderr, "longest row: %s, %.1f s of its %d s\n", m_longest.constData(), m_longestMs / 1000.0,
            m_longestLimitMs / 1000);
    // Told last, where a log cut to its head and tail still shows them.
    for (const QByteArray& row : m_failed)
        std::fprintf(stderr, "failed row: %s\n", row.constData());
}

void RowWatchdog::watch()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    while (!m_quit) {
        if (!m_armed) {
            m_wake.wait(lock);
            continue;
        }
        const Clock::time_point deadline = m_started + std::chrono::milliseconds(m_rowLimitMs);
        // Woken early when the row ends, the next begins or the run ends; looked at again then.
        if (m_wake.wait_until(lock, deadline) == std::cv_status::no_timeout || Clock::now() < deadline)
            continue;
        // The state may have changed before the wait took the lock back: a row extended from 60 s
        // to 90 s no longer matches the old deadline and is waited for again.
        if (!m_armed || m_quit || m_started + std::chrono::milliseconds(m_rowLimitMs) != deadline)
            continue;
        std::fprintf(stderr, "\n=== %s ran past its limit of %d s; every thread's stack follows ===\n",
            m_row.constData(), m_rowLimitMs / 1000);
        // The lock stays held, so end() blocks and m_row cannot change meanwhile.
        dumpStacks();
        std::fprintf(stderr, "=== end of the stacks ===\n");
        // QtTest's message handler names the row again in its log, and ends the run.
        qFatal("the row ran past its limit of %d s", m_rowLimitMs / 1000);
    }
}

RowLimitedTest::RowLimitedTest(QObject* parent)
    : QObject(parent)
{
    RowWatchdog::shared();
    // Puts QtTest's own limit at 86400000 ms, a day, so that this watchdog acts first; a value set
    // from outside stays.
    if (!qEnvironmentVariableIsSet("QTEST_FUNCTION_TIMEOUT"))
        qputenv("QTEST_FUNCTION_TIMEOUT", QByteArray::number(24 * 3600 * 1000));
}

void RowLimitedTest::init()
{
    RowWatchdog::shared().begin();
}

void RowLimitedTest::cleanup()
{
    RowWatchdog::shared().end();
}

#pragma once

// Ends the run, naming the row and with every thread's stack, when one row (a data row, or a test
// function without data) runs past its limit. QtTest's own watchdog (QTEST_FUNCTION_TIMEOUT) times
// a whole test function, every data row of it together: a hang in one row of a long table would
// sit until CTest's limit for the entry, whose kill tells neither the row nor where it waits.
//
// The limit is DSP_ROW_TIMEOUT (ms) when set. A row that takes more than a quarter of it is told
// as slow, and the longest row is told at the end, so a table that creeps towards its limit shows.
// With DSP_ROW_TIMES set, every row's time is told.

#include <QByteArray>
#include <QList>
#include <QObject>

#include <chrono>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <string>
#include <thread>

class RowWatchdog
{
public:
    RowWatchdog();
    ~RowWatchdog();
    RowWatchdog(const RowWatchdog&) = delete;
    RowWatchdog& operator=(const RowWatchdog&) = delete;

    // Arms the limit for the row QtTest runs now (from init() or initTestCase()).
    void begin();
    // The row has ended (from cleanup()).
    void end();
    // Tells the longest row so far, then every row that failed.
    void report() const;

    static constexpr int kDefaultLimitMs = 180000;

    // The time left to the row that runs now and its whole limit, in ms (both -1 when no row is
    // armed): a generated test stops shrinking in time to print its case.
    static long long rowMsLeft();
    static int rowLimitMs();
    // The row that runs now may take ms from its start (a generated test whose cases the
    // ordinary limit cannot hold); the next row has the ordinary limit again.
    static void extendRow(int ms);

    // One for the whole run, for test classes that derive from RowLimitedTest; it tells the
    // longest row when the process ends.
    static RowWatchdog& shared();

private:
    void watch();

    using Clock = std::chrono::steady_clock;
    int m_limitMs = kDefaultLimitMs;
    int m_rowLimitMs = kDefaultLimitMs; // the row's that runs now
    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    Clock::time_point m_started;
    QByteArray m_row;
    QByteArray m_longest;
    long long m_longestMs = -1;
    int m_longestLimitMs = kDefaultLimitMs; // the longest row's own limit
    QList<QByteArray> m_failed; // the rows that failed, in order
    bool m_armed = false;
    bool m_quit = false;
    bool m_tellEveryRow = false;
    std::thread m_thread;
};

// A test class whose every row runs under the shared watchdog's limit: QtTest calls init() and
// cleanup() around each row. A class with an init() or a cleanup() of its own calls these first.
// QtTest's own watchdog, which would time a whole table of rows as one, is set aside unless the
// run sets QTEST_FUNCTION_TIMEOUT.
class RowLimitedTest : public QObject
{
    Q_OBJECT
public:
    explicit RowLimitedTest(QObject* parent = nullptr);

protected slots:
    void init();
    void cleanup();
};

// A generated test's clock for its shrinking: once a case has failed, each further try passes at
// once when the time is short, so that RapidCheck still prints the seed and the smallest case it
// found within the limit, instead of the run being ended unnamed. Each case begins with
//     const ShrinkDeadline::Case running(deadline);
//     if (!running.worthIt())
//         return;
class ShrinkDeadline
{
public:
    using Clock = std::chrono::steady_clock;
    // The shrinking stops budgetMs after the property began.
    explicit ShrinkDeadline(long long budgetMs)
        : m_end(Clock::now() + std::chrono::milliseconds(budgetMs))
    { }
    // The shrinking stops with a share of the row's limit left (RowWatchdog.cpp linked); budgetMs
    // when no row is armed.
    static ShrinkDeadline ofRow(double shareLeft, long long budgetMs)
    {
        const long long left = RowWatchdog::rowMsLeft();
        const int limit = RowWatchdog::rowLimitMs();
        return ShrinkDeadline(left < 0 ? budgetMs : left - (long long)(shareLeft * limit));
    }
    bool failed() const { return m_failed; }
    bool past() const { return Clock::now() >= m_end; }

    class Case
    {
    public:
        explicit Case(ShrinkDeadline& d)
            : m_deadline(d)
            , m_exceptions(std::uncaught_exceptions())
        { }
        ~Case()
        {
            // An assertion of RapidCheck leaves the case by an exception.
            if (std::uncaught_exceptions() > m_exceptions) {
                m_deadline.m_failed = true;
                m_deadline.m_shortest = m_text;
            }
        }
        Case(const Case&) = delete;
        Case& operator=(const Case&) = delete;
        // False for a shrinking's try once the time is past: it passes untried.
        bool worthIt() const { return !m_deadline.m_failed || !m_deadline.past(); }
        // The case in words, kept when it fails: RapidCheck's own print of the shrunk case runs it
        // once more, and past the deadline that run passes untried.
        void describe(std::string text) { m_text = std::move(text); }

    private:
        ShrinkDeadline& m_deadline;
        int m_exceptions;
        std::string m_text;
    };
    // The last case that failed (the smallest so far), as described.
    const std::string& shortestFailing() const { return m_shortest; }

private:
    Clock::time_point m_end;
    bool m_failed = false;
    std::string m_shortest;
};

#pragma once

// Ends the run, naming the row and with every thread's stack, when one row (a data row, or a test
// function without data) runs past its limit. QtTest's own watchdog (QTEST_FUNCTION_TIMEOUT) times
// a whole test function, every data row of it together: a hang in one row of a long table would
// sit until CTest's limit for the entry, whose kill tells neither the row nor where it waits.
//
// The limit is DSP_ROW_TIMEOUT (ms) when set. A row that takes more than a quarter of it is told
// as slow, and the longest row is told at the end, so a table that creeps towards its limit shows.

#include <QByteArray>
#include <QObject>

#include <chrono>
#include <condition_variable>
#include <mutex>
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
    // Tells the longest row so far.
    void report() const;

    static constexpr int kDefaultLimitMs = 180000;

    // One for the whole run, for test classes that derive from RowLimitedTest; it tells the
    // longest row when the process ends.
    static RowWatchdog& shared();

private:
    void watch();

    using Clock = std::chrono::steady_clock;
    int m_limitMs = kDefaultLimitMs;
    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    Clock::time_point m_started;
    QByteArray m_row;
    QByteArray m_longest;
    long long m_longestMs = -1;
    bool m_armed = false;
    bool m_quit = false;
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

#pragma once

// Waits of every test program (tests/support/EventLoopWait.cpp, linked into each one through the
// dsp_test_wait target): QTest::qWait runs the event loop for the time asked, waking every
// millisecond.

#include <functional>

// Runs the event loop until done() holds, looking every stepMs; false when ms passed first.
// QTest::qWaitFor sleeps 10 ms between its looks, longer than a worker step in the tests.
bool waitFor(const std::function<bool()>& done, int ms, int stepMs = 1);

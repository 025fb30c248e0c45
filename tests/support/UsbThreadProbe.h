#pragma once

// What tests look at inside the USB worker, and the request budget they set for a cadence of
// their own. Call on the worker's thread (UsbWorkerHost::run, runOnWorker).

#include "device/UsbThread.h"

struct UsbThreadProbe
{
    static const TxRing& ring(const UsbThread& w) { return w.m_ring; }
    static bool inFlight(const UsbThread& w) { return w.m_inFlight; }
    // Nothing waits in the queue and nothing is out.
    static bool idle(const UsbThread& w) { return w.m_ring.isEmpty() && !w.m_inFlight; }
    // Nothing waits in the queue and no queued request is out (the heartbeat may be).
    static bool quiet(const UsbThread& w) { return w.m_ring.isEmpty() && !w.m_requestOut; }
    // A queued request is out (not the heartbeat).
    static bool requestOut(const UsbThread& w) { return w.m_requestOut; }
    static int stepCounter(const UsbThread& w) { return w.m_step; }
    static int startupState(const UsbThread& w) { return w.m_startup; }
    static int heartbeatBudget(const UsbThread& w) { return w.m_heartbeatBudget; }
    // The steps left to the request in flight.
    static int requestBudget(const UsbThread& w) { return w.m_requestBudget; }
    // The poll steps a request's answer is waited for from its next request on (kRequestBudget
    // unless set); at least 1.
    static void setRequestBudget(UsbThread& w, int steps) { w.m_requestBudgetSteps = steps < 1 ? 1 : steps; }
    // The poll steps an answer is waited for before the request is written again (kAnswerWaitSteps
    // unless set), from its next request on; at least 1.
    static void setAnswerWait(UsbThread& w, int steps) { w.m_answerWaitSteps = steps < 1 ? 1 : steps; }
    // Writes of the request in flight still allowed after this one.
    static int triesLeft(const UsbThread& w) { return w.m_triesLeft; }
};

#pragma once

// The cases the Ibis window (Ibis, Lark and Stilt modes) and the Ruff window share: their window
// class and pairs, the exact opening read, the strips and curve editor after a recall, and the
// changes the generic table leaves out (low pass, unbridging, the last link and delay-group
// words, a click on a curve button).

#include "WindowHarness.h"

struct IbisRuffModel
{
    const char* name;
    const char* windowClass;
    int outputs;
    int inputs;
    uint32_t bridgeable; // pairs
};

QVector<WindowCase> ibisRuffCases(const WindowModel& m);
QVector<WindowScenario> ibisRuffScenarios(const WindowModel& m, const IbisRuffModel& expected);

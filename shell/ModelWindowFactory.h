#pragma once

#include "device/ModelFlags.h"
#include "shell/Select.h"

#include <QPoint>
#include <QSize>
#include <QString>
#include <cstdint>

class CCFrameless;
class ModelSelectionPanel;

// Model windows register a maker per model bit; the factory creates the window of the model the
// selection panel names. A model without a registered window gets the main-window base, titled
// with the model's name, so start-up runs end to end for every model.
using ModelWindowMaker = CCFrameless* (*)();

// Registers (or replaces) the maker for one model bit; returns true so it can initialise a static.
bool registerModelWindow(uint32_t bit, ModelWindowMaker maker);
ModelWindowMaker registeredModelWindow(uint32_t bit);

// Registers a model window from a model library's source file, e.g.
//   DSP_REGISTER_MODEL_WINDOW(Kite, 0x8, new KiteWindow(nullptr))
// The library must be an OBJECT library (dsp_add_library(... OBJECT ...)) so the linker keeps
// the registration; see the start-up notes.
#define DSP_REGISTER_MODEL_WINDOW(tag, bit, expr)                                                                      \
    namespace {                                                                                                        \
    const bool dspModelWindowRegistered_##tag = registerModelWindow((bit), []() -> CCFrameless* { return (expr); });   \
    }

// The first bit of the factory's order that is set in model (0 when none is).
uint32_t factoryModelBit(uint32_t model);
// The name the factory gives the window of a model bit ("Smew" for both revisions).
QString modelWindowName(uint32_t bit);
// Where a window of the given size is centred on a screen (integer division toward zero).
QPoint centredWindowPosition(QSize window, int screenWidth, int screenHeight);

// The handler of the panel's model signal: stores ModelFlags, creates and places the window,
// shows it at once (chosen by hand, stype 1) or when its loading reaches 100 % (detected).
// Returns the window (or null); it lives until the application ends.
CCFrameless* createModelWindow(ModelSelectionPanel* panel, int screenWidth, int screenHeight, Select model, int stype);

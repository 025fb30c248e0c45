#pragma once

// The old names of the shared test support, for tests written before it moved to tests/support.
#include "tests/support/TestRegistry.h"
#include "tests/support/WidgetTestSupport.h"

#define CONTROLS_TEST(Class) DSP_TEST(Class)
namespace ControlsTests = WidgetTest;

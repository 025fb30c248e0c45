#pragma once

#include "tests/support/TestRegistry.h"
#include "tests/support/WidgetTestSupport.h"

#include <QPointer>

// Test classes register themselves; main() runs each one in turn.
using ShellTestRegistry = TestRegistry;
#define SHELL_TEST(Class) DSP_TEST(Class);

using WidgetTest::sendMouse;
using WidgetTest::whenModal;

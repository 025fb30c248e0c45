#pragma once

#include <QObject>
#include <vector>

// Each test class of the protocol binary registers its factory here; main runs them all.
using TestFactory = QObject* (*)();
std::vector<TestFactory>& protocolTests();

struct RegisterTest
{
    explicit RegisterTest(TestFactory f) { protocolTests().push_back(f); }
};

#define DSP_REGISTER_TEST(Class) static RegisterTest register_##Class([]() -> QObject* { return new Class; })

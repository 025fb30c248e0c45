#pragma once

// One binary per area runs every test class of the area: each file registers its classes with
// DSP_TEST(Class) and main() creates the application, then returns TestRegistry::runAll().

#include <QObject>
#include <QtTest>

#include <functional>
#include <memory>
#include <vector>

struct TestRegistry
{
    using Maker = std::function<std::unique_ptr<QObject>()>;
    static std::vector<Maker>& makers()
    {
        static std::vector<Maker> list;
        return list;
    }
    template <typename T> struct Add
    {
        Add()
        {
            makers().push_back([] { return std::make_unique<T>(); });
        }
    };
    // Runs each registered class in turn (only the one DSP_TEST_CLASS names, when set, so that
    // one class's functions can be picked); 0 when none failed.
    static int runAll(int argc, char** argv)
    {
        // QtTest reads its function limit once, at the first function of the run: a RowLimitedTest
        // class set aside only when it comes first. Rows have limits of their own, the rest CTest's.
        if (!qEnvironmentVariableIsSet("QTEST_FUNCTION_TIMEOUT"))
            qputenv("QTEST_FUNCTION_TIMEOUT", QByteArray::number(24 * 3600 * 1000));
        const QByteArray only = qgetenv("DSP_TEST_CLASS");
        int failures = 0;
        for (const auto& make : makers()) {
            std::unique_ptr<QObject> test = make();
            if (!only.isEmpty() && only != test->metaObject()->className())
                continue;
            failures += QTest::qExec(test.get(), argc, argv);
        }
        return failures == 0 ? 0 : 1;
    }
};

#define DSP_TEST(Class) static TestRegistry::Add<Class> dspTestAdd_##Class

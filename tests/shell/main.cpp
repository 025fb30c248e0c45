/*
 * Builds and runs the registered tests in turn under one QApplication, and exits with 1 if any
 * check failed.
 */
#include "ShellTestSupport.h"

#include <QApplication>
#include <QtTest>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    int failures = 0;
    for (const auto& make : ShellTestRegistry::makers()) {
        std::unique_ptr<QObject> test = make();
        failures += QTest::qExec(test.get(), argc, argv);
    }
    return failures == 0 ? 0 : 1;
}

/*
 * Runs each registered test object in turn under one application, summing their failures into the
 * exit status.
 */
#include "usb_tests.h"

#include <QCoreApplication>
#include <QtTest>

std::vector<TestFactory>& usbTests()
{
    // Built on first call, so other files may add to it during static initialisation.
    static std::vector<TestFactory> tests;
    return tests;
}

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    int failed = 0;
    for (auto* make : usbTests()) {
        QObject* test = make();
        failed += QTest::qExec(test, argc, argv);
        delete test;
    }
    // 256 failures returned raw could wrap to 0.
    return failed == 0 ? 0 : 1;
}

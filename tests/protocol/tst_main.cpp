#include "protocol_tests.h"

#include <QCoreApplication>
#include <QtTest>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    int failed = 0;
    for (auto* make : protocolTests()) {
        QObject* test = make();
        failed += QTest::qExec(test, argc, argv);
        delete test;
    }
    return failed == 0 ? 0 : 1;
}

std::vector<TestFactory>& protocolTests()
{
    static std::vector<TestFactory> tests;
    return tests;
}

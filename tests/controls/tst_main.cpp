#include "ControlsTestSupport.h"

#include <QApplication>
#include <QtTest>
#include <memory>

std::vector<ControlsTests::Factory>& ControlsTests::registry()
{
    static std::vector<Factory> tests;
    return tests;
}

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    int failures = 0;
    for (const auto& make : ControlsTests::registry()) {
        std::unique_ptr<QObject> test(make());
        failures += QTest::qExec(test.get(), argc, argv);
    }
    return failures == 0 ? 0 : 1;
}

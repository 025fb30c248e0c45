/*
 * Runs each registered test object in turn under one QApplication, adds up their failures and
 * exits with 1 if there were any.
 */
#include "ModelsTestSupport.h"

#include <QApplication>
#include <QtTest>
#include <memory>

std::vector<ModelsTests::Factory>& ModelsTests::registry()
{
    // Built on the first call, so it is ready even for a caller running during another file's
    // static initialisation.
    static std::vector<Factory> tests;
    return tests;
}

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    qRegisterMetaType<char*>("char*");
    int failures = 0;
    for (const auto& make : ModelsTests::registry()) {
        std::unique_ptr<QObject> test(make());
        failures += QTest::qExec(test.get(), argc, argv);
    }
    return failures == 0 ? 0 : 1;
}

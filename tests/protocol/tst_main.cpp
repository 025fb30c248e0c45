/*
 * Starts a Qt core application, then returns the registered tests' combined result as the exit
 * code.
 */
#include "tests/support/TestRegistry.h"

#include <QCoreApplication>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    return TestRegistry::runAll(argc, argv);
}

/*
 * Creates the QApplication that widgets need, then runs the registered tests.
 */
#include "tests/support/TestRegistry.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    return TestRegistry::runAll(argc, argv);
}

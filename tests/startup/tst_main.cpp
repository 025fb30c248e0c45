/*
 * Supplies main(), which runs the test slots of one TestStartup object.
 */
#include "tst_startup.h"

#include <QtTest>

QTEST_MAIN(TestStartup)

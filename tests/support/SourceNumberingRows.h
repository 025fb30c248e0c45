#pragma once

#include <QtTest>

// The title bar's source indices and the device numbers they stand for, as the rows of a data table
// with the columns "index" and "device".
inline void addSourceNumberingRows()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("device");
    QTest::newRow("0") << 0 << 0;
    QTest::newRow("1") << 1 << 1;
    QTest::newRow("2 is 3") << 2 << 3;
    QTest::newRow("3 is 2") << 3 << 2;
    QTest::newRow("4") << 4 << 4;
    QTest::newRow("5") << 5 << 5;
    QTest::newRow("6 is 0") << 6 << 0;
    QTest::newRow("-1 is 0") << -1 << 0;
}

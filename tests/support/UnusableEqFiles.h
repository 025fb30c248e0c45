#pragma once

// EQ import files that change nothing: those the reader takes but that set no band of the table,
// and those it cannot read at all, which the import refuses in words.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTest>

namespace UnusableEqFiles {

// The table: the file's text; folder, a folder where the file should be; refused, the import says
// so. The files are for a table of bands bands whose band (from 1) the test has set: a file names
// it where its shape keeps the number from being used, and names the first number past the table.
inline void addRows(int band, int bands)
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("folder");
    QTest::addColumn<bool>("refused");
    const QByteArray n = QByteArray::number(band);
    const QByteArray past = QByteArray::number(bands + 1);
    QTest::newRow("no eq") << QByteArray(R"({"bands":[{"number":)" + n + R"(,"freq":99}]})") << false << false;
    QTest::newRow("eq is an object") << QByteArray(R"({"eq":{"number":)" + n + R"(,"freq":99}})") << false << false;
    QTest::newRow("no usable band") << QByteArray(
        R"({"eq":[{"number":0,"freq":50},{"number":)" + past + R"(,"gain":3},"x",{"number":"3","freq":70}]})")
                                    << false << false;
    QTest::newRow("empty") << QByteArray() << false << true;
    QTest::newRow("malformed") << QByteArray(R"({"eq":[{"number":)" + n + ",") << false << true;
    QTest::newRow("array") << QByteArray(R"([{"number":)" + n + R"(,"freq":99}])") << false << true;
    QTest::newRow("unreadable") << QByteArray() << true << true;
}

// Puts a row's file at path: its text, or a folder of that name.
inline bool place(const QString& path, const QByteArray& text, bool folder)
{
    if (folder)
        return QDir().mkdir(path);
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(text) == text.size();
}

} // namespace UnusableEqFiles

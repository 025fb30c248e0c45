/*
 * Feeds small JSON texts to the EQ file reader and compares the band table it leaves with an
 * expected one. A case starts from a table of defaults, writes its text into a temporary folder
 * and calls EqImportFile::read with the table and its length. After a successful read the named
 * bands must hold the file's values, brought within limits, and the others their defaults. After a
 * failed read the result is false, a known debug message was logged and the table is as before.
 * Band numbers in the files count from 1, table indexes from 0.
 */
#include "EqTestMain.h"
#include "eq/EqImportFile.h"

#include <QTemporaryDir>
#include <QtTest>
#include <array>

namespace {
using Table = std::array<EqBandParam, 31>;

// Used for both the table being read into and the expected one, so a band that the file does not
// name must come out equal to its default.
Table defaultTable()
{
    Table t;
    for (int i = 0; i < 31; ++i)
        t[i] = {Peaking, IsoBandFreqs[i], kDefaultQ, 0.0, false};
    return t;
}

// One expected difference from the defaults. The index counts from 0, so "number":3 in a file is
// index 2 here.
struct Band
{
    int index;
    EqBandParam band;
};
} // namespace
// Lets a list of bands be a test data column and be fetched again by QFETCH. The macro specialises
// a Qt template, so it has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(QList<Band>)

class TestImport : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;

    // Reuses one path for every row and truncates it, so no text of an earlier row is left behind.
    // The file is flushed and closed when f goes out of scope, before the caller hands the path to
    // the reader. QVERIFY cannot be used here because it returns without a value, hence qFatal.
    QString write(const QByteArray& text)
    {
        const QString path = m_dir.filePath(QStringLiteral("eq.json"));
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            qFatal("cannot write %s", qPrintable(path));
        f.write(text);
        return path;
    }

private slots:
    void kindNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("kind");
        QTest::newRow("PK") << "PK" << 0;
        QTest::newRow("LS") << "LS" << 1;
        QTest::newRow("HS") << "HS" << 2;
        QTest::newRow("NF") << "NF" << 3;
        QTest::newRow("AP1") << "AP1" << 4;
        QTest::newRow("AP2") << "AP2" << 5;
        // Names match exactly. Another case, an empty name or a trailing blank gives 0, the same
        // kind as PK, and not an error.
        QTest::newRow("lower case") << "ls" << 0;
        QTest::newRow("empty") << "" << 0;
        QTest::newRow("blank after") << "HS " << 0;
    }
    void kindNames()
    {
        QFETCH(QString, name);
        QFETCH(int, kind);
        QCOMPARE(filterTypeFromName(name), kind);
    }

    // Each file gives the changed bands; every other band keeps its default.
    void readsBands_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QList<Band>>("changed");
        // The fraction of a frequency is dropped: 100.7 becomes 100, where rounding would give
        // 101.
        QTest::newRow("one shelf") << QByteArray(
            R"({"eq":[{"number":3,"type":"LS","freq":100.7,"gain":-4.5,"q":0.7}]})")
                                   << QList<Band> {{2, {LowShelf, 100, 0.7, -4.5, false}}};
        QTest::newRow("lower-case type is peaking")
            << QByteArray(R"({"eq":[{"number":1,"type":"ls","freq":30,"gain":2,"q":1}]})")
            << QList<Band> {{0, {Peaking, 30, 1.0, 2.0, false}}};
        // Below 1, above 31, fractional, text or absent: none of these numbers selects a band, and
        // the read still succeeds. The last element shows that reading goes on after them and that
        // 31 is accepted, as index 30.
        QTest::newRow("bad numbers ignored") << QByteArray(R"({"eq":[{"number":0,"freq":50},{"number":32,"freq":50},
            {"number":2.5,"freq":50},{"number":"3","freq":50},{"freq":50},{"number":31,"freq":500}]})")
                                             << QList<Band> {{30, {Peaking, 500, kDefaultQ, 0.0, false}}};
        QTest::newRow("last duplicate wins") << QByteArray(R"({"eq":[{"number":5,"freq":100,"gain":1,"q":1},
            {"number":5,"type":"NF","freq":200,"gain":3,"q":2}]})")
                                             << QList<Band> {{4, {Notch, 200, 2.0, 3.0, false}}};
        QTest::newRow("non-objects skipped") << QByteArray(R"({"eq":[1,"x",null,[2],{"number":2,"freq":26}]})")
                                             << QList<Band> {{1, {Peaking, 26, kDefaultQ, 0.0, false}}};
        // An object without an "eq" array is a successful read that changes nothing, unlike a
        // document whose root is an array, which fails.
        QTest::newRow("eq missing") << QByteArray(R"({"bands":[{"number":1,"freq":99}]})") << QList<Band> {};
        QTest::newRow("eq is an object") << QByteArray(R"({"eq":{"number":1,"freq":99}})") << QList<Band> {};
        // Values from outside stay within what a band row accepts.
        QTest::newRow("zeros clamped") << QByteArray(R"({"eq":[{"number":4,"type":"PK","freq":0,"gain":0,"q":0}]})")
                                       << QList<Band> {{3, {Peaking, 20, 0.2, 0.0, false}}};
        QTest::newRow("negatives clamped") << QByteArray(R"({"eq":[{"number":4,"freq":-500,"gain":-40,"q":-3}]})")
                                           << QList<Band> {{3, {Peaking, 20, 0.2, -15.0, false}}};
        // 1e300 fits no integer type, so a frequency has to be limited before it is converted to a
        // whole number.
        QTest::newRow("huge clamped") << QByteArray(R"({"eq":[{"number":6,"freq":1e300,"gain":1e300,"q":1e300}]})")
                                      << QList<Band> {{5, {Peaking, 20000, 16.0, 15.0, false}}};
        // The upper limit of q depends on the kind: a shelf stops at 1.42, while the peaking band
        // above may reach 16.
        QTest::newRow("shelf q limit") << QByteArray(R"({"eq":[{"number":7,"type":"HS","freq":8000,"gain":3,"q":5}]})")
                                       << QList<Band> {{6, {HighShelf, 8000, 1.42, 3.0, false}}};
        QTest::newRow("missing values keep defaults") << QByteArray(R"({"eq":[{"number":8,"type":"NF"}]})")
                                                      << QList<Band> {{7, {Notch, 100, kDefaultQ, 0.0, false}}};
        // A shelf without a q reads 1.42, the limit from the row before last, while a notch
        // without one keeps kDefaultQ.
        QTest::newRow("missing q of a shelf") << QByteArray(R"({"eq":[{"number":9,"type":"LS","gain":6}]})")
                                              << QList<Band> {{8, {LowShelf, 125, 1.42, 6.0, false}}};
        QTest::newRow("strings are missing values")
            << QByteArray(R"({"eq":[{"number":10,"freq":"1000","gain":"9","q":"2"}]})")
            << QList<Band> {{9, {Peaking, 160, kDefaultQ, 0.0, false}}};
    }
    void readsBands()
    {
        QFETCH(QByteArray, json);
        QFETCH(QList<Band>, changed);
        Table expected = defaultTable();
        for (const Band& b : changed)
            expected[b.index] = b.band;
        Table table = defaultTable();
        QVERIFY(EqImportFile::read(write(json), table.data(), 31));
        // Walks the whole table, not just the changed bands, so a value written to a wrong index
        // fails too.
        for (int i = 0; i < 31; ++i) {
            QCOMPARE(table[i].kind, expected[i].kind);
            QCOMPARE(table[i].freq, expected[i].freq);
            QCOMPARE(table[i].q, expected[i].q);
            QCOMPARE(table[i].gain, expected[i].gain);
            QCOMPARE(table[i].bypass, expected[i].bypass);
        }
    }

    void failuresChangeNothing_data()
    {
        // A message ending in * is matched by its beginning; the others must match in full.
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("message");
        QTest::newRow("array") << QByteArray(R"([{"number":1}])") << "JSON document is not an object";
        QTest::newRow("empty") << QByteArray() << "Failed to parse JSON: \"illegal value\"";
        QTest::newRow("truncated") << QByteArray(R"({"eq":[{"number":1,)") << "Failed to parse JSON:*";
    }
    void failuresChangeNothing()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, message);
        Table table = defaultTable();
        // A gain that differs from the default, so a reader that reset the table before failing
        // would be noticed.
        table[0].gain = 3.0;
        // The star is cut off and the rest escaped, so its punctuation is taken literally. The
        // expectation must be set before the read, and the test also fails if the message never
        // comes.
        if (message.endsWith('*'))
            QTest::ignoreMessage(QtDebugMsg, QRegularExpression('^' + QRegularExpression::escape(message.chopped(1))));
        else
            QTest::ignoreMessage(QtDebugMsg, qPrintable(message));
        QVERIFY(!EqImportFile::read(write(json), table.data(), 31));
        QCOMPARE(table[0].gain, 3.0);
        QCOMPARE(table[1].freq, 25);
    }

    void missingFile()
    {
        Table table = defaultTable();
        QTest::ignoreMessage(QtDebugMsg, "Open EQ file failed!");
        QVERIFY(!EqImportFile::read(m_dir.filePath(QStringLiteral("none.json")), table.data(), 31));
    }

    // The input panel reads 10 bands: numbers 11 to 31 are accepted and change nothing.
    void shorterTable()
    {
        std::array<EqBandParam, 10> table;
        for (int i = 0; i < 10; ++i)
            table[i] = {Peaking, InputBandCentres[i], kDefaultQ, 0.0, false};
        // Number 12 comes first to show that it is passed over without ending the read. Number 10
        // is the last one that fits, at index 9, and index 8 still holds its default of 10000.
        QVERIFY(EqImportFile::read(
            write(R"({"eq":[{"number":12,"freq":1000},{"number":10,"freq":15000}]})"), table.data(), 10));
        QCOMPARE(table[9].freq, 15000);
        QCOMPARE(table[8].freq, 10000);
    }
};

EQ_TEST(TestImport)
#include "tst_import.moc"

#include <QCoreApplication>
#include <QtTest>

QObject* makeTestCodec();
QObject* makeTestDispatch();
QObject* makeTestEndToEnd();
QObject* makeTestFileProperty();

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    // QtTest reads its function limit once, at the first function it runs: the file property's
    // rows have limits of their own (RowLimitedTest), which a whole table's limit would cut short.
    if (!qEnvironmentVariableIsSet("QTEST_FUNCTION_TIMEOUT"))
        qputenv("QTEST_FUNCTION_TIMEOUT", QByteArray::number(24 * 3600 * 1000));
    int failed = 0;
    for (auto make : {makeTestCodec, makeTestDispatch, makeTestEndToEnd, makeTestFileProperty}) {
        QObject* test = make();
        failed += QTest::qExec(test, argc, argv);
        delete test;
    }
    return failed == 0 ? 0 : 1;
}

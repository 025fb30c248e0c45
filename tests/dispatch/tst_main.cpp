#include <QCoreApplication>
#include <QtTest>

QObject* makeTestCodec();
QObject* makeTestDispatch();
QObject* makeTestEndToEnd();
QObject* makeTestFileProperty();

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    int failed = 0;
    for (auto make : {makeTestCodec, makeTestDispatch, makeTestEndToEnd, makeTestFileProperty}) {
        QObject* test = make();
        failed += QTest::qExec(test, argc, argv);
        delete test;
    }
    return failed == 0 ? 0 : 1;
}

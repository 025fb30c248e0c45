#include <QCoreApplication>
#include <QtTest>

QObject* makeTestCodec();
QObject* makeTestDispatch();
QObject* makeTestEndToEnd();

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    int failed = 0;
    for (auto make : {makeTestCodec, makeTestDispatch, makeTestEndToEnd}) {
        QObject* test = make();
        failed += QTest::qExec(test, argc, argv);
        delete test;
    }
    return failed == 0 ? 0 : 1;
}

#include "EqTestMain.h"

#include <QApplication>
#include <QtTest>
#include <memory>

// usage: tst_eq [TestClass [QtTest arguments]] runs one class, tst_eq [QtTest arguments] all of them.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QByteArray only = argc > 1 && argv[1][0] != '-' ? QByteArray(argv[1]) : QByteArray();
    int failed = 0;
    for (const auto& make : eqtest::registry()) {
        std::unique_ptr<QObject> test(make());
        if (only.isEmpty()) {
            failed += QTest::qExec(test.get(), argc, argv);
        } else if (only == test->metaObject()->className()) {
            argv[1] = argv[0];
            failed += QTest::qExec(test.get(), argc - 1, argv + 1);
        }
    }
    return failed == 0 ? 0 : 1;
}

#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QTranslator>
#include <QtTest>

class TestResources : public QObject
{
    Q_OBJECT
private slots:
    void translationsAreCompiledIn_data()
    {
        QTest::addColumn<QString>("path");
        for (const char* lang : {"cn", "en", "de", "fr", "it", "sp", "kr"})
            QTest::newRow(lang) << QStringLiteral(":/language/veltro_%1.qm").arg(QLatin1String(lang));
    }
    void translationsAreCompiledIn()
    {
        QFETCH(QString, path);
        QTranslator translator;
        QVERIFY2(translator.load(path), qPrintable(path));
    }
    void fontIsCompiledIn()
    {
        QVERIFY(QFile::exists(QStringLiteral(":/Roboto-Regular.ttf")));
        const int id = QFontDatabase::addApplicationFont(QStringLiteral(":/Roboto-Regular.ttf"));
        QVERIFY(id >= 0);
        QVERIFY(QFontDatabase::applicationFontFamilies(id).contains(QStringLiteral("Roboto")));
    }
};

QTEST_MAIN(TestResources)
#include "tst_resources.moc"

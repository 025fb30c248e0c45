#include "controls/CCSceneAndMiscPanel.h"
#include "controls/CCTotalVolPanel.h"
#include "controls/DelayGroup.h"
#include "tests/support/TestRegistry.h"
#include "tests/support/WidgetTestSupport.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTranslator>
#include <QtTest>

// The pictures the controls name are compiled in, and their texts are translated.
class TestTexts : public QObject
{
    Q_OBJECT
private slots:
    void picturesExist_data()
    {
        QTest::addColumn<QString>("path");
        // Every ":/images/..." the controls' sources name.
        QDirIterator it(QStringLiteral(DSP_CONTROLS_SOURCE_DIR), {QStringLiteral("*.cpp")});
        const QRegularExpression name(QStringLiteral(":/images/[^\")]+\\.png"));
        QSet<QString> seen;
        while (it.hasNext()) {
            QFile f(it.next());
            QVERIFY(f.open(QIODevice::ReadOnly));
            auto matches = name.globalMatch(QString::fromUtf8(f.readAll()));
            while (matches.hasNext()) {
                const QString path = matches.next().captured(0);
                if (!seen.contains(path))
                    QTest::newRow(qPrintable(path)) << path;
                seen.insert(path);
            }
        }
        QVERIFY(seen.size() >= 20);
    }
    void picturesExist()
    {
        QFETCH(QString, path);
        QVERIFY2(QFile::exists(path), qPrintable(path));
        QVERIFY(!QImage(path).isNull());
    }

    void translated_data()
    {
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QString>("context");
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("text");
        QTest::newRow("en master") << "en"
                                   << "CCTotalVolPanel"
                                   << "总音量"
                                   << "Master Vol";
        QTest::newRow("en off") << "en"
                                << "CCTotalVolPanel"
                                << "OFF"
                                << "OFF";
        QTest::newRow("en time") << "en"
                                 << "CCSceneAndMiscPanel"
                                 << "时间"
                                 << "Time";
        QTest::newRow("en phase") << "en"
                                  << "DelayItemWidget"
                                  << "反相"
                                  << "180°";
        QTest::newRow("en calc") << "en"
                                 << "DelayCalculator"
                                 << "延时计算"
                                 << "Delay Calc";
        QTest::newRow("en source") << "en"
                                   << "CCSourceInputSelectBox"
                                   << "高/低电平"
                                   << "H/L Level";
        QTest::newRow("de group") << "de"
                                  << "DelayItemWidget"
                                  << "分组："
                                  << "Gruppe:";
        QTest::newRow("kr time") << "kr"
                                 << "CCTimePanel"
                                 << "时间"
                                 << "시간";
        // The crossover family is named whole: alone, "Linkwitz" names another filter.
        for (const char* lang : {"de", "fr", "it", "sp"})
            QTest::addRow("%s linkwitz-riley", lang) << lang << "CCFilter"
                                                     << "宁克"
                                                     << "Linkwitz-Riley";
        QTest::newRow("en linkwitz riley") << "en"
                                           << "CCFilter"
                                           << "宁克"
                                           << "Linkwitz Riley";
        QTest::newRow("kr linkwitz-riley") << "kr"
                                           << "CCFilter"
                                           << "宁克"
                                           << "링크위츠-라일리";
        QTest::newRow("cn keeps chinese") << "cn"
                                          << "DelayGroup"
                                          << "延时设置"
                                          << "延时设置";
    }
    void translated()
    {
        QFETCH(QString, lang);
        QFETCH(QString, context);
        QFETCH(QString, source);
        QFETCH(QString, text);
        QTranslator translator;
        QVERIFY(translator.load(QStringLiteral(":/language/veltro_%1.qm").arg(lang)));
        QCOMPARE(translator.translate(qPrintable(context), source.toUtf8().constData()), text);
    }

    void languageChangeRetranslates()
    {
        CCSceneAndMiscPanel panel;
        CCTotalVolPanel total;
        DelayGroup group(2);
        QTranslator translator;
        QVERIFY(translator.load(QStringLiteral(":/language/veltro_en.qm")));
        QCoreApplication::installTranslator(&translator);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
        QCOMPARE(panel.timeButton()->text(), QStringLiteral("Time"));
        QCOMPARE(group.unitButton(0)->text(), QStringLiteral("ms"));
        QCOMPARE(group.row(0)->phaseButton()->text(), QStringLiteral("0°"));
        QCOMPARE(total.findChild<QLabel*>()->text(), QStringLiteral("Master Vol"));
        QCoreApplication::removeTranslator(&translator);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
        QCOMPARE(panel.timeButton()->text(), QStringLiteral("时间"));
    }
};

DSP_TEST(TestTexts);
#include "tst_texts.moc"

// The language setting and the translation it installs.
#include "tst_startup.h"

#include "shell/Language.h"

#include <QCoreApplication>
#include <QSettings>
#include <QTranslator>
#include <QtTest>

// storeZero tells whether the caller is to be asked to write 0 back as the setting. Code 0 follows
// the system language and falls back to English where there is no file for it, as for Japanese;
// that is a valid setting, so nothing is stored.
void TestStartup::translationForLanguage_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("system");
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("storeZero");
    const QString en = QStringLiteral(":/language/veltro_en.qm");
    QTest::newRow("0 on a French system") << "0"
                                          << "French"
                                          << ":/language/veltro_fr.qm" << false;
    QTest::newRow("0 on a Japanese system") << "0"
                                            << "Japanese" << en << false;
    QTest::newRow("0 on a Chinese system") << "0"
                                           << "Chinese"
                                           << ":/language/veltro_cn.qm" << false;
    QTest::newRow("0 on a German system") << "0"
                                          << "German"
                                          << ":/language/veltro_de.qm" << false;
    QTest::newRow("0 on a Korean system") << "0"
                                          << "Korean"
                                          << ":/language/veltro_kr.qm" << false;
    QTest::newRow("0 on a Spanish system") << "0"
                                           << "Spanish"
                                           << ":/language/veltro_sp.qm" << false;
    QTest::newRow("0 on an Italian system") << "0"
                                            << "Italian"
                                            << ":/language/veltro_it.qm" << false;
    const char* const files[] = {"cn", "en", "de", "fr", "it", "sp", "kr"};
    // The codes count from 1 and the array from 0, so code 3 takes files[2], "de". The system
    // language is Japanese, which alone would lead to English, so the other files can only come
    // from the code.
    for (int i = 1; i <= 7; ++i)
        QTest::newRow(qPrintable(QStringLiteral("code %1").arg(i)))
            << QString::number(i) << "Japanese" << QStringLiteral(":/language/veltro_%1.qm").arg(files[i - 1]) << false;
    // From here on the codes are not valid ones. The system is French, so a code wrongly treated
    // as 0 would give the French file instead of English, and each row expects the setting to be
    // reset.
    QTest::newRow("absent (EN)") << "EN"
                                 << "French" << en << true;
    QTest::newRow("8") << "8"
                       << "French" << en << true;
    QTest::newRow("lower-case en") << "en"
                                   << "French" << en << true;
    // Codes are matched exactly: a blank in front is not trimmed away, or this would select
    // Chinese.
    QTest::newRow("blank before 1") << " 1"
                                    << "French" << en << true;
    QTest::newRow("empty") << ""
                           << "French" << en << true;
    QTest::newRow("-1") << "-1"
                        << "French" << en << true;
}

// The flag starts as the opposite of what is expected, so the function has to write it in both
// cases; one left untouched fails the comparison.
void TestStartup::translationForLanguage()
{
    QFETCH(QString, code);
    QFETCH(QString, system);
    QFETCH(QString, file);
    QFETCH(bool, storeZero);
    bool store = !storeZero;
    QCOMPARE(translationFileForLanguage(code, system, &store), file);
    QCOMPARE(store, storeZero);
    // Loading the file proves that it is really built into the resources, which a comparison of
    // names cannot show.
    QVERIFY2(QTranslator().load(file), qPrintable(file));
}

// Qt's own translation of the same language comes with ours: the file dialogs speak it too.
void TestStartup::installedLanguage_data()
{
    // An invalid QVariant means that no setting is stored at all, which differs from an empty
    // string.
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("storedAfter");
    QTest::addColumn<QString>("lookIn");
    QTest::newRow("first start") << QVariant() << "Select the device model:"
                                 << "0"
                                 << "Look in:";
    QTest::newRow("German") << QVariant(QStringLiteral("3")) << "Gerätemodell wählen:"
                            << "3"
                            << "Suchen in:";
    QTest::newRow("Chinese") << QVariant(QStringLiteral("1")) << "选择机型："
                             << "1"
                             << "查找范围：";
    QTest::newRow("Korean") << QVariant(QStringLiteral("7")) << "장치 모델 선택:"
                            << "7"
                            << "다음에서 찾기:";
    // An empty caption skips the check of the program's own text; this row checks only Qt's
    // translation and the stored code.
    QTest::newRow("Spanish") << QVariant(QStringLiteral("6")) << QString() << "6"
                             << "Ver en:";
    // An unknown code is replaced by 0 in the settings, and this start runs in English.
    QTest::newRow("invalid") << QVariant(QStringLiteral("9")) << "Select the device model:"
                             << "0"
                             << "Look in:";
}

// Goes through the real settings and the application's translators, so each row must set its own
// starting point and remove the translators at the end.
void TestStartup::installedLanguage()
{
    QFETCH(QVariant, stored);
    QFETCH(QString, caption);
    QFETCH(QString, storedAfter);
    QFETCH(QString, lookIn);
    {
        // The block ends the life of this object, which writes out its changes before
        // installLanguage runs.
        QSettings settings(QStringLiteral("Veltro-Nuvo"), QStringLiteral("dsp-tuner"));
        if (stored.isValid())
            settings.setValue(QStringLiteral("Language"), stored);
        else
            settings.remove(QStringLiteral("Language"));
    }
    installLanguage();
    QVERIFY(CurrentTranslator());
    // The lookup key is the Chinese source text, and translate returns the key itself when no
    // translator knows it.
    if (!caption.isEmpty())
        QCOMPARE(QCoreApplication::translate("ModelSelectionPanel", "选择机型："), caption);
    QCOMPARE(readLanguageSetting(), storedAfter);
    QCOMPARE(QCoreApplication::translate("QFileDialog", "Look in:"), lookIn);
    removeLanguage();
    QVERIFY(!CurrentTranslator());
    QVERIFY(!CurrentQtTranslator());
    // Getting the source text back shows that Qt's translator is no longer consulted, not just
    // that the pointer was cleared.
    QCOMPARE(QCoreApplication::translate("QFileDialog", "Look in:"), QStringLiteral("Look in:"));
}

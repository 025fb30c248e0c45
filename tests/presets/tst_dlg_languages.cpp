// The presets' dialogs and the settings dialog show their texts whole in every language.
#include "CutTexts.h"
#include "PresetsTestSupport.h"

#include "presets/CCAbout.h"
#include "presets/CCDeleteScene.h"
#include "presets/CCIbisConfig.h"
#include "presets/CCLoaderSingleSceneOnMachine.h"
#include "presets/CCPopScene.h"
#include "presets/CCPwdDoubleInputBox.h"
#include "presets/CCPwdForgetInputBox.h"
#include "presets/CCPwdUnlockInputBox.h"
#include "presets/CCSaveSingleSceneToMachine.h"

#include <QTranslator>
#include <QtTest>
#include <functional>
#include <memory>

class TestDialogLanguages : public QObject
{
    Q_OBJECT
private slots:
    void textsFit_data()
    {
        QTest::addColumn<QString>("lang");
        for (const char* lang : {"de", "fr", "it", "sp", "kr"})
            QTest::newRow(lang) << QString::fromLatin1(lang);
    }

    // Each dialog at its own size: no label, button or entry is cut (an elided one carries its tool tip).
    void textsFit()
    {
        QFETCH(QString, lang);
        QTranslator translator;
        QVERIFY(translator.load(QStringLiteral(":/language/veltro_%1.qm").arg(lang)));
        QCoreApplication::installTranslator(&translator);
        const QVector<QPair<const char*, std::function<QWidget*()>>> dialogs {
            {"presets",
                [] {
                    auto* d = new CCPopScene;
                    d->setUsbLinked(true);
                    d->setEditable(true);
                    return d;
                }},
            {"load", [] { return new CCLoaderSingleSceneOnMachine; }},
            {"save", [] { return new CCSaveSingleSceneToMachine; }},
            {"delete", [] { return new CCDeleteScene; }},
            {"unlock", [] { return new CCPwdUnlockInputBox; }},
            {"forget", [] { return new CCPwdForgetInputBox; }},
            {"twice", [] { return new CCPwdDoubleInputBox; }},
            {"settings online", [] { return new CCIbisConfig(nullptr, true); }},
            {"settings offline", [] { return new CCIbisConfig(nullptr, false); }},
            {"about", [] { return new CCAbout(QStringLiteral("K57R-V4.2.4")); }},
        };
        QStringList cut;
        for (const auto& dialog : dialogs) {
            std::unique_ptr<QWidget> w(dialog.second());
            w->show();
            QVERIFY(QTest::qWaitForWindowExposed(w.get()));
            for (const QString& c : CutTexts::in(w.get()))
                cut << QLatin1String(dialog.first) + QStringLiteral(": ") + c;
        }
        QCoreApplication::removeTranslator(&translator);
        QVERIFY2(cut.isEmpty(), qPrintable(lang + QLatin1Char('\n') + cut.join(QLatin1Char('\n'))));
    }
};

PRESETS_TEST(TestDialogLanguages)
#include "tst_dlg_languages.moc"

// The boot-loader recovery asks for its image in the program's file dialog, which reads in the installer's
// language: whole dates and sizes, and columns as wide as their translated titles.
#include "FileDialogCheck.h"
#include "ShellTestSupport.h"

#include "shell/FirmwareRecovery.h"
#include "shell/Language.h"

#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

class TestFileChooser : public QObject
{
    Q_OBJECT
private slots:
    void recoveryDialogSpeaksTheLanguage_data()
    {
        QTest::addColumn<QString>("lang");
        QTest::newRow("de") << "de";
        QTest::newRow("fr") << "fr";
        QTest::newRow("kr") << "kr";
    }
    void recoveryDialogSpeaksTheLanguage()
    {
        QFETCH(QString, lang);
        const QString translation = QStringLiteral(":/language/veltro_%1.qm").arg(lang);
        const QLocale locale = localeForTranslation(translation);
        if (QLocale::system().language() == locale.language())
            QSKIP("the system speaks the language already");
        const QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QVERIFY(FileDialogCheck::writeFile(dir.filePath(QStringLiteral("Kite_V4.3.0.img")), FileDialogCheck::stamp()));
        QSettings(QStringLiteral("Veltro-Nuvo"), QStringLiteral("dsp-tuner"))
            .setValue(QStringLiteral("fireWarePath"), dir.path());
        installQtTranslation(translation);
        QStringList faults;
        bool seen = false;
        whenModal<QFileDialog>([&](QFileDialog* dialog) {
            seen = true;
            faults = FileDialogCheck::faults(dialog, locale, QStringLiteral("Kite_V4.3.0.img"));
            dialog->reject();
        });
        const QString chosen = FirmwareRecovery::askImagePath();
        removeLanguage();
        QVERIFY(seen);
        QVERIFY(chosen.isEmpty());
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
    }
};

SHELL_TEST(TestFileChooser)
#include "tst_filechooser.moc"

// The boot-loader recovery asks for its image in the program's file dialog, which reads in the installer's
// language: whole dates and sizes, and columns as wide as their translated titles.
#include "FileDialogCheck.h"
#include "ShellTestSupport.h"

#include "shell/FileChooser.h"
#include "shell/FirmwareRecovery.h"
#include "shell/Language.h"

#include <QSettings>
#include <QTemporaryDir>
#include <QTranslator>
#include <QtTest>

// Both tests go through FirmwareRecovery::askImagePath. The first replaces the dialog by a
// function that only notes the caption; the second lets the real dialog open and examines it while
// it is modal.
class TestFileChooser : public QObject
{
    Q_OBJECT
private slots:
    // The recovery's dialog is titled in the installer's language, not in English whatever it is.
    void recoveryDialogTitleSpeaksTheLanguage_data()
    {
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QString>("title");
        QTest::newRow("cn") << "cn" << QStringLiteral("打开升级文件");
        QTest::newRow("en") << "en" << QStringLiteral("Open update file");
        QTest::newRow("de") << "de" << QStringLiteral("Update-Datei öffnen");
        QTest::newRow("fr") << "fr" << QStringLiteral("Ouvrir le fichier de mise à jour");
        QTest::newRow("it") << "it" << QStringLiteral("Apri file di aggiornamento");
        QTest::newRow("sp") << "sp" << QStringLiteral("Abrir archivo de actualización");
        QTest::newRow("kr") << "kr" << QStringLiteral("업데이트 파일 열기");
    }
    void recoveryDialogTitleSpeaksTheLanguage()
    {
        QFETCH(QString, lang);
        QFETCH(QString, title);
        QTranslator translator;
        QVERIFY(translator.load(QStringLiteral(":/language/veltro_%1.qm").arg(lang)));
        QCoreApplication::installTranslator(&translator);
        QString asked;
        // The replacement returns an empty path, as a cancelled dialog would. It holds a reference
        // to a local, so it must be taken out before this function ends.
        FileChooser::replaceDialogs(
            [&asked](const QString& caption, const QString&, const QString&) {
                asked = caption;
                return QString();
            },
            {});
        const QString chosen = FirmwareRecovery::askImagePath();
        // Replacement and translator are removed before the checks, because a failing check
        // returns at once and would leave both in place for the tests that follow.
        FileChooser::replaceDialogs({}, {});
        QCoreApplication::removeTranslator(&translator);
        QVERIFY(chosen.isEmpty());
        QCOMPARE(asked, title);
    }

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
        // On a German system the de row would find German dates and titles even if the program had
        // installed nothing, so it could prove nothing.
        if (QLocale::system().language() == locale.language())
            QSKIP("the system speaks the language already");
        const QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QVERIFY(FileDialogCheck::writeFile(dir.filePath(QStringLiteral("Kite_V4.3.0.img")), FileDialogCheck::stamp()));
        // The temporary settings object writes the folder out as it is destroyed at the end of
        // this statement, before the recovery is asked for a path.
        QSettings(QStringLiteral("Veltro-Nuvo"), QStringLiteral("dsp-tuner"))
            .setValue(QStringLiteral("fireWarePath"), dir.path());
        installQtTranslation(translation);
        QStringList faults;
        bool seen = false;
        // Has to be arranged first, since askImagePath does not return while its dialog is open.
        // Rejecting the dialog ends that wait and leaves the path empty.
        whenModal<QFileDialog>([&](QFileDialog* dialog) {
            seen = true;
            faults = FileDialogCheck::faults(dialog, locale, QStringLiteral("Kite_V4.3.0.img"));
            dialog->reject();
        });
        const QString chosen = FirmwareRecovery::askImagePath();
        removeLanguage();
        // Without this check a dialog that never appeared would pass, as the fault list and the
        // path would both be empty.
        QVERIFY(seen);
        QVERIFY(chosen.isEmpty());
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
    }
};

SHELL_TEST(TestFileChooser)
#include "tst_filechooser.moc"

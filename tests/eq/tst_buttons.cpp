/*
 * Clicks the real buttons of the equaliser bar and checks the signals, button texts and dynamic
 * properties that follow. Where a click opens a dialog, whenModal must be armed first: the click
 * is expected not to return until the dialog closes, so the answer has to come from a timer
 * running in the dialog's own event loop. The spies are read only after that. The installed
 * translator and the default locale belong to the whole process, so the tests that change them put
 * them back.
 */
#include "EqTestMain.h"
#include "FileDialogCheck.h"
#include "eq/CCEquilibrium.h"
#include "eq/HighInputPanel.h"
#include "shell/CCResetEq.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QTranslator>
#include <QtTest>

namespace {
// Runs action on the modal widget of type T once it is shown.
template <typename T, typename F> void whenModal(F action)
{
    auto* timer = new QTimer;
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, [timer, action] {
        // While no modal widget is up, or one of another type is, the cast gives null and the next
        // tick 20 ms later tries again.
        if (auto* w = qobject_cast<T*>(QApplication::activeModalWidget())) {
            // Stopped before action runs, because action may itself process events and another
            // tick would then run it a second time. The timer is deleted later rather than at
            // once, since this lambda is running from its signal.
            timer->stop();
            timer->deleteLater();
            action(w);
        }
    });
    timer->start();
}
} // namespace

class TestButtons : public QObject
{
    Q_OBJECT
private slots:
    void modeButtonToggles()
    {
        CCEquilibrium bar;
        QSignalSpy spy(&bar, &CCEquilibrium::graphOrParamEq);
        QPushButton* mode = bar.buttons()->modeButton();
        mode->click();
        QCOMPARE(mode->text(), QString::fromUtf8("图示均衡"));
        QCOMPARE(mode->property("EqParam").toInt(), 2);
        mode->click();
        QCOMPARE(spy.count(), 2);
        // The spy keeps both emissions in order: the first click reports true and the second
        // false, when the button is back at its first text.
        QCOMPARE(spy.at(0).at(0).toBool(), true);
        QCOMPARE(spy.at(1).at(0).toBool(), false);
        QCOMPARE(mode->text(), QString::fromUtf8("参数均衡"));
    }

    void bypassAndLanguageChange()
    {
        CCEquilibrium bar;
        // The signal's argument is false when a click bypasses the EQ and true when a click
        // restores it.
        QSignalSpy spy(&bar, &CCEquilibrium::saveRestoreAllGain);
        QPushButton* through = bar.buttons()->bypassButton();
        through->click();
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toBool(), false);
        QCOMPARE(through->text(), QString::fromUtf8("恢复均衡"));
        QTranslator en;
        QVERIFY(en.load(QStringLiteral(":/language/veltro_en.qm")));
        QCoreApplication::installTranslator(&en);
        // Widgets get the language change as a posted event, so the texts are compared only after
        // the queue has been worked off.
        QCoreApplication::processEvents();
        // The bar is still bypassed here, so the new language must give the wording for restoring,
        // not the one for a fresh bypass.
        QCOMPARE(through->text(), QString("RestoreEQ"));
        QCOMPARE(bar.buttons()->modeButton()->text(), QString("Parameter EQ"));
        through->click();
        QCOMPARE(spy.at(1).at(0).toBool(), true);
        QCOMPARE(through->text(), QString("Bypass EQ"));
        QCoreApplication::removeTranslator(&en);
        QCoreApplication::processEvents();
        QCOMPARE(through->text(), QString::fromUtf8("直通均衡"));
    }

    // The notice after a reset of every channel never makes the button offer a restore of nothing.
    void noticeAfterResetAll_data()
    {
        QTest::addColumn<bool>("bypassedBefore");
        QTest::addColumn<bool>("flg");
        // The expected EqThrough property: 1 when the next click bypasses, 2 when it restores.
        // Only a bar that was already bypassed and gets a true notice stays at 2.
        QTest::addColumn<int>("state");
        QTest::newRow("nothing bypassed, all zero") << false << true << 1;
        QTest::newRow("bypassed, all zero") << true << true << 2;
        QTest::newRow("bypassed, false") << true << false << 1;
    }
    void noticeAfterResetAll()
    {
        QFETCH(bool, bypassedBefore);
        QFETCH(bool, flg);
        QFETCH(int, state);
        CCEquilibrium bar;
        QPushButton* through = bar.buttons()->bypassButton();
        if (bypassedBefore)
            through->click();
        // Created after the preparing click, so that click's emission is not counted and entry 0
        // is the click at the end of the test.
        QSignalSpy spy(&bar, &CCEquilibrium::saveRestoreAllGain);
        emit bar.eqAllGainIsZero(flg);
        QCOMPARE(spy.count(), 0);
        QCOMPARE(through->property("EqThrough").toInt(), state);
        // The language change makes the button set its text anew, which shows that the text agrees
        // with the property and was not merely left over from before the notice.
        QCoreApplication::postEvent(bar.buttons(), new QEvent(QEvent::LanguageChange));
        QCoreApplication::processEvents();
        QCOMPARE(through->text(), state == 2 ? QString::fromUtf8("恢复均衡") : QString::fromUtf8("直通均衡"));
        through->click();
        QCOMPARE(spy.at(0).at(0).toBool(), state == 2);
    }

    void resetPopup_data()
    {
        QTest::addColumn<QString>("action");
        // The argument expected from resetChnEq; 0 stands for no emission at all.
        QTest::addColumn<int>("emitted");
        QTest::newRow("current channel") << "ok" << 1;
        QTest::newRow("all channels") << "all" << 2;
        QTest::newRow("nothing chosen") << "none" << 0;
        QTest::newRow("cancel") << "cancel" << 0;
    }
    void resetPopup()
    {
        QFETCH(QString, action);
        QFETCH(int, emitted);
        CCEquilibrium bar;
        QSignalSpy spy(&bar, &CCEquilibrium::resetChnEq);
        whenModal<CCResetEq>([action](CCResetEq* popup) {
            if (action == "all")
                popup->allChannelsBox()->click();
            // The current channel's box starts out ticked: OK with nothing touched gives 1, while
            // one click on the box followed by OK gives no signal.
            if (action == "none")
                popup->currentChannelBox()->click();
            (action == "cancel" ? popup->cancelButton() : popup->okButton())->click();
        });
        bar.buttons()->resetButton()->click();
        QCOMPARE(spy.count(), emitted ? 1 : 0);
        if (emitted)
            QCOMPARE(spy.at(0).at(0).toInt(), emitted);
    }

    void importDialog()
    {
        CCEquilibrium bar;
        QSignalSpy spy(&bar, &CCEquilibrium::eqImport);
        whenModal<QFileDialog>([](QFileDialog* d) { d->reject(); });
        bar.buttons()->importButton()->click();
        QCOMPARE(spy.count(), 0);

        QTemporaryDir dir;
        const QString path = dir.filePath("curve.json");
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("{}");
        f.close();
        whenModal<QFileDialog>([path](QFileDialog* d) {
            // The line edit is found by the object name it has in Qt's own widget dialog.
            auto* name = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            QVERIFY(name);
            name->setText(path);
            // QFileDialog declares accept as protected, so it is invoked by name through the
            // meta-object.
            QMetaObject::invokeMethod(d, "accept");
        });
        bar.buttons()->importButton()->click();
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toString(), QFileInfo(path).absoluteFilePath());
    }

    // Both EQ imports, the output bar's and the input panel's, open the program's file dialog:
    // dates and sizes in the program's language, columns wide enough for them.
    void importDialogsSpeakTheLanguage_data()
    {
        QTest::addColumn<bool>("inputs");
        QTest::addColumn<int>("language");
        QTest::newRow("outputs, German") << false << int(QLocale::German);
        QTest::newRow("outputs, French") << false << int(QLocale::French);
        QTest::newRow("inputs, German") << true << int(QLocale::German);
        QTest::newRow("inputs, French") << true << int(QLocale::French);
    }
    void importDialogsSpeakTheLanguage()
    {
        QFETCH(bool, inputs);
        QFETCH(int, language);
        const QLocale locale(QLocale::Language(language), QLocale::AnyCountry);
        // With the system in the same language, a dialog that ignored the program's locale would
        // look right too, and the test would prove nothing.
        if (QLocale::system().language() == locale.language())
            QSKIP("the system speaks the language already");
        const QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QVERIFY(FileDialogCheck::writeFile(dir.filePath(QStringLiteral("curve.json")), FileDialogCheck::stamp()));
        // A default-constructed QLocale is the current default, kept here to be put back.
        const QLocale before;
        QLocale::setDefault(locale);
        QStringList faults;
        bool seen = false;
        // Capturing by reference relies on the click below returning only after the dialog has
        // closed, while these locals still exist.
        whenModal<QFileDialog>([&](QFileDialog* d) {
            seen = true;
            d->setDirectory(dir.path());
            faults = FileDialogCheck::faults(d, locale, QStringLiteral("curve.json"));
            d->reject();
        });
        if (inputs) {
            HighInputPanel panel(8);
            panel.importButton()->click();
        } else {
            CCEquilibrium bar;
            bar.buttons()->importButton()->click();
        }
        // Restored before the checks, because a failing QVERIFY leaves the function at once and
        // would hand the changed locale on to later tests.
        QLocale::setDefault(before);
        // Without this, an import that opened no file dialog would pass with an empty list of
        // faults.
        QVERIFY(seen);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
    }
};

EQ_TEST(TestButtons)
#include "tst_buttons.moc"

// The settings dialog: level and power-save edits, the power-save block, languages, factory reset and the
// firmware file.
#include "PresetsTestSupport.h"
#include "RowWatchdog.h"

#include "DesktopFonts.h"
#include "DropDownCheck.h"

#include "device/DeviceTables.h"
#include "device/ModelFlags.h"
#include "presets/AppSettings.h"
#include "presets/CCIbisConfig.h"
#include "presets/LanguageSwitch.h"
#include "shell/CCNoticeBoxes.h"
#include "shell/CCUiFont.h"
#include "shell/DeviceModelText.h"
#include "shell/FileChooser.h"
#include "shell/Language.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTranslator>
#include <QWheelEvent>
#include <QtTest>

namespace {

// Collects the blocks the dialog emits and frees them, as the USB worker would.
struct BlockSink
{
    // Copies in order of arrival, three bytes each: the mute seconds, the low byte of the
    // power-save time, then its high bits with 0x80 as the switch.
    QList<QByteArray> blocks;
    // The signal hands over a new[] array, so the receiver must free it, once and with delete[].
    // The bytes are copied first because the pointer is dead afterwards; a second sink on the same
    // dialog would free the array twice.
    void take(unsigned char* data)
    {
        blocks << QByteArray(reinterpret_cast<const char*>(data), 3);
        delete[] data;
    }
};

// Sends the event straight to the widget and returns after it was handled, wherever the real
// pointer is. A delta of 120 is one notch upwards.
void wheel(QWidget* target, int delta)
{
    QWheelEvent event(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
        Qt::NoScrollPhase, false);
    QApplication::sendEvent(target, &event);
}

// setText does not emit editingFinished, so the signal is emitted by hand. It also skips the
// validator that typing would pass through, which lets texts such as "abc" reach the dialog's
// handler.
void finishEditing(QLineEdit* edit, const QString& text)
{
    edit->setText(text);
    emit edit->editingFinished();
}

} // namespace

class TestSettingsDialog : public RowLimitedTest
{
    Q_OBJECT
private slots:
    // Runs before each row. The base class's version has to be called by hand because this one
    // takes its place. Clearing the settings and the replaced file dialogs keeps a language, path
    // or canned answer of one row out of the next.
    void init()
    {
        RowLimitedTest::init();
        QSettings(AppSettings::organization(), AppSettings::application()).clear();
        FileChooser::replaceDialogs({}, {});
    }
    // Back to the texts of the code.
    void cleanup()
    {
        // -1 names no translation file. Removing a translator posts language-change events to the
        // windows, and these are processed here so that they do not arrive during the next row.
        LanguageSwitch::install(-1);
        QApplication::processEvents();
        RowLimitedTest::cleanup();
    }

    // The mix level is held to -60 to 0 and falls back to 0 when the text cannot be read; the
    // threshold goes down to -100 and falls back to -60. So -75 becomes -60 as a mix level, while
    // -150dB becomes -100 as a threshold. The unit is optional but case-sensitive, which is why
    // "-7db" counts as unreadable.
    void levelEdits_data()
    {
        QTest::addColumn<bool>("threshold");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("emitted");
        QTest::newRow("mix -7dB") << false << "-7dB"
                                  << "-7dB" << -7;
        QTest::newRow("mix -7") << false << "-7"
                                << "-7dB" << -7;
        QTest::newRow("mix -7db falls back") << false << "-7db"
                                             << "0dB" << 0;
        QTest::newRow("mix above 0") << false << "12"
                                     << "0dB" << 0;
        QTest::newRow("mix below -60") << false << "-75"
                                       << "-60dB" << -60;
        QTest::newRow("threshold abc") << true << "abc"
                                       << "-60dB" << -60;
        QTest::newRow("threshold -150dB") << true << "-150dB"
                                          << "-100dB" << -100;
        QTest::newRow("threshold -42dB") << true << "-42dB"
                                         << "-42dB" << -42;
        QTest::newRow("threshold empty") << true << ""
                                         << "-60dB" << -60;
    }
    void levelEdits()
    {
        QFETCH(bool, threshold);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(int, emitted);
        CCIbisConfig dialog(nullptr, true);
        // Both signals are watched, so an edit that reports through the other field's signal is
        // caught as well.
        QSignalSpy mix(&dialog, &CCIbisConfigBase::mixDb);
        QSignalSpy hl(&dialog, &CCIbisConfigBase::HLThresDb);
        QLineEdit* edit = threshold ? dialog.hlThresEdit() : dialog.mixEdit();
        finishEditing(edit, typed);
        QCOMPARE(edit->text(), shown);
        QSignalSpy& spy = threshold ? hl : mix;
        // The unit's level has not been set in this dialog, so even a fallback such as 0 dB is
        // expected to be sent once.
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toInt(), emitted);
        QCOMPARE((threshold ? mix : hl).count(), 0);
        // The focus leaving the edit afterwards sends nothing more.
        emit edit->editingFinished();
        QCOMPARE(spy.count(), 1);
        QCOMPARE(edit->text(), shown);
    }

    // A level the unit holds, typed again, is not sent; a new one is, once.
    void levelEditsSendAChangeOnce()
    {
        CCIbisConfig dialog(nullptr, true);
        // The setters take the amount below zero, so 30 means -30dB, whereas the signals carry the
        // signed value.
        dialog.setHLThresDb(30);
        dialog.setMixDb(5);
        QSignalSpy mix(&dialog, &CCIbisConfigBase::mixDb);
        QSignalSpy hl(&dialog, &CCIbisConfigBase::HLThresDb);
        // Compared as a number: "-30" without its unit is still the level set above.
        finishEditing(dialog.hlThresEdit(), QStringLiteral("-30"));
        finishEditing(dialog.mixEdit(), QStringLiteral("-5dB"));
        QCOMPARE(hl.count() + mix.count(), 0);
        finishEditing(dialog.hlThresEdit(), QStringLiteral("-42"));
        // A second end of editing with the same text; the count of one below proves that the new
        // level has become the held one.
        emit dialog.hlThresEdit()->editingFinished();
        QCOMPARE(hl.count(), 1);
        QCOMPARE(hl.at(0).at(0).toInt(), -42);
        QCOMPARE(dialog.hlThresEdit()->text(), QStringLiteral("-42dB"));
    }

    // Without focus the wheel must leave the level alone, so that scrolling over the dialog
    // changes nothing. With focus, one notch takes -30 to -29 and two Down keys take it to -31,
    // which makes three signals, the last carrying -31.
    void levelWheelNeedsFocus()
    {
        CCIbisConfig dialog(nullptr, true);
        dialog.show();
        dialog.setHLThresDb(30);
        QCOMPARE(dialog.hlThresEdit()->text(), QStringLiteral("-30dB"));
        QSignalSpy hl(&dialog, &CCIbisConfigBase::HLThresDb);
        wheel(dialog.hlThresEdit(), 120);
        QCOMPARE(dialog.hlThresEdit()->text(), QStringLiteral("-30dB"));
        QCOMPARE(hl.count(), 0);
        // Needs the window shown above, since a hidden widget cannot hold the focus.
        QVERIFY(WidgetTest::focusOn(dialog.hlThresEdit()));
        wheel(dialog.hlThresEdit(), 120);
        QCOMPARE(dialog.hlThresEdit()->text(), QStringLiteral("-29dB"));
        QTest::keyClick(dialog.hlThresEdit(), Qt::Key_Down);
        QTest::keyClick(dialog.hlThresEdit(), Qt::Key_Down);
        QCOMPARE(dialog.hlThresEdit()->text(), QStringLiteral("-31dB"));
        QCOMPARE(hl.count(), 3);
        QCOMPARE(hl.at(2).at(0).toInt(), -31);
        // Zero is shown without a minus sign.
        dialog.setMixDb(0);
        QCOMPARE(dialog.mixEdit()->text(), QStringLiteral("0dB"));
    }

    // A step is one second within 30 to 600, and a step beyond either end sends nothing. In the
    // block 46 s is 0x2e, giving 2e 80; 299 s is 0x12b, giving 2b and then 01 with the switch bit,
    // 81. The leading 00 is the mute time, which is off.
    void powerSaveSteps_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QByteArray>("block"); // empty: nothing sent
        QTest::newRow("30 down stays") << 30 << int(Qt::Key_Down) << "30s" << QByteArray();
        QTest::newRow("600 up stays") << 600 << int(Qt::Key_Up) << "600s" << QByteArray();
        QTest::newRow("45 up") << 45 << int(Qt::Key_Up) << "46s" << QByteArray::fromHex("002e80");
        QTest::newRow("300 down") << 300 << int(Qt::Key_Down) << "299s" << QByteArray::fromHex("002b81");
    }
    void powerSaveSteps()
    {
        QFETCH(int, start);
        QFETCH(int, key);
        QFETCH(QString, shown);
        QFETCH(QByteArray, block);
        CCIbisConfig dialog(nullptr, true);
        // 0x8000 turns power save on; with it off the time field is read-only and could not be
        // stepped.
        dialog.setPowerSave(0x8000 | start);
        BlockSink sink;
        connect(&dialog, &CCIbisConfigBase::powerAndMute, this, [&sink](unsigned char* data) { sink.take(data); });
        dialog.show();
        dialog.activateWindow();
        dialog.powerEdit()->setFocus();
        QTest::keyClick(dialog.powerEdit(), static_cast<Qt::Key>(key));
        QCOMPARE(dialog.powerEdit()->text(), shown);
        // Comparing the two empty states also fails a row in which a block was sent although none
        // was expected.
        QCOMPARE(sink.blocks.isEmpty(), block.isEmpty());
        if (!block.isEmpty())
            QCOMPARE(sink.blocks.constFirst(), block);
    }

    // Unlike the levels, a bad time is not clamped: 29, 601 and unreadable texts all bring back
    // the 45 s held before, and nothing is sent. Typing the held time sends nothing either.
    void powerSaveEditing_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("sent");
        QTest::newRow("number") << "90"
                                << "90s" << true;
        QTest::newRow("with s") << "120s"
                                << "120s" << true;
        QTest::newRow("too low") << "29"
                                 << "45s" << false;
        QTest::newRow("too high") << "601s"
                                  << "45s" << false;
        QTest::newRow("no number") << "abc"
                                   << "45s" << false;
        QTest::newRow("only s") << "s"
                                << "45s" << false;
        QTest::newRow("the time it holds") << "45"
                                           << "45s" << false;
    }
    void powerSaveEditing()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(bool, sent);
        CCIbisConfig dialog(nullptr, true);
        // Filled before the sink is connected, so the blocks counted below come from the edit
        // alone.
        dialog.setPowerSave(0x8000 | 45);
        BlockSink sink;
        connect(&dialog, &CCIbisConfigBase::powerAndMute, this, [&sink](unsigned char* data) { sink.take(data); });
        finishEditing(dialog.powerEdit(), typed);
        QCOMPARE(dialog.powerEdit()->text(), shown);
        QCOMPARE(sink.blocks.size(), sent ? 1 : 0);
        // The focus leaving the edit afterwards sends nothing more.
        emit dialog.powerEdit()->editingFinished();
        QCOMPARE(sink.blocks.size(), sent ? 1 : 0);
    }

    // Both boxes show their entry in white; their lists draw #00B7EE 14-pixel entries in an orange
    // frame, the chosen one on black.
    void boxesKeepTheirLook_data()
    {
        QTest::addColumn<bool>("mute");
        QTest::newRow("language") << false;
        QTest::newRow("auto mute") << true;
    }
    void boxesKeepTheirLook()
    {
        QFETCH(bool, mute);
        CCIbisConfig dialog(nullptr, true);
        QComboBox* box = mute ? dialog.muteCombo() : dialog.languageCombo();
        // Changing the entry would normally make the dialog act on it: the language box stores and
        // installs a language, the mute box sends a block. Blocking its signals lets the entry
        // change for its look only.
        const QSignalBlocker quiet(box);
        QString why;
        QVERIFY2(DropDownCheck::everyEntryReads(box, Qt::white, &why), qPrintable(why));
        QCOMPARE(box->font().pixelSize(), 12);
        box->setCurrentIndex(2);
        DropDownCheck::ListLook look {QColor(0x00, 0xB7, 0xEE)};
        look.rowHeight = 0;
        QVERIFY2(DropDownCheck::listLooks(box, look, &why), qPrintable(why));
    }

    // The level and time fields hold their values with clear rows above and below at any desktop font.
    void fieldsKeepTheirClearRows_data() { addDesktopFontRows(); }
    // Draws each field into an image and looks for the first and last row with bright pixels, so
    // that text cut off or pushed to an edge by a large desktop font is found without knowing the
    // font's metrics.
    void fieldsKeepTheirClearRows()
    {
        // Comes before the dialog, so the dialog is built with the row's font, and stays in scope
        // until the checks are over.
        const DesktopFontRow desktop(programFont(QApplication::font()));
        CCIbisConfig dialog(nullptr, true);
        dialog.setMixDb(0);
        dialog.setHLThresDb(60);
        // 0x801E is power save on with 0x1E = 30 s.
        dialog.setPowerSave(0x801E);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QStringList faults;
        for (QLineEdit* edit : {dialog.mixEdit(), dialog.hlThresEdit(), dialog.auxThresEdit(), dialog.optThresEdit(),
                 dialog.powerEdit()}) {
            edit->clearFocus(); // no cursor drawn
            const QImage img = edit->grab().toImage();
            // -1 means that no bright pixel was found. Rows are scanned from the top, so the first
            // hit sets top once while bottom keeps moving to the latest; a grey value above 0x80
            // counts as text.
            int top = -1;
            int bottom = -1;
            for (int y = 0; y < img.height(); ++y)
                for (int x = 0; x < img.width(); ++x)
                    if (qGray(img.pixel(x, y)) > 0x80) {
                        top = top < 0 ? y : top;
                        bottom = y;
                    }
            // Three rows must stay clear at both ends. In a field 20 rows high the text may span
            // rows 3 to 16, leaving 0 to 2 and 17 to 19 empty.
            if (top < 0)
                faults << QStringLiteral("\"%1\" not drawn").arg(edit->text());
            else if (top < 3 || bottom > img.height() - 4)
                faults << QStringLiteral("\"%1\" from row %2 to %3 of %4")
                              .arg(edit->text())
                              .arg(top)
                              .arg(bottom)
                              .arg(img.height());
        }
        // Checked after the loop, so one run reports every field at fault.
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
    }

    // Values from the unit go in first, then the two controls are used as a user would. Each block
    // carries the full state, so changing the mute time repeats the power-save time and the other
    // way round.
    void deviceValuesFillTheDialog()
    {
        CCIbisConfig dialog(nullptr, true);
        dialog.setMuteTime(3);
        dialog.setPowerSave(0x8078);
        QCOMPARE(dialog.powerEdit()->text(), QStringLiteral("120s"));
        QVERIFY(dialog.powerSwitch()->isChecked());
        QVERIFY(!dialog.powerEdit()->isReadOnly());
        BlockSink sink;
        connect(&dialog, &CCIbisConfigBase::powerAndMute, this, [&sink](unsigned char* data) { sink.take(data); });
        // The entries carry their seconds as data, so the row is found by value and not by
        // position. The block is 07 for the mute time, 78 for 120 s and 80 for the switch.
        dialog.muteCombo()->setCurrentIndex(dialog.muteCombo()->findData(7));
        QCOMPARE(sink.blocks, (QList<QByteArray> {QByteArray::fromHex("077880")}));
        dialog.powerSwitch()->click();
        // Switching off clears just the top bit: the 120 s stay in the block as 78, and the field
        // becomes read-only.
        QCOMPARE(sink.blocks.constLast(), QByteArray::fromHex("077800"));
        QVERIFY(dialog.powerEdit()->isReadOnly());
    }

    // 9 s is not among the entries, so the box stays on its first one, and the seconds read back
    // are 0, not 9.
    void unknownMuteTimeKeepsOff()
    {
        CCIbisConfig dialog(nullptr, true);
        dialog.setMuteTime(9);
        QCOMPARE(dialog.muteCombo()->currentIndex(), 0);
        QCOMPARE(dialog.muteCombo()->currentText(), QStringLiteral("关"));
        QCOMPARE(dialog.muteSeconds(), 0);
    }

    // Filling the dialog happens before anyone listens: no block is made for nobody to free.
    void blocksNeedAReceiver()
    {
        CCIbisConfig dialog(nullptr, true);
        dialog.setMuteTime(10);
        QCOMPARE(dialog.muteSeconds(), 10);
    }

    // False in the constructor means that no unit is connected. The power and mute controls are
    // disabled and send nothing even when driven from code, yet a level edit still emits its
    // signal.
    void offline()
    {
        CCIbisConfig dialog(nullptr, false);
        QVERIFY(!dialog.muteCombo()->isEnabled());
        QVERIFY(!dialog.powerSwitch()->isEnabled());
        QVERIFY(dialog.powerEdit()->isReadOnly());
        BlockSink sink;
        connect(&dialog, &CCIbisConfigBase::powerAndMute, this, [&sink](unsigned char* data) { sink.take(data); });
        QSignalSpy reset(&dialog, &CCIbisConfigBase::resetDSP);
        // A disabled box refuses the user but not setCurrentIndex, so this reaches the handler and
        // shows that it checks the connection itself.
        dialog.muteCombo()->setCurrentIndex(2);
        dialog.onPowerSW(true);
        finishEditing(dialog.powerEdit(), QStringLiteral("90"));
        QVERIFY(sink.blocks.isEmpty());
        QSignalSpy mix(&dialog, &CCIbisConfigBase::mixDb);
        finishEditing(dialog.mixEdit(), QStringLiteral("-5"));
        QCOMPARE(mix.count(), 1);

        // A factory reset asked for offline sends nothing and says the device is missing.
        dialog.show();
        QString question;
        QString notice;
        // The second answer is armed from inside the first, so it meets the notice that follows
        // and not the question still open.
        whenModal<CCMessageBox>([&](CCMessageBox* box) {
            question = box->textLabel()->text();
            box->okButton()->click();
            answerMessageBox(&notice);
        });
        // This box must not come up. If it did, its own event loop would hold the test, so the
        // watch closes it and fired() reports it below.
        ModalWatch<CCFactoryGoingBox> going([](CCFactoryGoingBox* box) { box->reject(); });
        // The boxes run in nested event loops inside this click, so the texts and counts are final
        // when it returns.
        dialog.resetButton()->click();
        QCOMPARE(question, QStringLiteral("该操作将引起设备重启并恢复到出厂时的状态"));
        QCOMPARE(notice, QStringLiteral("设备未连接，无法恢复出厂设置！"));
        QCOMPARE(reset.count(), 0);
        QVERIFY(!going.fired());
        // The settings dialog closes as accepted even though no reset was sent.
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
    }

    void factoryResetOnline_data()
    {
        QTest::addColumn<bool>("confirm");
        QTest::newRow("confirmed") << true;
        QTest::newRow("declined") << false;
    }
    // Confirming sends one reset, shows the waiting box and then closes the settings dialog;
    // declining does none of the three and leaves the dialog open.
    void factoryResetOnline()
    {
        QFETCH(bool, confirm);
        CCIbisConfig dialog(nullptr, true);
        dialog.show();
        QSignalSpy reset(&dialog, &CCIbisConfigBase::resetDSP);
        QSignalSpy finished(&dialog, &QDialog::finished);
        answerMessageBox(nullptr, confirm);
        // Armed in both rows: it lets the confirmed row get past the waiting box and proves that
        // the declined row never shows it.
        ModalWatch<CCFactoryGoingBox> going([](CCFactoryGoingBox* box) { box->okButton()->click(); });
        dialog.resetButton()->click();
        QCOMPARE(reset.count(), confirm ? 1 : 0);
        QCOMPARE(going.fired(), confirm);
        QCOMPARE(finished.count(), confirm ? 1 : 0);
    }

    // A transfer that begins while the question is open refuses the reset: nothing is sent and no
    // box waits for a reset that never runs.
    void factoryResetRefusedWhileAsking()
    {
        CCIbisConfig dialog(nullptr, true);
        bool busy = false;
        int asked = 0;
        // The gate answers true when a transfer is under way and the reset must be refused. It is
        // asked before the question and again after OK, because the state can change while the box
        // is open.
        dialog.setTransferGate([&] {
            ++asked;
            return busy;
        });
        dialog.show();
        QSignalSpy reset(&dialog, &CCIbisConfigBase::resetDSP);
        whenModal<CCMessageBox>([&](CCMessageBox* box) {
            // Turns busy after the first check has passed, so the second check alone can stop the
            // reset.
            busy = true;
            box->okButton()->click();
        });
        ModalWatch<CCFactoryGoingBox> going([](CCFactoryGoingBox* box) { box->okButton()->click(); });
        dialog.resetButton()->click();
        // One call would mean that the state was not looked at again after the question.
        QCOMPARE(asked, 2);
        QCOMPARE(reset.count(), 0);
        QVERIFY(!going.fired());
    }

    // 0 follows the system language and takes English when there is no file for it, as with
    // Japanese. 1 to 7 ignore the system, which is why those rows name a system language other
    // than the expected one. Numbers outside the table give an empty path.
    void languageTable_data()
    {
        QTest::addColumn<int>("lang");
        QTest::addColumn<QString>("system");
        QTest::addColumn<QString>("file");
        QTest::newRow("auto on French") << 0 << "French"
                                        << ":/language/veltro_fr.qm";
        QTest::newRow("auto on Japanese") << 0 << "Japanese"
                                          << ":/language/veltro_en.qm";
        QTest::newRow("auto on Korean") << 0 << "Korean"
                                        << ":/language/veltro_kr.qm";
        QTest::newRow("cn") << 1 << "French"
                            << ":/language/veltro_cn.qm";
        QTest::newRow("en") << 2 << "French"
                            << ":/language/veltro_en.qm";
        QTest::newRow("de") << 3 << "French"
                            << ":/language/veltro_de.qm";
        QTest::newRow("fr") << 4 << "German"
                            << ":/language/veltro_fr.qm";
        QTest::newRow("it") << 5 << "German"
                            << ":/language/veltro_it.qm";
        QTest::newRow("sp") << 6 << "German"
                            << ":/language/veltro_sp.qm";
        QTest::newRow("kr") << 7 << "German"
                            << ":/language/veltro_kr.qm";
        QTest::newRow("outside") << 8 << "German" << QString();
        QTest::newRow("negative") << -1 << "German" << QString();
    }
    void languageTable()
    {
        QFETCH(int, lang);
        QFETCH(QString, system);
        QFETCH(QString, file);
        QCOMPARE(LanguageSwitch::translationFile(lang, system), file);
    }

    // init cleared the settings, so the box opens on entry 0, automatic. The entries are numbered
    // like the stored languages: choosing entry 2 stores "2" and brings up the English texts.
    void languageSwitchRetranslates()
    {
        CCIbisConfig dialog(nullptr, true);
        QCOMPARE(dialog.languageCombo()->currentIndex(), 0);
        dialog.languageCombo()->setCurrentIndex(2);
        QCOMPARE(QSettings(AppSettings::organization(), AppSettings::application()).value("Language").toString(),
            QStringLiteral("2"));
        // The language change reaches the dialog as a posted event, so the new text needs a turn
        // of the event loop; the checks after it can compare directly.
        QTRY_COMPARE(dialog.resetButton()->text(), QStringLiteral("Factory reset"));
        QCOMPARE(dialog.muteCombo()->itemText(0), QStringLiteral("Off"));
        QCOMPARE(dialog.muteCombo()->itemText(2), QStringLiteral("7s"));
        dialog.languageCombo()->setCurrentIndex(3);
        QTRY_COMPARE(dialog.resetButton()->text(), QStringLiteral("Werksreset"));
        dialog.languageCombo()->setCurrentIndex(1);
        QTRY_COMPARE(dialog.resetButton()->text(), QStringLiteral("恢复出厂设置"));
    }

    // Every stored language opens the dialog on its own entry, named in that language; only a value the
    // program never stores leaves the box blank.
    void storedLanguageIsShown_data()
    {
        QTest::addColumn<int>("lang");
        QTest::addColumn<QString>("entry");
        QTest::newRow("automatic") << 0 << "自动";
        QTest::newRow("cn") << 1 << "简体中文";
        QTest::newRow("en") << 2 << "English";
        QTest::newRow("de") << 3 << "Deutsch";
        QTest::newRow("fr") << 4 << "Français";
        QTest::newRow("it") << 5 << "Italiano";
        QTest::newRow("sp") << 6 << "Español";
        QTest::newRow("kr") << 7 << "한국어";
        QTest::newRow("outside") << 8 << "";
    }
    void storedLanguageIsShown()
    {
        QFETCH(int, lang);
        QFETCH(QString, entry);
        // Stored before the dialog is built, because the box takes its entry from the setting at
        // that point.
        LanguageSwitch::storeLanguage(lang);
        CCIbisConfig dialog(nullptr, true);
        QCOMPARE(dialog.languageCombo()->count(), 8);
        // The last entry is 7, so 8 leaves the box at -1, whose text is empty.
        QCOMPARE(dialog.languageCombo()->currentIndex(), lang < 8 ? lang : -1);
        QCOMPARE(dialog.languageCombo()->currentText(), entry);
        LanguageSwitch::storeLanguage(1);
    }

    // Choosing a language in the box installs ours and Qt's own translation of it (the file dialogs'
    // words), and replaces both when another is chosen; English needs none of Qt's.
    void chosenLanguageTranslatesQtToo_data()
    {
        QTest::addColumn<int>("lang");
        QTest::addColumn<QString>("reset");
        QTest::addColumn<QString>("lookIn");
        QTest::newRow("cn") << 1 << "恢复出厂设置"
                            << "查找范围：";
        QTest::newRow("en") << 2 << "Factory reset"
                            << "Look in:";
        QTest::newRow("de") << 3 << "Werksreset"
                            << "Suchen in:";
        QTest::newRow("fr") << 4 << "Réglages d'usine"
                            << "Voir dans :";
        QTest::newRow("it") << 5 << "Ripristino fabbrica"
                            << "Cerca in:";
        QTest::newRow("sp") << 6 << "Valores de fábrica"
                            << "Ver en:";
        QTest::newRow("kr") << 7 << "공장 초기화"
                            << "다음에서 찾기:";
    }
    void chosenLanguageTranslatesQtToo()
    {
        QFETCH(int, lang);
        QFETCH(QString, reset);
        QFETCH(QString, lookIn);
        // From another language, so that a translation left over from before would show.
        const int before = lang == 3 ? 4 : 3;
        // Stored as well as installed, so the box opens on that language. Choosing the row's
        // language is then a real change; picking the entry already shown would emit no signal and
        // switch nothing. German starts from French, the others from German.
        LanguageSwitch::storeLanguage(before);
        LanguageSwitch::install(before);
        CCIbisConfig dialog(nullptr, true);
        dialog.languageCombo()->setCurrentIndex(lang);
        QTRY_COMPARE(dialog.resetButton()->text(), reset);
        QCOMPARE(QCoreApplication::translate("QFileDialog", "Look in:"), lookIn);
        // After this the source text must come back, which shows that Qt's translation was removed
        // along with ours.
        removeLanguage();
        QCOMPARE(QCoreApplication::translate("QFileDialog", "Look in:"), QStringLiteral("Look in:"));
    }

    void autoUpdateSwitch()
    {
        // Written before the dialog is built, which reads it to set the switch. The click then has
        // to do two things: emit false and store 0.
        QSettings(AppSettings::organization(), AppSettings::application()).setValue("AutoUpdate", 1);
        CCIbisConfig dialog(nullptr, true);
        QVERIFY(dialog.autoUpdateSwitch()->isChecked());
        QSignalSpy sw(&dialog, &CCIbisConfigBase::autoUpgradeSwitch);
        dialog.autoUpdateSwitch()->click();
        QCOMPARE(sw.count(), 1);
        QCOMPARE(sw.at(0).at(0).toBool(), false);
        QCOMPARE(QSettings(AppSettings::organization(), AppSettings::application()).value("AutoUpdate").toInt(), 0);
    }

    void firmwareFile_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("device");
        QTest::addColumn<QString>("message"); // empty: accepted
        // The last byte is the sum of those before it, 01 + 02 + 03 = 06, so the same image ending
        // in 07 fails. An empty image has no such byte and gets the checksum message too. A
        // capital extension and an empty model text are refused as a wrong file instead.
        const QByteArray good = QByteArray::fromHex("01020306");
        QTest::newRow("accepted") << "system_Q57R.img" << good << "DSP57RK6" << QString();
        QTest::newRow("capital extension") << "system_Q57R.IMG" << good << "DSP57RK6"
                                           << "错误文件,升级失败";
        QTest::newRow("wrong checksum") << "system_Q57R.img" << QByteArray::fromHex("01020307") << "DSP57RK6"
                                        << "错误校验和,升级失败";
        QTest::newRow("empty image") << "system_Q57R.img" << QByteArray() << "DSP57RK6"
                                     << "错误校验和,升级失败";
        QTest::newRow("model chosen by hand") << "system_Q57R.img" << good << ""
                                              << "错误文件,升级失败";
    }
    void firmwareFile()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, device);
        QFETCH(QString, message);
        QTemporaryDir dir;
        const QString path = dir.filePath(name);
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        // Closed before the button is pressed, so the buffered bytes are on disk when the dialog
        // reads the file.
        file.close();
        // The model and its text are shared by the whole process, so they are set before the
        // dialog is used and put back at the end.
        ModelFlags = ModelKite;
        DeviceModelText() = device;
        FileChooser::replaceDialogs([path](const QString&, const QString&, const QString&) { return path; }, {});
        CCIbisConfig dialog(nullptr, true);
        dialog.show();
        QSignalSpy fire(&dialog, &CCIbisConfigBase::updateFire);
        // Stays empty when the file is accepted, as no answer is armed then, and so equals that
        // row's empty message.
        QString shown;
        if (!message.isEmpty())
            answerMessageBox(&shown);
        dialog.firmwareButton()->click();
        // The folder is remembered for refused files too.
        QCOMPARE(QSettings(AppSettings::organization(), AppSettings::application()).value("fireWarePath").toString(),
            dir.path());
        QCOMPARE(fire.count(), message.isEmpty() ? 1 : 0);
        QCOMPARE(shown, message);
        // An accepted file closes the dialog; a refused one leaves it open, so another can be
        // chosen.
        QCOMPARE(dialog.result() == QDialog::Accepted, message.isEmpty());
        QCOMPARE(dialog.isVisible(), !message.isEmpty());
        ModelFlags = 0;
        DeviceModelText().clear();
    }

    // No file is created at the chosen path, yet the message is about the model: that check comes
    // before the content is judged.
    void firmwareWithoutModel()
    {
        ModelFlags = 0;
        FileChooser::replaceDialogs(
            [](const QString&, const QString&, const QString&) { return QStringLiteral("/x.img"); }, {});
        CCIbisConfig dialog(nullptr, true);
        QString shown;
        answerMessageBox(&shown);
        dialog.firmwareButton()->click();
        QCOMPARE(shown, QStringLiteral("错误型号,升级失败"));
    }

    void cancelledFirmwareDialogStoresNothing()
    {
        // An empty path is how a cancelled file dialog reports itself. No message box is expected,
        // so no answer is armed.
        FileChooser::replaceDialogs([](const QString&, const QString&, const QString&) { return QString(); }, {});
        CCIbisConfig dialog(nullptr, true);
        dialog.firmwareButton()->click();
        QVERIFY(!QSettings(AppSettings::organization(), AppSettings::application()).contains("fireWarePath"));
    }

    // The time is split over two bytes, low one first, and 0x80 in the last is the switch. 600 is
    // 0x258, so the bytes are 58 and 02 + 80 = 82, after 14 for 20 s of mute. Switched off, 30 s
    // still travels as 1e.
    void blockLayout_data()
    {
        QTest::addColumn<int>("mute");
        QTest::addColumn<int>("seconds");
        QTest::addColumn<bool>("on");
        QTest::addColumn<QByteArray>("block");
        QTest::newRow("off") << 0 << 30 << false << QByteArray::fromHex("001e00");
        QTest::newRow("on 600") << 20 << 600 << true << QByteArray::fromHex("145882");
        QTest::newRow("on 120") << 7 << 120 << true << QByteArray::fromHex("077880");
    }
    void blockLayout()
    {
        QFETCH(int, mute);
        QFETCH(int, seconds);
        QFETCH(bool, on);
        QFETCH(QByteArray, block);
        // Filled with a value that no expected block contains, so a byte left unwritten shows up
        // in the comparison.
        unsigned char bytes[3] = {0xAA, 0xAA, 0xAA};
        CCIbisConfig::fillPowerMuteBlock(bytes, mute, seconds, on);
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(bytes), 3), block);
    }
};

PRESETS_TEST(TestSettingsDialog)
#include "tst_dlg_config.moc"

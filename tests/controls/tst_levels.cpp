/*
 * Drives a mixer cell and a master-volume panel with key, wheel and mouse events, then compares
 * the text shown, the handle's place and the levels emitted. Widget tests build a fresh widget for
 * every row, and those that need focus or a drag first wait until it is exposed. Signal spies are
 * attached once the start state is in place, so that they count just the step under test. The two
 * widgets differ in their rules: the cell takes whole numbers and emits once per entry, while the
 * panel truncates decimals, shows OFF at the bottom and emits twice per typed entry or step.
 */
#include "controls/CCMixInputVolSlider.h"
#include "controls/CCTotalVolPanel.h"
#include "tests/support/TestRegistry.h"
#include "tests/support/WidgetTestSupport.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

using namespace WidgetTest;

namespace {
// Takes the first argument of each emission in order, so comparing the list checks the number of
// signals as well as their values.
QList<int> ints(const QSignalSpy& spy)
{
    QList<int> values;
    for (const auto& args : spy)
        values << args.at(0).toInt();
    return values;
}

// Types a text into an edit and finishes the editing as leaving the field does.
void typeAndFinish(QLineEdit* edit, const QString& text)
{
    edit->setFocus();
    // With everything selected, the first key typed replaces the old text instead of adding to it.
    edit->selectAll();
    QTest::keyClicks(edit, text.isEmpty() ? QString() : text);
    // Typing an empty string sends no key and would leave the old text in place; Backspace deletes
    // the selection.
    if (text.isEmpty())
        QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClick(edit, Qt::Key_Return);
}

// One step of the kinds the tables name: 0 Up key, 1 Down key, 2 wheel away from the user over the
// edit, 3 toward the user over it, 4 and 5 the same over the track.
void applyStep(QLineEdit* edit, QWidget* track, int how)
{
    switch (how) {
    case 0:
        QTest::keyClick(edit, Qt::Key_Up);
        break;
    case 1:
        QTest::keyClick(edit, Qt::Key_Down);
        break;
    case 2:
    case 3:
        // A failed QVERIFY returns from this helper only. The failure is recorded, but the calling
        // test runs on.
        QVERIFY(wheel(edit, how == 2 ? 1 : -1));
        break;
    default:
        QVERIFY(wheel(track, how == 4 ? 1 : -1));
    }
}
} // namespace

// The mixer cell and the master-volume panel: typed entries, steps, clamping and emissions.
class TestLevels : public QObject
{
    Q_OBJECT
private slots:
    void mixTyped_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("sent");
        QTest::newRow("above 0") << "5"
                                 << "0" << 0;
        QTest::newRow("below -60") << "-75"
                                   << "-60" << -60;
        QTest::newRow("not a number") << "abc"
                                      << "0" << 0;
        QTest::newRow("in range") << "-12"
                                  << "-12" << -12;
        // A decimal counts as no number here and falls to 0, just like letters; the master panel
        // truncates it instead.
        QTest::newRow("decimal") << "-5.5"
                                 << "0" << 0;
        // An emptied field does not restore the earlier level: it becomes 0, the top of the range.
        QTest::newRow("empty") << ""
                               << "0" << 0;
        QTest::newRow("bottom") << "-60"
                                << "-60" << -60;
    }
    void mixTyped()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(int, sent);
        CCMixInputVolSlider cell;
        cell.show();
        QVERIFY(QTest::qWaitForWindowExposed(&cell));
        QSignalSpy device(&cell, &CCMixInputVolSlider::voldBforUsb);
        QSignalSpy moved(&cell, &CCMixInputVolSlider::setDB);
        typeAndFinish(cell.edit(), typed);
        QCOMPARE(cell.edit()->text(), shown);
        // Exactly one emission per signal, carrying the clamped value: typing -75 sends -60 once.
        QCOMPARE(ints(device), QList<int> {sent});
        QCOMPARE(ints(moved), QList<int> {sent});
        // The ruler holds a positive attenuation while the signals carry a negative level, so -12
        // is held as 12.
        QCOMPARE(cell.ruler()->attenuation(), -sent);
        // The track has one pixel per dB, with the handle's left edge 6 px before the point: -12
        // gives x = 12 - 6 = 6, and 0 gives -6.
        QCOMPARE(cell.ruler()->handle()->x(), -sent - 6);
    }

    void mixSteps_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<int>("how"); // as applyStep
        QTest::addColumn<QString>("shown");
        QTest::newRow("up") << "-12" << 0 << "-11";
        QTest::newRow("down") << "-12" << 1 << "-13";
        // A step at either end changes nothing on show, but the level is still sent again.
        QTest::newRow("up at the top stays") << "0" << 0 << "0";
        QTest::newRow("down at the bottom stays") << "-60" << 1 << "-60";
        QTest::newRow("wheel toward at the bottom stays") << "-60" << 3 << "-60";
        QTest::newRow("wheel away") << "-30" << 2 << "-29";
        QTest::newRow("wheel on track toward") << "-30" << 5 << "-31";
        QTest::newRow("wheel on track away") << "-30" << 4 << "-29";
        // Unreadable text becomes 0 and the step itself is dropped; stepping down from 0 would
        // have given -1.
        QTest::newRow("not a number steps to 0") << "x" << 1 << "0";
    }
    void mixSteps()
    {
        QFETCH(QString, start);
        QFETCH(int, how);
        QFETCH(QString, shown);
        CCMixInputVolSlider cell;
        cell.show();
        QVERIFY(QTest::qWaitForWindowExposed(&cell));
        // The start goes in as text, so the rows that turn the wheel over the track must also step
        // from what the edit shows.
        cell.edit()->setText(start);
        cell.edit()->setFocus();
        QSignalSpy device(&cell, &CCMixInputVolSlider::voldBforUsb);
        QSignalSpy moved(&cell, &CCMixInputVolSlider::setDB);
        applyStep(cell.edit(), cell.ruler(), how);
        QCOMPARE(cell.edit()->text(), shown);
        // The expected level is read back from the text, so what is shown and what is sent cannot
        // drift apart.
        QCOMPARE(ints(device), QList<int> {shown.toInt()});
        QCOMPARE(ints(moved), QList<int> {shown.toInt()});
    }

    void mixDrag()
    {
        CCMixInputVolSlider cell;
        cell.show();
        QVERIFY(QTest::qWaitForWindowExposed(&cell));
        QCOMPARE(cell.ruler()->size(), QSize(73, 26));
        QSignalSpy device(&cell, &CCMixInputVolSlider::voldBforUsb);
        // The points are offsets from where the drag began. 10 px gives -10, 30 px gives -30 with
        // the 3 px of height ignored, and 100 px is held at -60. Each move emits once.
        drag(cell.ruler()->handle(), {QPoint(10, 0), QPoint(30, 3), QPoint(100, 0)});
        QCOMPARE(ints(device), (QList<int> {-10, -30, -60}));
        QCOMPARE(cell.edit()->text(), QStringLiteral("-60"));
        // At -60 the left edge is at 60 - 6 = 54.
        QCOMPARE(cell.ruler()->handle()->pos(), QPoint(54, 5));
        // The next drag starts at the bottom end.
        device.clear();
        // The handle restarts from 60, so 20 px back gives -40. Had the 100 px overshoot been
        // kept, 100 - 20 = 80 would still be clamped to -60.
        drag(cell.ruler()->handle(), {QPoint(-20, 0)});
        QCOMPARE(ints(device), QList<int> {-40});
    }

    void mixSetVolLevelSendsNothing()
    {
        CCMixInputVolSlider cell;
        cell.show();
        QSignalSpy device(&cell, &CCMixInputVolSlider::voldBforUsb);
        // setVolLevel takes the attenuation as a positive number, and 25 is shown as -25.
        cell.setVolLevel(25);
        QCOMPARE(cell.edit()->text(), QStringLiteral("-25"));
        const QWidget* handle = cell.ruler()->handle();
        // The left edge is at 25 - 6 = 19 and half the handle's width adds 11, which puts its
        // centre at 30.
        QCOMPARE(handle->x() + handle->width() / 2, 30);
        // Setting the level from code emits nothing, so a caller can show a level without sending
        // it out.
        QCOMPARE(device.count(), 0);
    }

    // A read-only cell keeps its value whatever the wheel, the keys, a drag or its edit do.
    void mixReadOnlyDoesNotChange()
    {
        CCMixInputVolSlider cell;
        cell.show();
        QVERIFY(QTest::qWaitForWindowExposed(&cell));
        // The level is set before the cell is locked, which gives the checks below a value other
        // than 0 to keep.
        cell.setVolLevel(20);
        cell.setEditable(false);
        QVERIFY(cell.edit()->isReadOnly());
        QSignalSpy device(&cell, &CCMixInputVolSlider::voldBforUsb);
        QSignalSpy moved(&cell, &CCMixInputVolSlider::setDB);
        cell.edit()->setFocus();
        // A read-only edit can still take focus, so the keys and the loss of focus below really
        // are tried on it.
        QVERIFY(cell.edit()->hasFocus());
        // The wheel helper must return true here as it does for an editable cell; only the level
        // stays put.
        QVERIFY(wheel(cell.edit(), 1));
        QVERIFY(wheel(cell.edit(), -1));
        QVERIFY(wheel(cell.ruler(), -1));
        QTest::keyClick(cell.edit(), Qt::Key_Up);
        QTest::keyClick(cell.edit(), Qt::Key_Down);
        QTest::keyClick(cell.edit(), Qt::Key_Return);
        cell.edit()->clearFocus();
        drag(cell.ruler()->handle(), {QPoint(15, 0)});
        QTest::mouseClick(cell.edit(), Qt::LeftButton);
        // A click on a locked edit must not select its text either.
        QCOMPARE(cell.edit()->selectedText(), QString());
        QCOMPARE(cell.edit()->text(), QStringLiteral("-20"));
        QCOMPARE(cell.ruler()->attenuation(), 20);
        QCOMPARE(cell.ruler()->handle()->x(), 14);
        QCOMPARE(device.count(), 0);
        QCOMPARE(moved.count(), 0);

        cell.setEditable(true);
        cell.edit()->setFocus();
        // One Up from -20 sends -19 and nothing else: none of the refused input was saved up for
        // later.
        QTest::keyClick(cell.edit(), Qt::Key_Up);
        QCOMPARE(ints(device), QList<int> {-19});
    }

    void totalTyped_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("level");
        // Decimals are cut toward zero, not rounded: -20.7 becomes -20.
        QTest::newRow("decimal truncates") << "-20.7"
                                           << "-20dB" << -20;
        QTest::newRow("with unit") << "-33dB"
                                   << "-33dB" << -33;
        QTest::newRow("above 0") << "5"
                                 << "0dB" << 0;
        QTest::newRow("below -60") << "-75"
                                   << "OFF" << -60;
        QTest::newRow("not a number") << "abc"
                                      << "0dB" << 0;
        QTest::newRow("OFF stays") << "OFF"
                                   << "OFF" << -60;
        // Truncation comes before the test for OFF, so -59.9 is -59 and still a number.
        QTest::newRow("-59.9") << "-59.9"
                               << "-59dB" << -59;
        // A comma makes the whole text unreadable, which gives 0 dB and not -3.
        QTest::newRow("comma is no point") << "-3,5"
                                           << "0dB" << 0;
    }
    void totalTyped()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(int, level);
        CCTotalVolPanel panel;
        panel.resize(60, 400);
        panel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        QSignalSpy device(&panel, &CCTotalVolPanel::dBChangeForUsbTVol);
        typeAndFinish(panel.edit(), typed);
        QCOMPARE(panel.edit()->text(), shown);
        QCOMPARE(panel.getDb(), level);
        // A typed entry emits the same level twice, whereas a drag move or setDb emits it once.
        QCOMPARE(ints(device), (QList<int> {level, level}));
        // The scale runs from 1 at 0 dB to 0 at -60 dB; -33 gives 1 - 0.55 = 0.45.
        QCOMPARE(panel.slider()->ruler()->scale(), level / 60.0 + 1);
        // Return leaves the whole text selected, so the next typing replaces it.
        QCOMPARE(panel.edit()->selectedText(), panel.edit()->text());
        // The editing state has to end here, because setDb is ignored for as long as it lasts.
        QVERIFY(!panel.isEditing());
    }

    void totalSteps_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<int>("how"); // as applyStep
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("level");
        QTest::newRow("up") << "-20dB" << 0 << "-19dB" << -19;
        QTest::newRow("down") << "-20dB" << 1 << "-21dB" << -21;
        QTest::newRow("up at 0 stays") << "0dB" << 0 << "0dB" << 0;
        // OFF counts as -60 when stepping, so one step up gives -59.
        QTest::newRow("OFF up") << "OFF" << 0 << "-59dB" << -59;
        QTest::newRow("OFF down stays") << "OFF" << 1 << "OFF" << -60;
        // A step that reaches -60 shows OFF and not -60dB.
        QTest::newRow("down to OFF") << "-59dB" << 3 << "OFF" << -60;
        QTest::newRow("wheel away") << "-10dB" << 2 << "-9dB" << -9;
        QTest::newRow("slider wheel toward") << "-10dB" << 5 << "-11dB" << -11;
        QTest::newRow("slider wheel away") << "-10dB" << 4 << "-9dB" << -9;
        QTest::newRow("garbage") << "zz" << 0 << "0dB" << 0;
    }
    void totalSteps()
    {
        QFETCH(QString, start);
        QFETCH(int, how);
        QFETCH(QString, shown);
        QFETCH(int, level);
        CCTotalVolPanel panel;
        panel.resize(60, 400);
        panel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        panel.edit()->setText(start);
        panel.edit()->setFocus();
        QSignalSpy device(&panel, &CCTotalVolPanel::dBChangeForUsbTVol);
        applyStep(panel.edit(), panel.slider(), how);
        QCOMPARE(panel.edit()->text(), shown);
        // Steps emit twice as typed entries do, also where the level cannot move.
        QCOMPARE(ints(device), (QList<int> {level, level}));
    }

    void totalSetDb_data()
    {
        QTest::addColumn<int>("dB");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("held");
        QTest::newRow("OFF") << -60 << "OFF" << -60;
        QTest::newRow("-20") << -20 << "-20dB" << -20;
        QTest::newRow("0") << 0 << "0dB" << 0;
        // The unit's word reaches far below the fader: such a level sits at the fader's end.
        QTest::newRow("below range sits at the end") << -70 << "OFF" << -60;
        QTest::newRow("the word's lowest sits at the end") << -3276 << "OFF" << -60;
    }
    void totalSetDb()
    {
        QFETCH(int, dB);
        QFETCH(QString, shown);
        QFETCH(int, held);
        CCTotalVolPanel panel;
        panel.resize(60, 400);
        panel.show();
        QSignalSpy device(&panel, &CCTotalVolPanel::dBChangeForUsbTVol);
        panel.setDb(dB);
        QCOMPARE(panel.edit()->text(), shown);
        // Unlike the mixer cell's setVolLevel, setDb does emit, and it sends the clamped level:
        // -70 goes out as -60.
        QCOMPARE(ints(device), QList<int> {held});
        QCOMPARE(panel.getDb(), held);
        const CCTotalVolSliderRuler* ruler = panel.slider()->ruler();
        // The handle's offset is the attenuation's share of the range, cut to whole pixels. A
        // range of 200 px would put -20 at 66.
        QCOMPARE(ruler->handle()->y(), static_cast<int>(ruler->range() * (-held / 60.0)));
    }

    void totalSetDbWhileTyping()
    {
        CCTotalVolPanel panel;
        panel.resize(60, 400);
        panel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        panel.edit()->setFocus();
        panel.edit()->selectAll();
        QTest::keyClicks(panel.edit(), QStringLiteral("-1"));
        QVERIFY(panel.isEditing());
        QSignalSpy device(&panel, &CCTotalVolPanel::dBChangeForUsbTVol);
        // A level set in the middle of typing is dropped whole: no text, no signal. Otherwise it
        // would overwrite the half-typed -1.
        panel.setDb(-20);
        QCOMPARE(panel.edit()->text(), QStringLiteral("-1"));
        QCOMPARE(device.count(), 0);
        QTest::keyClick(panel.edit(), Qt::Key_Return);
        QCOMPARE(ints(device), (QList<int> {-1, -1}));
        // Once Return has ended the editing, the same call takes effect.
        panel.setDb(-20);
        QCOMPARE(panel.edit()->text(), QStringLiteral("-20dB"));
    }

    void totalDrag_data()
    {
        QTest::addColumn<int>("dy");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("level");
        // A slider with a 200 px range, dragged down from 0 dB.
        QTest::newRow("bottom is OFF") << 200 << "OFF" << -60;
        // 199 of 200 px is -59.7, which rounds to -60. The text still reads -60dB, because OFF
        // needs the handle at the very end.
        QTest::newRow("one pixel above the bottom") << 199 << "-60dB" << -60;
        QTest::newRow("half way") << 100 << "-30dB" << -30;
        // 5 px of 200 is 1.5 dB, and the half goes away from zero to -2.
        QTest::newRow("rounds to nearest") << 5 << "-2dB" << -2;
        QTest::newRow("up past the top") << -50 << "0dB" << 0;
    }
    void totalDrag()
    {
        QFETCH(int, dy);
        QFETCH(QString, shown);
        QFETCH(int, level);
        CCTotalVolPanel panel;
        panel.resize(60, 400);
        panel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        // 34 px of the slider's height lie outside the handle's travel, so 234 px gives a range of
        // 200.
        panel.slider()->setFixedHeight(234);
        QCOMPARE(panel.slider()->ruler()->range(), 200);
        QSignalSpy device(&panel, &CCTotalVolPanel::dBChangeForUsbTVol);
        drag(panel.slider()->ruler()->handle(), {QPoint(0, dy)});
        QCOMPARE(panel.edit()->text(), shown);
        QCOMPARE(ints(device), QList<int> {level});
    }

    void totalScaleToLevel_data()
    {
        QTest::addColumn<double>("scale");
        QTest::addColumn<int>("level");
        QTest::newRow("top") << 1.0 << 0;
        QTest::newRow("bottom") << 0.0 << -60;
        // A scale of 0.001 is -59.94, which rounds to -60.
        QTest::newRow("just above the bottom") << 0.001 << -60;
        // This scale stands for -20.5 dB; the next row, at -20.4, shows the other side of the
        // half.
        QTest::newRow("half rounds away from zero") << 1 - 20.5 / 60 << -21;
        QTest::newRow("below half rounds toward") << 1 - 20.4 / 60 << -20;
    }
    void totalScaleToLevel()
    {
        QFETCH(double, scale);
        QFETCH(int, level);
        QCOMPARE(CCTotalVolPanel::scaleToLevel(scale), level);
    }

    void totalMute()
    {
        CCTotalVolPanel panel;
        panel.resize(60, 400);
        panel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        QSignalSpy mute(&panel, &CCTotalVolPanel::TotalMuteForUsbTVol);
        panel.setMuteChecked(true);
        QVERIFY(panel.muteButton()->isChecked());
        // Setting the mute from code is silent; only the click below is reported.
        QCOMPARE(mute.count(), 0);
        QTest::mouseClick(panel.muteButton(), Qt::LeftButton);
        QCOMPARE(mute.count(), 1);
        // The button was checked, so the click sends its new state, false.
        QCOMPARE(mute.at(0).at(0).toBool(), false);
    }

    void totalLayout()
    {
        CCTotalVolPanel panel;
        panel.resize(60, 400);
        panel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        const int editH = panel.edit()->height();
        // The button takes a tenth of the height left, at most 30 px. At 400 px the cap applies
        // unless the edit is taller than 72 px.
        const int muteH = std::min(30, (400 - editH - 28) / 10);
        QCOMPARE(panel.muteButton()->geometry(), QRect(0, 400 - muteH - 10, 55, muteH));
        // The slider fills the space between the edit and the mute button, ending exactly where
        // the button begins.
        QCOMPARE(panel.slider()->geometry(), QRect(0, 28 + editH, 55, 400 - 28 - editH - muteH - 10));
    }
};

DSP_TEST(TestLevels);
#include "tst_levels.moc"

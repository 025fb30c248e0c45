/*
 * Drives single strips and whole strip panels with signal spies in place of a device: a test fills
 * LivePresetImage or calls a setter, acts on the strip's own widgets, then compares texts, fonts,
 * colours and emitted signals. The helpers at the top set the application's font and translation
 * for one scope and measure whether the source area's texts are drawn whole. The preset image is
 * shared by the whole process, so the tests prepare it before they build or assign strips. Layout,
 * fonts and translations settle through the event loop, so the checks on them run it or retry
 * instead of comparing at once.
 */
#include "CutTexts.h"
#include "ModelsTestSupport.h"
#include "WidgetTestSupport.h"
#include "controls/CCChnBtn.h"
#include "controls/CCChnVolSlider.h"
#include "controls/CCDelayUnitBtn.h"
#include "controls/CCSourceInputSelectBox.h"
#include "controls/ChannelTables.h"
#include "device/DeviceTables.h"
#include "device/ModelFlags.h"
#include "models/common/ModelChnPanels.h"
#include "models/common/ModelChnStrip.h"
#include "models/kite/KitePanels.h"
#include "models/smew/SmewPanels.h"
#include "models/smew/SmewProfile.h"
#include "models/smewv2/Smewv2Panels.h"
#include "models/smewv2/Smewv2Profile.h"
#include "shell/CCNoticeBoxes.h"

#include <QCheckBox>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTranslator>
#include <QtTest>

// The link tests carry their words through QVariant, both as data columns and as spied signal
// arguments, so the meta-type system has to know this vector type.
Q_DECLARE_METATYPE(QVector<quint16>)

using namespace ModelsTests;

namespace {

// The desktop's font for a test's time: a size in pixels, or in points where pt is given.
struct DesktopFont
{
    // Taken before the constructor's body changes anything, so the destructor can put back the
    // font that was in force, also when a failed check leaves the test early.
    const QFont saved = QApplication::font();
    DesktopFont(int px, qreal pt = 0)
    {
        QFont font = saved;
        // Only the size differs from the saved font. A pt above 0 wins: (0, 14.0) gives 14 points
        // and (17, 0.0) gives 17 pixels. With pt at 0 the px must be above 0, since QFont refuses
        // other pixel sizes.
        if (pt > 0)
            font.setPointSizeF(pt);
        else
            font.setPixelSize(px);
        QApplication::setFont(font);
    }
    ~DesktopFont() { QApplication::setFont(saved); }
};

// A language's translation for a test's time; none for Chinese, the program's own.
struct Language
{
    QTranslator translator;
    // Stays true for "cn", where nothing is loaded, so a test can check it for every language
    // alike.
    bool loaded = true;
    explicit Language(const QString& lang)
    {
        if (lang == QLatin1String("cn"))
            return;
        loaded = translator.load(QStringLiteral(":/language/veltro_%1.qm").arg(lang));
        // Qt keeps just the pointer to an installed translator, so it has to live as long as it is
        // in use; as a member it does, until the destructor has taken it out.
        if (loaded)
            QCoreApplication::installTranslator(&translator);
    }
    // Removing a translator that was never installed does nothing but return false, so neither
    // "cn" nor a failed load needs a branch here.
    ~Language() { QCoreApplication::removeTranslator(&translator); }
};

// The texts of a strip's source area: the head caption, then each row's caption and value.
QVector<QLabel*> sourceTexts(ModelChnStrip* s)
{
    QVector<QLabel*> labels {s->sourceHeadCaption()};
    for (int i = 0; i < s->profile().captions.size(); ++i)
        labels << s->captionLabel(i) << s->sourceLabel(i);
    return labels;
}

// What keeps the source areas of the strips from being drawn whole at one size; empty when
// nothing does. Each caption's text keeps 3 px before its value's.
QStringList sourceAreaFaults(const QVector<ModelChnStrip*>& strips)
{
    QStringList faults;
    // 0 stands for no text measured yet. The variable lives outside the loop over the strips, so
    // the first text of a strip is compared with the last one of the strip before, which demands
    // one size across all of them.
    int rowPx = 0;
    for (ModelChnStrip* s : strips) {
        for (QLabel* l : sourceTexts(s)) {
            for (const QString& c : CutTexts::ofLabel(l))
                faults << QStringLiteral("CH%1: %2").arg(s->channel() + 1).arg(c);
            // QFontInfo gives the size really used for drawing; QFont::pixelSize() would be -1 for
            // a font set in points.
            const int px = QFontInfo(l->font()).pixelSize();
            if (rowPx > 0 && px != rowPx)
                faults << QStringLiteral("CH%1: \"%2\" at %3 px, another text at %4 px")
                              .arg(s->channel() + 1)
                              .arg(l->text())
                              .arg(px)
                              .arg(rowPx);
            // Each text is compared with its neighbour, not with the first one: sizes 12, 10, 12
            // give two faults, one on the way into the odd text and one on the way out.
            rowPx = px;
        }
        for (int i = 0; i < s->profile().captions.size(); ++i) {
            QLabel* caption = s->captionLabel(i);
            QLabel* value = s->sourceLabel(i);
            // Measured between the drawn pixels, not between the label edges. Each ink edge is
            // shifted by its label's x(), and the last 1 is taken off because a rectangle's
            // right() is still inside it. A caption at 0 with ink up to 39 and a value at 40 with
            // ink from 3 give 40 + 3 - 0 - 39 - 1 = 3, which just passes.
            const int gap
                = value->x() + CutTexts::inkOf(value).left() - caption->x() - CutTexts::inkOf(caption).right() - 1;
            if (gap < 3)
                faults << QStringLiteral("CH%1: \"%2\" %3 px before \"%4\"")
                              .arg(s->channel() + 1)
                              .arg(caption->text())
                              .arg(gap)
                              .arg(value->text());
        }
    }
    return faults;
}

// The panel keeps the strips; the list holds plain pointers and is of use only while the panel
// lives.
QVector<ModelChnStrip*> stripsOf(ModelAllChnPanel& panel, int outputs)
{
    QVector<ModelChnStrip*> strips;
    for (int c = 0; c < outputs; ++c)
        strips << panel.strip(c);
    return strips;
}

} // namespace

// One output strip on its own, mostly on the Kite profile.
class TestStrip : public QObject
{
    Q_OBJECT

    static void type(QLineEdit* edit, const QString& text)
    {
        // setText() does not finish an edit, so the signal is raised by hand, standing for Return
        // or the loss of the focus. Raised this way it also gets past a validator, which would
        // hold the real signal back for text such as "abc".
        edit->setText(text);
        emit edit->editingFinished();
    }

private slots:
    // Qt Test calls init() before each test function and again before each of its data rows, so
    // resetLive() runs once a row.
    void init() { resetLive(); }

    // Every row starts from -6.0 dB. Levels go from -60 to 0 in steps of 0.1, and the lowest is
    // shown as OFF. Numbers outside the range are held at its ends and sent, while text that is no
    // number puts the old level back.
    void levelEntry_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<double>("sent");
        QTest::addColumn<bool>("sends");
        QTest::newRow("below range") << "-75"
                                     << "OFF" << -60.0 << true;
        QTest::newRow("above range") << "3"
                                     << "0.0dB" << 0.0 << true;
        QTest::newRow("with unit") << "-12.34dB"
                                   << "-12.3dB" << -12.3 << true;
        // -6.25 lies half way between two steps and goes to the one nearer 0, so -6.2 and not
        // -6.3.
        QTest::newRow("between two steps") << "-6.25"
                                           << "-6.2dB" << -6.2 << true;
        QTest::newRow("letters keep the level") << "abc"
                                                << "-6.0dB" << -6.0 << false;
        // The box shows OFF for the lowest level but does not take the word as input.
        QTest::newRow("OFF typed keeps the level") << "OFF"
                                                   << "-6.0dB" << -6.0 << false;
        // -6.05 rounds to -6.0, the level already set, so there is no change to send.
        QTest::newRow("the same step sends nothing") << "-6.05"
                                                     << "-6.0dB" << -6.0 << false;
    }
    void levelEntry()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(double, sent);
        QFETCH(bool, sends);
        Kitechn s;
        s.setChannel(3);
        s.setDb(-6.0);
        QSignalSpy usb(&s, &ModelChnStrip::ChdBchangeForUsb);
        type(s.dBEdit(), typed);
        QCOMPARE(s.dBEdit()->text(), shown);
        // QCOMPARE compares doubles relative to their size: a tiny rounding rest passes at -12.3,
        // while the row that expects 0.0 needs exactly 0.
        QCOMPARE(s.dBValue(), sent);
        QCOMPARE(usb.count(), sends ? 1 : 0);
        if (sends) {
            QCOMPARE(usb[0][0].toInt(), 3);
            QCOMPARE(usb[0][1].toDouble(), sent);
        }
        // The focus leaving the box afterwards finishes the edit again: nothing more goes out.
        emit s.dBEdit()->editingFinished();
        QCOMPARE(usb.count(), sends ? 1 : 0);
        QCOMPARE(s.dBEdit()->text(), shown);
    }

    // One notch is 0.1 dB. At either end the level stays, yet one signal is still expected, unlike
    // a typed level that changes nothing: a notch down from -60.0 sends -60.0 once more.
    void levelSteps_data()
    {
        QTest::addColumn<double>("start");
        QTest::addColumn<int>("notches");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<double>("sent");
        QTest::newRow("up from OFF") << -60.0 << 1 << "-59.9dB" << -59.9;
        QTest::newRow("down on OFF") << -60.0 << -1 << "OFF" << -60.0;
        QTest::newRow("up at 0 stays") << 0.0 << 1 << "0.0dB" << 0.0;
        QTest::newRow("down from -0.1") << -0.1 << -1 << "-0.2dB" << -0.2;
    }
    void levelSteps()
    {
        QFETCH(double, start);
        QFETCH(int, notches);
        QFETCH(QString, shown);
        QFETCH(double, sent);
        Kitechn s;
        s.setDb(start);
        QSignalSpy usb(&s, &ModelChnStrip::ChdBchangeForUsb);
        QVERIFY(wheel(s.dBEdit(), notches));
        QCOMPARE(s.dBEdit()->text(), shown);
        QCOMPARE(usb.count(), 1);
        // An absolute tolerance, because the relative one of QCOMPARE shrinks to nothing at 0.0,
        // which is one of the expected levels.
        QVERIFY(qAbs(usb[0][1].toDouble() - sent) < 1e-9);
    }

    void faderAndDevice()
    {
        Kitechn s;
        QSignalSpy usb(&s, &ModelChnStrip::ChdBchangeForUsb);
        QSignalSpy echo(&s, &ModelChnStrip::dBchange);
        // The scale's position grows downwards: 1.0 is the bottom and gives -60 dB, 0.5 gives -30
        // dB, so both points fit -60 times the position.
        s.onScaleAdjusted(1.0);
        QCOMPARE(s.dBEdit()->text(), QStringLiteral("OFF"));
        QCOMPARE(usb.last()[1].toDouble(), -60.0);
        s.onScaleAdjusted(0.5);
        QCOMPARE(s.dBEdit()->text(), QStringLiteral("-30.0dB"));
        QCOMPARE(echo.count(), 0); // the fader already shows its position
        usb.clear();
        // A level set by the program goes the other way round from a fader move: -65 is held at
        // OFF, nothing is sent to the unit, and dBchange tells the new level once for the fader to
        // follow.
        s.setDb(-65.0);
        QCOMPARE(s.dBEdit()->text(), QStringLiteral("OFF"));
        QCOMPARE(usb.count(), 0);
        QCOMPARE(echo.count(), 1);
    }

    void delayEntry_data()
    {
        QTest::addColumn<int>("unit");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("samples"); // -1: the old delay is kept and nothing is sent
        QTest::addColumn<QString>("shown");
        QTest::newRow("1 ms") << 0 << "1" << 48 << "1.000";
        // Unit 0 is milliseconds, at 48 samples each. 25 ms would be 1200 samples and is held at
        // 1000, which reads 1000 / 48 = 20.833.
        QTest::newRow("25 ms clamps") << 0 << "25" << 1000 << "20.833";
        // Refused text gives way to the delay set before, 10 samples: 10 / 48 = 0.208 ms.
        QTest::newRow("letters keep the delay") << 0 << "abc" << -1 << "0.208";
        QTest::newRow("empty keeps the delay") << 0 << "" << -1 << "0.208";
        // Unit 1 is centimetres, with 34 cm to the millisecond, so the 10 samples kept here read
        // 10 / 48 * 34 = 7.083.
        QTest::newRow("two points keep the delay") << 1 << "1.2.3" << -1 << "7.083";
        // A negative number is readable, unlike letters, so it is held at 0 and sent.
        QTest::newRow("negative") << 0 << "-3" << 0 << "0.000";
        // 100 cm is 100 / 34 * 48 = 141.18 samples and goes up to 142. The box then shows what 142
        // samples come to, 142 / 48 * 34 = 100.583, and not the typed 100.
        QTest::newRow("100 cm") << 1 << "100" << 142 << "100.583";
        // Unit 2 is inches of 2.54 cm: 10 inches come to 35.86 samples, taken as 36, which read 36
        // / 48 * 34 / 2.54 = 10.039.
        QTest::newRow("10 inch") << 2 << "10" << 36 << "10.039";
    }
    void delayEntry()
    {
        QFETCH(int, unit);
        QFETCH(QString, typed);
        QFETCH(int, samples);
        QFETCH(QString, shown);
        Kitechn s;
        s.setChannel(1);
        s.setUnit(unit);
        s.setDelay(10);
        QSignalSpy usb(&s, &ModelChnStrip::delayChangeForUsb);
        type(s.delayEdit(), typed);
        QCOMPARE(s.delayEdit()->text(), shown);
        // With nothing sent there is no usb[0] to read, so these rows end here.
        if (samples < 0) {
            QCOMPARE(usb.count(), 0);
            QCOMPARE(s.delay(), 10);
            return;
        }
        QCOMPARE(usb.count(), 1);
        QCOMPARE(usb[0][0].toInt(), 1);
        QCOMPARE(usb[0][1].toInt(), samples);
        // The third argument is the change against the old delay of 10 samples: 38 for the 1 ms
        // row and -10 for the negative one.
        QCOMPARE(usb[0][2].toInt(), samples - 10);
    }

    // A shown delay reads the same after a round trip through another unit.
    void delayShownTheSameInEveryPath()
    {
        Kitechn s;
        s.setUnit(1);
        type(s.delayEdit(), QStringLiteral("100"));
        QCOMPARE(s.delayEdit()->text(), QStringLiteral("100.583"));
        // The delay is held in whole samples and the unit changes only how it is shown: 142
        // samples read 2.958 ms and then 100.583 cm again. Working from the shown text instead
        // could land on another sample.
        s.setUnit(0);
        s.setUnit(1);
        QCOMPARE(s.delayEdit()->text(), QStringLiteral("100.583"));
        // 1200 samples given by the program meet the same limit of 1000 as a typed delay.
        s.setDelay(1200);
        s.setUnit(0);
        QCOMPARE(s.delay(), 1000);
        QCOMPARE(s.delayEdit()->text(), QStringLiteral("20.833"));
    }

    void delayWheelNeedsFocus()
    {
        Kitechn s;
        s.setDelay(5);
        QSignalSpy usb(&s, &ModelChnStrip::delayChangeForUsb);
        // The strip is not shown, so its delay box cannot hold the focus and the notch must change
        // nothing. A Kite strip's level box does move in this state, which levelSteps() relies on.
        QVERIFY(wheel(s.delayEdit(), 1));
        QCOMPARE(s.delay(), 5);
        QCOMPARE(usb.count(), 0);
    }

    void link_data()
    {
        // Words before, the clicked strip, the current channel, whether the clicked strip is the
        // current one, the new checked state, the answer to the question, the words after.
        QTest::addColumn<QVector<quint16>>("before");
        QTest::addColumn<int>("ch");
        QTest::addColumn<int>("cur");
        QTest::addColumn<bool>("check");
        QTest::addColumn<bool>("accept");
        QTest::addColumn<QVector<quint16>>("after");
        // Word m describes the group whose main is channel m: bit c marks channel c, and the
        // main's own bit is set as well. Word 2 at 0x14 is main 2 with member 4, and word 3 at
        // 0x0A is main 3 with member 1.
        const QVector<quint16> none(10, 0);
        QVector<quint16> w2 = none;
        w2[2] = 0x14;
        QVector<quint16> w2only = none;
        w2only[2] = 0x04;
        QVector<quint16> w0 = none;
        w0[0] = 0x1;
        QVector<quint16> grp01 = none;
        grp01[0] = 0x3;
        QVector<quint16> grp013 = none;
        grp013[0] = 0xB;
        QVector<quint16> main3 = none;
        main3[3] = 0x0A;
        QVector<quint16> main3plus = none;
        main3plus[3] = 0x1A;
        QTest::newRow("current strip becomes a main") << none << 0 << 0 << true << true << w0;
        QTest::newRow("new group with the current main") << none << 4 << 2 << true << true << w2;
        QTest::newRow("declined changes nothing") << none << 4 << 2 << true << false << none;
        QTest::newRow("into the current main's group") << main3 << 4 << 3 << true << true << main3plus;
        // The current channel 1 is itself a member of main 0's group, so the clicked strip joins
        // word 0 and no word 1 is begun: 0x3 with bit 3 added is 0xB.
        QTest::newRow("into the group of a member") << grp01 << 3 << 1 << true << true << grp013;
        // A member that leaves takes only its own bit along: 0x14 without 0x10 leaves main 2 alone
        // at 0x04. Unticking the main, as in the next row, clears the whole word.
        QTest::newRow("member leaves") << w2 << 4 << 2 << false << true << w2only;
        QTest::newRow("main dissolves the group") << w2 << 2 << 2 << false << true << none;
    }
    void link()
    {
        QFETCH(QVector<quint16>, before);
        QFETCH(int, ch);
        QFETCH(int, cur);
        QFETCH(bool, check);
        QFETCH(bool, accept);
        QFETCH(QVector<quint16>, after);
        // Equal tunings: the question names no further output.
        for (int c = 1; c < kMaxOutputs; ++c) {
            OutputChannelRecord& out = LivePresetImage.out[c];
            std::copy(std::begin(LivePresetImage.out[0].eq), std::end(LivePresetImage.out[0].eq), out.eq);
            out.highPass = LivePresetImage.out[0].highPass;
            out.lowPass = LivePresetImage.out[0].lowPass;
        }
        Kitechn s;
        // The ties decide the words; the strip asks and reports.
        WindowTies ties(s.profile());
        ties.showLinks(before);
        // The strip hands the click to the planner, which works out the words. The planner holds
        // ties by reference, so ties has to be alive at every click.
        s.setLinkPlanner([&ties](int c, bool on, bool chIsCurrent, int current) {
            return ties.linkClick(c, on, chIsCurrent, current);
        });
        s.setChannel(ch);
        s.setCurChn(cur);
        // Being the current strip is set apart from the number of the current channel, so the two
        // have to be kept in agreement here.
        if (ch == cur)
            s.setActived();
        s.setLinkFlag(before);
        QSignalSpy spy(&s, &ModelChnStrip::linkGroupChangeByUI);
        QString asked;
        // Only ticking a strip other than the current one brings up the question. The answer has
        // to be arranged before the click, because the box is modal and is answered while
        // onBtnLinkClick() is still running.
        if (check && ch != cur) {
            whenModal<CCLinkBox>([&](CCLinkBox* box) {
                asked = box->textLabel()->text();
                accept ? box->accept() : box->reject();
            });
        }
        // The handler is called directly and not through a real click, so the button's checked
        // state has to be set by hand first.
        s.linkBtn()->setChecked(check);
        s.onBtnLinkClick(check);
        // The signal goes out in every row, also after a refusal, which then reports the words as
        // they were before.
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy[0][0].toInt(), ch);
        QCOMPARE(spy[0][1].value<QVector<quint16>>(), after);
        if (check && ch != cur) {
            // The question counts channels from 1 and names the source first: strip 4 ticked while
            // 2 is current asks to copy CH3 to CH5. A refusal also unticks the button again.
            QCOMPARE(asked, QStringLiteral("确定将CH%1的EQ和滤波器设置复制给CH%2吗?").arg(cur + 1).arg(ch + 1));
            QCOMPARE(s.linkBtn()->isChecked(), accept);
        }
    }

    void linkDisplay()
    {
        Kitechn s;
        s.setChannel(0);
        QVector<quint16> words(10, 0);
        // A main without members, with only its own bit set, already counts as linked and gets the
        // coloured border.
        words[0] = 0x1;
        s.setLinkFlag(words);
        QVERIFY(s.linkBtn()->isChecked());
        QVERIFY(s.linkBtn()->styleSheet().contains(QStringLiteral("2px solid #FF0000")));
        // Channel 4 is a member here and not the main: bits 2 and 4 of word 2 are set, so the
        // button takes the colour that belongs to word 2.
        s.setChannel(4);
        words[2] = 0x14;
        s.setLinkFlag(words);
        QVERIFY(s.linkBtn()->styleSheet().contains(QStringLiteral("2px solid #9F70FF")));
        s.setLinkFlag(QVector<quint16>(10, 0));
        QVERIFY(!s.linkBtn()->isChecked());
        QVERIFY(s.linkBtn()->styleSheet().contains(QStringLiteral("1px solid rgb(78,78,78)")));
    }

    void muteAndSolo_data()
    {
        QTest::addColumn<uint>("soloMask");
        QTest::newRow("no solo") << 0u;
        QTest::newRow("another channel in solo") << 0x4u;
    }
    void muteAndSolo()
    {
        // The strip writes nothing: the window stores the mute and decides what the unit gets.
        QFETCH(uint, soloMask);
        Kitechn s;
        s.setChannel(1);
        // 0x4 puts channel 2 in solo while the strip under test is channel 1. The word is
        // process-wide and written here without a SoloState, so the test sets it back to 0 at its
        // end.
        SoloMask = soloMask;
        const uint16_t before = LivePresetImage.out[1].muteVolume;
        QSignalSpy spy(&s, &ModelChnStrip::muteChange);
        s.muteBtn()->click();
        const uint16_t after = LivePresetImage.out[1].muteVolume; // packed: a copy, not a reference
        QCOMPARE(after, before);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(1).toInt(), 1);
        // The button shows the mute at once although the record is unchanged: its look follows the
        // click and not LivePresetImage.
        QVERIFY(s.muteBtn()->styleSheet().contains(QStringLiteral("#FF5A00")));
        SoloMask = 0;
    }

    void soloBlinkLeavesMutedAndSoloed()
    {
        Kitechn muted;
        muted.setChannel(0);
        // Written after setChannel(), so the strip has to look at the record when the flash comes
        // and cannot rely on what it read along with the channel.
        LivePresetImage.out[0].muteVolume = kWordFlag;
        Kitechn soloed;
        soloed.setChannel(1);
        soloed.setSolo(true); // as the window shows its solo
        Kitechn other;
        other.setChannel(2);
        // All three strips get the same step of the flash, and only the one that is neither muted
        // nor in solo loses its icon.
        for (Kitechn* s : {&muted, &soloed, &other})
            s->setSoloFlash(false, true);
        QVERIFY(!muted.muteBtn()->icon().isNull());
        QVERIFY(!soloed.muteBtn()->icon().isNull());
        QVERIFY(other.muteBtn()->icon().isNull());
        SoloMask = 0;
    }

    void sourceLabels_data()
    {
        QTest::addColumn<uint>("flags");
        QTest::addColumn<int>("caption");
        QTest::addColumn<QString>("text");
        QTest::newRow("none") << 0u << 0 << "无";
        // High-level sources start at bit 0, so 0x5, bits 0 and 2, reads as 1 and 3.
        QTest::newRow("high 1 and 3") << 0x5u << 0 << "1 /3";
        // Bits 10 and 11 are the optical left and right. Of the rows below, 0x200 is bit 9, the
        // second AUX, and 0x2000 is bit 13, the right Bluetooth side.
        QTest::newRow("both optical") << 0xC00u << 2 << "左 /右";
        QTest::newRow("aux 2") << 0x200u << 1 << "2";
        QTest::newRow("bluetooth right") << 0x2000u << 3 << "右";
    }
    void sourceLabels()
    {
        QFETCH(uint, flags);
        QFETCH(int, caption);
        QFETCH(QString, text);
        Kitechn s;
        s.resize(300, 700);
        // Widened so that the whole list has room; in a narrow slot the label could show a
        // shortened text.
        s.sourceLabel(caption)->resize(200, 16);
        s.setSrc(flags);
        QCOMPARE(s.sourceLabel(caption)->text(), text);
    }

    // A strip too low for the desktop's font draws the texts of its source rows smaller, all at
    // one size, until each is whole; with room again they take the desktop's size.
    void sourceRowsFitTheirHeight_data()
    {
        QTest::addColumn<int>("desktopPx");
        QTest::addColumn<int>("stripHeight");
        QTest::addColumn<bool>("smaller");
        QTest::newRow("12 px, a tall strip") << 12 << 700 << false;
        QTest::newRow("17 px, a tall strip") << 17 << 700 << false;
        QTest::newRow("17 px, a low strip") << 17 << 230 << true;
        QTest::newRow("24 px, a low strip") << 24 << 250 << true;
    }
    void sourceRowsFitTheirHeight()
    {
        QFETCH(int, desktopPx);
        QFETCH(int, stripHeight);
        QFETCH(bool, smaller);
        const QFont saved = QApplication::font();
        QFont desktop = saved;
        desktop.setPixelSize(desktopPx);
        QApplication::setFont(desktop);
        // A failed check and the early return for the tall strips both leave the function in the
        // middle, so a guard puts the font back.
        const auto restore = qScopeGuard([&saved] { QApplication::setFont(saved); });
        {
            // In a window, as the channel panels hold it: a window would not go below its layout's least.
            QWidget window;
            // The window is laid out as if shown, but nothing appears on the desktop.
            window.setAttribute(Qt::WA_DontShowOnScreen);
            window.resize(300, 700);
            // The window owns the strip and deletes it at the end of this block, before the guard
            // outside it gives the font back.
            auto& s = *new Kitechn(&window);
            s.setSrc(0xC05); // high 1 and 3, both optical: a text with a foot
            s.resize(300, stripHeight);
            window.show();
            QVector<QLabel*> labels = sourceTexts(&s);
            // Laid out, then its rows fitted.
            QTRY_VERIFY(sourceAreaFaults({&s}).isEmpty()
                && (QFontInfo(s.captionLabel(0)->font()).pixelSize() < desktopPx) == smaller);
            // Checked again label by label once the wait is over, so that a failure names the text
            // that is at fault.
            int rowPx = 0;
            for (QLabel* label : qAsConst(labels)) {
                QVERIFY(label);
                QVERIFY2(CutTexts::ofLabel(label).isEmpty(), qPrintable(CutTexts::ofLabel(label).join('\n')));
                const int px = QFontInfo(label->font()).pixelSize();
                QVERIFY2(smaller ? px < desktopPx : px == desktopPx, qPrintable(label->text()));
                QVERIFY2(rowPx == 0 || px == rowPx, qPrintable(label->text())); // one size
                rowPx = px;
            }
            if (!smaller)
                return;
            // With room again the fit has to begin from the desktop's size. If it began from the
            // smaller size it had set itself, the texts would stay small after the strip had once
            // been low.
            s.resize(300, 700);
            QTRY_COMPARE(QFontInfo(s.captionLabel(0)->font()).pixelSize(), desktopPx);
            for (QLabel* label : qAsConst(labels))
                QCOMPARE(QFontInfo(label->font()).pixelSize(), desktopPx);
        }
    }

    // Every strip of a window draws its head caption and its source rows at one size, each text
    // whole and each caption clear of its value, whatever the desktop's font; the strips are
    // as low as in the model window.
    void stripsOfAWindowAtOneSize_data()
    {
        QTest::addColumn<QString>("lang");
        QTest::addColumn<int>("px");
        QTest::addColumn<double>("pt");
        QTest::addColumn<int>("height");
        // Whether some strips list two sources in the narrow slots of a row shared by two captions.
        QTest::addColumn<bool>("twoNames");
        QTest::addColumn<bool>("desktopSize"); // the rows keep the desktop's font
        QTest::newRow("Spanish, 14 pt") << "sp" << 0 << 14.0 << 290 << true << false;
        QTest::newRow("Spanish, 14 pt, tall") << "sp" << 0 << 14.0 << 600 << true << false;
        QTest::newRow("German, 12 px") << "de" << 12 << 0.0 << 290 << true << false;
        QTest::newRow("English, 17 px") << "en" << 17 << 0.0 << 290 << true << false;
        QTest::newRow("English, 11 pt") << "en" << 0 << 11.0 << 290 << true << false;
        QTest::newRow("Chinese, 12 px") << "cn" << 12 << 0.0 << 290 << true << false;
        // The one row that expects the desktop's size to be kept: its texts are short enough to
        // need no fitting.
        QTest::newRow("Chinese, 12 px, a source a slot") << "cn" << 12 << 0.0 << 290 << false << true;
        QTest::newRow("Chinese, 14 pt") << "cn" << 0 << 14.0 << 290 << true << false;
        QTest::newRow("Korean, 24 px") << "kr" << 24 << 0.0 << 290 << true << false;
    }
    void stripsOfAWindowAtOneSize()
    {
        QFETCH(QString, lang);
        QFETCH(int, px);
        QFETCH(double, pt);
        QFETCH(int, height);
        QFETCH(bool, twoNames);
        QFETCH(bool, desktopSize);
        resetLive();
        // Every kind of row: names, the word for no source, a list with a foot.
        const uint many = twoNames ? 0xC05u | 0x300u : 0x1405u;
        // Three patterns take turns by channel: 0, 3, 6 and 9 have no source, 1, 4 and 7 have high
        // 1 alone, and 2, 5 and 8 have the long list. With twoNames that list holds both AUX and
        // both optical sources; without it, one optical and one Bluetooth source, next to high 1
        // and 3 in either case.
        for (int ch = 0; ch < 10; ++ch)
            LivePresetImage.out[ch].mixer_switch = ch % 3 == 0 ? 0u : (ch % 3 == 1 ? 0x1u : many);
        // Font and language are declared before the panel: its strips are built with them, and the
        // panel is gone before they are put back.
        const DesktopFont font(px, pt);
        const Language language(lang);
        QVERIFY(language.loaded);
        KiteAllChnPanel panel;
        panel.resize(1366, height);
        // setChannel() makes a strip take its sources from its record, as sourceFromRecord()
        // shows, so the records have to be filled before this loop.
        for (int ch = 0; ch < 10; ++ch)
            panel.strip(ch)->setChannel(ch);
        panel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        const QVector<ModelChnStrip*> strips = stripsOf(panel, 10);
        QTRY_VERIFY2(sourceAreaFaults(strips).isEmpty(), qPrintable(sourceAreaFaults(strips).join('\n')));
        if (desktopSize)
            QCOMPARE(
                QFontInfo(strips[0]->captionLabel(0)->font()).pixelSize(), QFontInfo(QApplication::font()).pixelSize());
    }

    // The word for no source stands whole in the narrow slots of a row shared by two captions.
    void noSourceWordWholeInNarrowSlots_data()
    {
        QTest::addColumn<int>("px");
        QTest::addColumn<double>("pt");
        QTest::newRow("12 px") << 12 << 0.0;
        QTest::newRow("17 px") << 17 << 0.0;
        QTest::newRow("11 pt") << 0 << 11.0;
        QTest::newRow("14 pt") << 0 << 14.0;
    }
    void noSourceWordWholeInNarrowSlots()
    {
        QFETCH(int, px);
        QFETCH(double, pt);
        resetLive();
        for (int ch = 0; ch < 10; ++ch)
            LivePresetImage.out[ch].mixer_switch = 0x1; // high 1 only: AUX and Opt show none
        const DesktopFont font(px, pt);
        const Language english(QStringLiteral("en"));
        QVERIFY(english.loaded);
        KiteAllChnPanel panel;
        panel.resize(1366, 290);
        for (int ch = 0; ch < 10; ++ch)
            panel.strip(ch)->setChannel(ch);
        panel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        const auto elided = [&] {
            QStringList cut;
            for (int ch = 0; ch < 10; ++ch) {
                // Row 0 is the high-level one, which has a source here; rows 1 to 3 are AUX,
                // optical and Bluetooth, and all of them have to say that there is none.
                for (int i = 1; i <= 3; ++i) {
                    QLabel* value = panel.strip(ch)->sourceLabel(i);
                    // The ink check alone would not do: a word shortened to fit its slot is drawn
                    // whole. So the text must be exactly the word, and a tooltip counts as a cut
                    // too.
                    if (value->text() != QLatin1String("None") || !value->toolTip().isEmpty()
                        || !CutTexts::ofLabel(value).isEmpty())
                        cut << QStringLiteral("CH%1 row %2: \"%3\" in %4 px at %5 px")
                                   .arg(ch + 1)
                                   .arg(i)
                                   .arg(value->text())
                                   .arg(value->width())
                                   .arg(QFontInfo(value->font()).pixelSize());
                }
            }
            return cut;
        };
        QTRY_VERIFY2(elided().isEmpty(), qPrintable(elided().join('\n')));
        // Shrinking the font far enough would satisfy the check above at any width, so the size
        // has a lower bound as well.
        QVERIFY(QFontInfo(panel.strip(0)->sourceLabel(1)->font()).pixelSize() >= 10); // legible
    }

    void sourceFromRecord()
    {
        // Bits 12 and 13 are the Bluetooth left and right. setSrc() is not called: setChannel()
        // alone has to bring the flags and the name lists.
        LivePresetImage.out[2].mixer_switch = 0x3000;
        Kitechn s;
        s.setChannel(2);
        QCOMPARE(s.srcFlags(), 0x3000u);
        QCOMPARE(s.srcLists().bluetooth, QStringList({"蓝左", "蓝右"}));
        QVERIFY(s.srcLists().highLevel.isEmpty());
    }

    void sourceBox_data()
    {
        QTest::addColumn<bool>("accept");
        QTest::addColumn<uint>("after");
        // The old 0x1 stays and AUX2 adds bit 9, which is 0x200, so the result is 0x201.
        QTest::newRow("confirmed") << true << 0x201u;
        QTest::newRow("cancelled") << false << 0x1u;
    }
    void sourceBox()
    {
        QFETCH(bool, accept);
        QFETCH(uint, after);
        Kitechn s;
        s.setChannel(4);
        s.setSrc(0x1);
        QSignalSpy spy(&s, &ModelChnStrip::srcChange);
        // Arranged before the click below, which does not return until the box is closed. The box
        // must open with the strip's present sources ticked, and a check box's index is the
        // source's bit number.
        whenModal<CCSourceInputSelectBox>([&](CCSourceInputSelectBox* box) {
            QVERIFY(box->checkBoxes().value(0)->isChecked());
            box->checkBoxes().value(9)->click(); // AUX2
            if (accept)
                box->okButton()->click();
            else
                box->cancelButton()->click();
        });
        s.srcSelectBtn()->click();
        QCOMPARE(s.srcFlags(), after);
        // Cancelling drops the tick made in the box: the flags stay as they were and no signal
        // goes out.
        QCOMPARE(spy.count(), accept ? 1 : 0);
        if (accept) {
            QCOMPARE(spy[0][0].toInt(), 4);
            QCOMPARE(uint(spy[0][1].toInt()), after);
            QCOMPARE(s.srcLists().aux, QStringList {"AUX2"});
        }
    }

    void shortNames_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QStringList>("shortNames");
        QTest::newRow("high") << QStringList {"高3", "高1"} << QStringList {"1", "3"};
        // The numbers are sorted by value: 7 comes before 12, while as text 12 would come first.
        QTest::newRow("two digits") << QStringList {"高12", "高7"} << QStringList {"7", "12"};
        // Sides are put left before right whatever the order given, as the Latin row below has L
        // before R.
        QTest::newRow("sides") << QStringList {"光右", "光左"} << QStringList {"左", "右"};
        QTest::newRow("latin sides") << QStringList {"Opt-R", "Opt-L"} << QStringList {"L", "R"};
    }
    void shortNames()
    {
        QFETCH(QStringList, names);
        QFETCH(QStringList, shortNames);
        QCOMPARE(ModelChnStrip::shortSourceNames(names), shortNames);
    }

    void typedNameFitsTheDevice_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("sent");
        QTest::newRow("short") << "Sub"
                               << "Sub";
        QTest::newRow("ten bytes") << "ABCDEFGHIJ"
                                   << "ABCDEFGHIJ";
        QTest::newRow("cut latin") << "ABCDEFGHIJKL"
                                   << "ABCDEFGHIJ";
        // Each of these characters takes 3 bytes in UTF-8. Three of them make 9 bytes and a fourth
        // would make 12, over the limit of 10, so the cut falls after the third and never inside a
        // character.
        QTest::newRow("cut at a character") << "左前高音喇叭"
                                            << "左前高";
    }
    void typedNameFitsTheDevice()
    {
        QFETCH(QString, typed);
        QFETCH(QString, sent);
        Kitechn s;
        s.setChnName(typed);
        QStringList got;
        // The signal passes a bare char pointer, so the text is copied while the slot runs; a spy
        // would keep no more than the pointer.
        connect(&s, &ModelChnStrip::chNameEdit, this, [&](char* name) { got.append(QString::fromUtf8(name)); });
        QByteArray bytes = typed.toUtf8();
        emit s.chnBtn()->changeChnNameSig(bytes.data());
        QCOMPARE(got, QStringList {sent});
        // The button's own name is cut as well, so the screen shows what was sent.
        QCOMPARE(s.chnBtn()->name(), sent);
    }

    void groupsColourUnitButton()
    {
        Kitechn s;
        s.setChannel(1);
        // The index is the number of the delay group and the value holds its channels as bits. A
        // channel that is in no group gives the button its plain grey.
        int groups[17] = {};
        groups[2] = 0x2; // delay group 2 holds channel 1
        s.setGroups(groups);
        QCOMPARE(s.unitBtn()->textColor(), QColor("#F18200"));
        groups[2] = 0;
        s.setGroups(groups);
        QCOMPARE(s.unitBtn()->textColor(), QColor("#999999"));
    }

    void smallProfileStrip()
    {
        ModelChnStrip s(smallProfile());
        WindowTies ties(smallProfile());
        s.setLinkPlanner([&ties](int c, bool on, bool chIsCurrent, int current) {
            return ties.linkClick(c, on, chIsCurrent, current);
        });
        s.setChannel(5);
        s.resize(300, 700);
        s.sourceLabel(2)->resize(200, 16);
        // This profile has other source bits than Kite: its optical pair is 6 and 7, not 10 and
        // 11.
        s.setSrc(0xC0);
        QCOMPARE(s.sourceLabel(2)->text(), QStringLiteral("左 /右"));
        QSignalSpy spy(&s, &ModelChnStrip::linkGroupChangeByUI);
        // An active strip that is ticked becomes a main without a question, so no answer has to be
        // arranged for a box.
        s.setActived();
        s.linkBtn()->setChecked(true);
        s.onBtnLinkClick(true);
        QVector<quint16> words(6, 0);
        // Channel 5 is the main of its own group: word 5 with bit 5, which is 0x20. The list has
        // this profile's six words and not the ten of Kite.
        words[5] = 0x20;
        QCOMPARE(spy[0][1].value<QVector<quint16>>(), words);
    }

    // The level box's wheel needs the focus in a Smew strip; the fader's wheel never does, and a
    // Kite strip keeps its wheel without focus.
    void smewLevelWheelNeedsFocus()
    {
        LivePresetImage = PresetImage {};
        QWidget host;
        auto* smew = new SmewChn(&host);
        auto* kite = new Kitechn(&host);
        auto* other = new QLineEdit(&host);
        smew->setGeometry(0, 0, 160, 420);
        kite->setGeometry(170, 0, 160, 420);
        other->setGeometry(340, 0, 60, 20);
        smew->setChannel(2);
        kite->setChannel(2);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        // The focus is parked in a third box, so that neither level box holds it when the first
        // notches come.
        QVERIFY(WidgetTest::focusOn(other));
        smew->setDb(-10.0);
        kite->setDb(-10.0);
        QSignalSpy smewSent(smew, &ModelChnStrip::ChdBchangeForUsb);
        QSignalSpy kiteSent(kite, &ModelChnStrip::ChdBchangeForUsb);

        WidgetTest::wheel(smew->dBEdit(), 1);
        QCOMPARE(smew->dBEdit()->text(), QStringLiteral("-10.0dB"));
        QCOMPARE(smewSent.count(), 0);
        WidgetTest::wheel(kite->dBEdit(), 1);
        QCOMPARE(kite->dBEdit()->text(), QStringLiteral("-9.9dB"));
        QCOMPARE(kiteSent.count(), 1);

        // The fader of the same strip moves without the focus, from -10.0 to -9.9, and this is the
        // first level the Smew strip sends.
        WidgetTest::wheel(smew->slider(), 1);
        QCOMPARE(smew->dBEdit()->text(), QStringLiteral("-9.9dB"));
        QCOMPARE(smewSent.count(), 1);

        QVERIFY(WidgetTest::focusOn(smew->dBEdit()));
        WidgetTest::wheel(smew->dBEdit(), 1);
        QCOMPARE(smew->dBEdit()->text(), QStringLiteral("-9.8dB"));
        QCOMPARE(smewSent.count(), 2);
    }

    // The Smew strips have no level label look of their own; the second revision's has the fourth
    // source row; a Kite strip keeps its label look.
    void smewStripLook()
    {
        LivePresetImage = PresetImage {};
        SmewChn smew;
        Smewv2Chn second;
        Kitechn kite;
        // The looks are told apart by selectors in the style sheets, so the strips need not be
        // shown.
        QVERIFY(!smew.styleSheet().contains(QLatin1String("hlLabel")));
        QVERIFY(second.styleSheet().contains(QLatin1String("#spline4")));
        QVERIFY(kite.styleSheet().contains(QLatin1String("hlLabel")));
    }

    // The first Smew revision's double strip leaves a sixteenth of its width between the strips,
    // the second keeps 5-pixel edges.
    void smewDoubleStripGeometry_data()
    {
        QTest::addColumn<uint>("bit");
        QTest::addColumn<QRect>("left");
        QTest::addColumn<QRect>("right");
        // Half of 640 is 320. Here a strip is 300 wide with 10 on either side, so the edges and
        // the middle take 10 + 20 + 10 = 40 in all. In the row below it is 310 with 5 on either
        // side.
        QTest::newRow("Smew") << uint(ModelSmew) << QRect(10, 0, 300, 400) << QRect(330, 0, 300, 400);
        QTest::newRow("SmewV2") << uint(ModelSmewV2) << QRect(5, 0, 310, 400) << QRect(325, 0, 310, 400);
    }
    void smewDoubleStripGeometry()
    {
        QFETCH(uint, bit);
        QFETCH(QRect, left);
        QFETCH(QRect, right);
        LivePresetImage = PresetImage {};
        ModelDoubleChn pair(bit == ModelSmew ? smewProfile() : smewv2Profile(), nullptr);
        QCOMPARE(pair.stripRect(true, QSize(640, 400)), left);
        QCOMPARE(pair.stripRect(false, QSize(640, 400)), right);
    }

    // The fourteen delay groups of the second Smew revision colour the unit button; the first group
    // holding the channel wins.
    void smewv2DelayGroupColours_data()
    {
        QTest::addColumn<int>("group");
        QTest::addColumn<QString>("colour");
        QTest::newRow("group 1") << 1 << "#cfc401";
        QTest::newRow("group 10") << 10 << "#ffb762";
        QTest::newRow("group 11") << 11 << "#ff6ca0";
        QTest::newRow("group 14") << 14 << "#5cf9ff";
        // The array has room for this entry, but the model has fourteen groups, so it must be
        // passed over and the button keeps the grey of no group.
        QTest::newRow("group 15 is not the model's") << 15 << "#999999";
    }
    void smewv2DelayGroupColours()
    {
        QFETCH(int, group);
        QFETCH(QString, colour);
        LivePresetImage = PresetImage {};
        Smewv2Chn strip;
        strip.setChannel(13);
        int groups[17] = {};
        // Bit 13 is the strip's own channel; the other entries stay 0, so no other group can give
        // the colour.
        groups[group] = 1 << 13;
        strip.setGroups(groups);
        QCOMPARE(strip.unitBtn()->textColor().name(), colour);
    }

    // The coaxial pair of the second Smew revision: its own caption on the Bluetooth row.
    void smewv2CoaxialSourcesShown()
    {
        LivePresetImage = PresetImage {};
        Smewv2Chn strip;
        strip.setChannel(0);
        QCOMPARE(smewv2Profile().captions.size(), 5);
        // Bit 13 is the fourteenth high-level source in this profile, while in Kite's it is a
        // Bluetooth side. Bits 20 and 21 are the coaxial left and right.
        strip.setSrc((1u << 13) | (1u << 20) | (1u << 21));
        // The tooltip holds the whole list. The strip is not sized here, so the label's text could
        // be a shortened one.
        QCOMPARE(strip.sourceLabel(0)->toolTip(), QStringLiteral("14"));
        QCOMPARE(strip.sourceLabel(4)->toolTip(), QStringLiteral("左 /右"));
        // Both captions share a row, so the coaxial sources must not show up in the Bluetooth
        // value.
        QCOMPARE(strip.sourceLabel(3)->text(), QStringLiteral("无"));
        strip.setSrc(1u << 20);
        QCOMPARE(strip.sourceLabel(4)->toolTip(), QStringLiteral("左"));
        QCOMPARE(smewv2Profile().captions[3].row, smewv2Profile().captions[4].row);
    }
};

MODELS_TEST(TestStrip);

#include <QTranslator>

// The texts follow a language change.
class TestLanguage : public QObject
{
    Q_OBJECT
private slots:
    void stripAndPairRetranslate()
    {
        // This class has no init(), so each of its tests calls resetLive() itself.
        resetLive();
        KiteAllChnPanel panel;
        ModelChnStrip* s = panel.strip(2);
        s->resize(300, 700);
        s->sourceLabel(0)->resize(200, 16);
        s->setSrc(0x1);
        QCOMPARE(s->phaseBtn()->text(), QStringLiteral("正相"));
        QTranslator english;
        QVERIFY(english.load(QStringLiteral(":/language/veltro_en.qm")));
        QCoreApplication::installTranslator(&english);
        // The change of language reaches the widgets through posted events, so these have to be
        // handled before any text is read.
        QCoreApplication::processEvents();
        QCOMPARE(s->phaseBtn()->text(), QStringLiteral("0°"));
        QCOMPARE(s->linkBtn()->text(), QStringLiteral("Link"));
        QCOMPARE(s->sourceLabel(1)->text(), QStringLiteral("None"));
        // The name lists have to be made anew as well, not just the labels: the same flag 0x1 now
        // gives the English name.
        QCOMPARE(s->srcLists().highLevel, QStringList {"Hi.1"});
        QCOMPARE(panel.pair(0)->bridgeButton()->text(), QStringLiteral("BTL"));
        // Taking the translator out is a language change too, and the texts must return to the
        // program's own.
        QCoreApplication::removeTranslator(&english);
        QCoreApplication::processEvents();
        QCOMPARE(s->phaseBtn()->text(), QStringLiteral("正相"));
        QCOMPARE(panel.pair(0)->bridgeButton()->text(), QStringLiteral("桥接"));
    }

    // A caption keeps the profile's width unless its translation needs more: never cut.
    void captionsAreNeverCut()
    {
        resetLive();
        KiteAllChnPanel panel;
        panel.resize(1366, 300);
        panel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        ModelChnStrip* s = panel.strip(0);
        const ModelProfile& p = s->profile();
        const auto notCut = [&] {
            // Pending layout work is done first, so each retry measures the widths as they stand
            // after it.
            QApplication::processEvents();
            for (int i = 0; i < p.captions.size(); ++i) {
                QLabel* c = s->captionLabel(i);
                // Two lower bounds: the size hint is what the present text needs, and fixedWidth
                // is what the profile grants at least. A caption may be wider than both.
                if (c->width() < c->sizeHint().width() || c->width() < p.captions[i].fixedWidth)
                    return false;
            }
            return true;
        };
        QTRY_VERIFY(notCut());
        QTranslator english;
        QVERIFY(english.load(QStringLiteral(":/language/veltro_en.qm")));
        QCoreApplication::installTranslator(&english);
        // Waits for the English text before measuring; otherwise the check could pass on captions
        // that still stand in Chinese.
        QTRY_COMPARE(s->captionLabel(2)->text(), QStringLiteral("Opt:"));
        QTRY_VERIFY(notCut());
        QCoreApplication::removeTranslator(&english);
        QTRY_VERIFY(notCut());
    }
};

MODELS_TEST(TestLanguage);
#include "tst_strip.moc"

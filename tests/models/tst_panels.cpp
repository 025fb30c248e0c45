/*
 * Tests the all-channel panel from both sides: device values go in through its slots, user actions
 * through clicks, keys and button signals, and the strips, pairs and outgoing signals are then
 * checked. Most tests pick the Kite, with 10 outputs, or the small profile, with 6, through
 * makePanel(), so the same rules are tried on two sizes. Slots and strip() count channels from 0,
 * while channelChange and chNameEdit report them from 1.
 */
#include "ModelsTestSupport.h"
#include "controls/CCChnBtn.h"
#include "controls/CCDelayUnitBtn.h"
#include "device/DeviceTables.h"
#include "models/common/ModelChnPanels.h"
#include "models/common/ModelChnStrip.h"
#include "models/common/WindowTies.h"
#include "models/kite/KitePanels.h"
#include "models/kite/KiteProfile.h"
#include "shell/CCNoticeBoxes.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>
#include <cstring>
#include <memory>

using namespace ModelsTests;

// linkClickReachesEveryStrip() unpacks the second argument of the link signal as this type.
Q_DECLARE_METATYPE(QVector<quint16>)

namespace {
std::unique_ptr<ModelAllChnPanel> makePanel(bool kite)
{
    if (kite)
        return std::make_unique<KiteAllChnPanel>();
    return std::make_unique<ModelAllChnPanel>(smallProfile(), nullptr);
}

// Callers expect 1: exactly one strip is active at a time, also after a click or an accepted
// bridge has moved the choice.
int activeCount(const ModelAllChnPanel& p)
{
    int n = 0;
    for (int ch = 0; ch < p.profile().outputs; ++ch)
        n += p.strip(ch)->isActived() ? 1 : 0;
    return n;
}
} // namespace

// The all-channel panel, its pairs and double strips, on the Kite and the small profile.
class TestPanels : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls this before every test function and again before every data row, so no row
    // starts from the live state the previous one left.
    void init() { resetLive(); }

    // In both models one pair fewer can be bridged than exists; the last pair is the fixed one.
    void construction_data()
    {
        QTest::addColumn<bool>("kite");
        QTest::addColumn<int>("pairs");
        QTest::addColumn<int>("bridgeable");
        QTest::newRow("kite") << true << 5 << 4;
        QTest::newRow("small") << false << 3 << 2;
    }
    void construction()
    {
        QFETCH(bool, kite);
        QFETCH(int, pairs);
        QFETCH(int, bridgeable);
        auto panel = makePanel(kite);
        QCOMPARE(panel->pairCount(), pairs);
        int n = 0;
        for (int k = 0; k < pairs; ++k) {
            n += panel->pair(k)->isBridgeable() ? 1 : 0;
            QCOMPARE(panel->pair(k)->bridgeButton()->isCheckable(), panel->pair(k)->isBridgeable());
        }
        QCOMPARE(n, bridgeable);
        for (int ch = 0; ch < panel->profile().outputs; ++ch) {
            QCOMPARE(panel->strip(ch)->channel(), ch);
            QCOMPARE(panel->strip(ch)->chnBtn()->name(), QStringLiteral("CH%1").arg(ch + 1));
        }
        // One past the last output gives null, not a strip, so callers can probe the range.
        QVERIFY(!panel->strip(panel->profile().outputs));
        QCOMPARE(activeCount(*panel), 1);
        QVERIFY(panel->strip(0)->isActived());
        // The last pair cannot be bridged, but its button still carries the bridge picture.
        QVERIFY(panel->pair(pairs - 1)->bridgeButton()->styleSheet().contains(QStringLiteral("bridge.png")));
    }

    void channelNumbering_data()
    {
        QTest::addColumn<bool>("kite");
        QTest::addColumn<int>("ch");
        QTest::newRow("kite CH6") << true << 5;
        QTest::newRow("kite CH1") << true << 0;
        QTest::newRow("kite CH10") << true << 9;
        QTest::newRow("small CH5") << false << 4;
        QTest::newRow("small CH6") << false << 5;
    }
    void channelNumbering()
    {
        QFETCH(bool, kite);
        QFETCH(int, ch);
        auto panel = makePanel(kite);
        QSignalSpy change(panel.get(), &ModelAllChnPanel::channelChange);
        QSignalSpy name(panel.get(), &ModelAllChnPanel::chNameEdit);
        // The button's own signal is emitted instead of a click, so the test covers just the
        // panel's handling of it.
        emit panel->strip(ch)->chnBtn()->checkChange(true);
        QCOMPARE(change.count(), 1);
        // The signal counts from 1: strip 5 reports channel 6.
        QCOMPARE(change[0][0].toInt(), ch + 1);
        QCOMPARE(activeCount(*panel), 1);
        QVERIFY(panel->strip(ch)->isActived());
        // Takes the index from 0, and every strip is told the current channel, not just the one
        // chosen.
        panel->setCurChn(ch);
        for (int i = 0; i < panel->profile().outputs; ++i)
            QCOMPARE(panel->strip(i)->curChn(), ch);

        // The signal carries a bare pointer into this array, so the array has to live until the
        // emit has returned.
        QByteArray renamed("Sub");
        emit panel->strip(ch)->chnBtn()->changeChnNameSig(renamed.data());
        QCOMPARE(name.count(), 1);
        QCOMPARE(name[0][1].toInt(), ch + 1);
        // Pair ch / 2 holds the channel, an even index on the left: channel 5 is the right name of
        // pair 2.
        ModelChnPanel* pair = panel->pair(ch / 2);
        QCOMPARE(ch % 2 == 0 ? pair->leftName() : pair->rightName(), QStringLiteral("Sub"));
    }

    void bridgeQuestion_data()
    {
        QTest::addColumn<bool>("kite");
        QTest::addColumn<int>("pair");
        QTest::addColumn<bool>("accept");
        QTest::newRow("kite pair 3 accepted") << true << 2 << true;
        QTest::newRow("kite pair 3 declined") << true << 2 << false;
        QTest::newRow("small pair 2 accepted") << false << 1 << true;
    }
    void bridgeQuestion()
    {
        QFETCH(bool, kite);
        QFETCH(int, pair);
        QFETCH(bool, accept);
        auto panel = makePanel(kite);
        QSignalSpy bridge(panel.get(), &ModelAllChnPanel::bridgeSignal);
        QSignalSpy change(panel.get(), &ModelAllChnPanel::channelChange);
        QString asked;
        // Set up before the click, because the click does not return until the question has been
        // answered.
        whenModal<CCBridgeBox>([&](CCBridgeBox* box) {
            asked = box->textLabel()->text();
            accept ? box->accept() : box->reject();
        });
        panel->pair(pair)->bridgeButton()->click();
        // Pair index 2 asks about CH5 and CH6.
        QCOMPARE(asked, QStringLiteral("确定要将CH%1和CH%2设置为桥接模式?").arg(2 * pair + 1).arg(2 * pair + 2));
        QCOMPARE(bridge.count(), 1);
        // The pair is sent as a bit, not as an index: pair index 2 gives 4. A declined question
        // also sends the signal once, with false.
        QCOMPARE(bridge[0][0].toInt(), 1 << pair);
        QCOMPARE(bridge[0][1].toBool(), accept);
        QCOMPARE(panel->pair(pair)->bridgeButton()->isChecked(), accept);
        QCOMPARE(panel->pair(pair)->bridgeButton()->styleSheet(),
            accept ? ModelChnPanel::bridgedStyle() : ModelChnPanel::unbridgedStyle());
        // Accepting also makes the pair's left channel current, so pair index 2 reports channel 5.
        // Declining leaves the current channel alone.
        if (accept) {
            QCOMPARE(change.count(), 1);
            QCOMPARE(change[0][0].toInt(), 2 * pair + 1);
            QCOMPARE(activeCount(*panel), 1);
            QVERIFY(panel->strip(2 * pair)->isActived());
        } else {
            QCOMPARE(change.count(), 0);
        }
    }

    void unbridgeAsksNothing()
    {
        auto panel = makePanel(true);
        // Bit 1 puts pair index 1 in the bridged state first, so the click below releases it.
        panel->onBridgeFromEnvSlots(0x2);
        QSignalSpy bridge(panel.get(), &ModelAllChnPanel::bridgeSignal);
        panel->pair(1)->bridgeButton()->click();
        QCOMPARE(bridge.count(), 1);
        QCOMPARE(bridge[0][0].toInt(), 2);
        QCOMPARE(bridge[0][1].toBool(), false);
        QCOMPARE(panel->pair(1)->bridgeButton()->styleSheet(), ModelChnPanel::unbridgedStyle());
        QVERIFY(!QApplication::activeModalWidget());
    }

    void bridgeFromDevice()
    {
        auto panel = makePanel(true);
        QSignalSpy bridge(panel.get(), &ModelAllChnPanel::bridgeSignal);
        // 0x15 has bits 0, 2 and 4 set, which asks for the first, third and fifth pairs.
        panel->onBridgeFromEnvSlots(0x15);
        const bool expected[] = {true, false, true, false};
        for (int k = 0; k < 4; ++k)
            QCOMPARE(panel->pair(k)->bridgeButton()->isChecked(), expected[k]);
        QVERIFY(!panel->pair(4)->bridgeButton()->isChecked()); // bit 4: the fixed pair is untouched
        // A state that came from the device is not signalled again as if the user had changed it.
        QCOMPARE(bridge.count(), 0);
    }

    // The level boxes and the delay boxes each form a closed ring: right from the last channel
    // goes to index 0, left from index 0 to the last channel. The rows in the middle show a plain
    // step of one, also across a pair's border.
    void focusWraps_data()
    {
        QTest::addColumn<bool>("kite");
        QTest::addColumn<bool>("levelBox");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("to");
        QTest::newRow("kite level CH10 right") << true << true << 9 << int(Qt::Key_Right) << 0;
        QTest::newRow("kite delay CH1 left") << true << false << 0 << int(Qt::Key_Left) << 9;
        QTest::newRow("kite level CH4 right") << true << true << 3 << int(Qt::Key_Right) << 4;
        QTest::newRow("small level CH6 right") << false << true << 5 << int(Qt::Key_Right) << 0;
        QTest::newRow("small delay CH3 left") << false << false << 2 << int(Qt::Key_Left) << 1;
    }
    void focusWraps()
    {
        QFETCH(bool, kite);
        QFETCH(bool, levelBox);
        QFETCH(int, from);
        QFETCH(int, key);
        QFETCH(int, to);
        auto panel = makePanel(kite);
        panel->resize(1400, 700);
        panel->show();
        // A widget has keyboard focus only in the active window, so the hasFocus() checks need the
        // window activated and waited for first.
        QApplication::setActiveWindow(panel.get());
        QVERIFY(QTest::qWaitForWindowActive(panel.get()));
        auto box = [&](int ch) { return levelBox ? panel->strip(ch)->dBEdit() : panel->strip(ch)->delayEdit(); };
        box(from)->setFocus();
        QVERIFY(box(from)->hasFocus());
        QTest::keyClick(box(from), Qt::Key(key));
        QVERIFY(box(to)->hasFocus());
        // The box that receives the focus has its whole text selected, so typing replaces the
        // value.
        QCOMPARE(box(to)->selectedText(), box(to)->text());
    }

    void unitReachesEveryStrip()
    {
        auto panel = makePanel(true);
        QSignalSpy unit(panel.get(), &ModelAllChnPanel::unitChange);
        panel->strip(2)->setDelay(142);
        // The press alone switches the unit; no release is sent.
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(panel->strip(2)->unitBtn(), &press);
        QCOMPARE(unit.count(), 1);
        const int u = unit[0][0].toInt();
        // The press was on one strip, but all ten must take over the unit the signal announced.
        for (int ch = 0; ch < 10; ++ch)
            QCOMPARE(panel->strip(ch)->unit(), u);
        // The delay set as 142 is now written in the new unit.
        QCOMPARE(panel->strip(2)->delayEdit()->text(), QStringLiteral("100.583"));
    }

    void groupsFromDevice()
    {
        auto panel = makePanel(true);
        // The low byte of each 16-bit word comes second, which is why the masks are put in bytes 1
        // and 3.
        unsigned char bytes[34] = {};
        bytes[1] = 0x10; // sub-woofer mask 0x0010: CH5
        bytes[3] = 0x03; // delay group 1: channels 0 and 1
        panel->onGroupsChangeEnv(bytes);
        // Channels in the delay group get the group's colour on the unit button, and strip 2,
        // outside it, the plain grey. The sub-woofer mask colours the channel name instead: bit 4
        // is strip 4.
        QCOMPARE(panel->strip(0)->unitBtn()->textColor(), QColor("#CFC401"));
        QCOMPARE(panel->strip(1)->unitBtn()->textColor(), QColor("#CFC401"));
        QCOMPARE(panel->strip(2)->unitBtn()->textColor(), QColor("#999999"));
        QCOMPARE(panel->strip(4)->chnBtn()->nameColor(), QColor(0xFF, 0, 0));
    }

    void linkClickReachesEveryStrip()
    {
        auto panel = makePanel(true);
        WindowTies ties(panel->profile());
        QVector<quint16> shown(10, 0);
        // The word sits at the index of the main channel, and its bits are the members, the main
        // included: 0x0018 is bits 3 and 4.
        shown[3] = 0x0018; // CH4 and CH5 linked before the click
        // The planner and the panel are given the same words, so the click is worked out from the
        // links the strips show.
        ties.showLinks(shown);
        panel->onLinkFromEnvSlots(-1, shown);
        for (int ch = 0; ch < 10; ++ch) {
            // Each planner holds ties by reference, so ties must still exist whenever a link
            // button is clicked.
            panel->strip(ch)->setLinkPlanner([&ties](int c, bool on, bool chIsCurrent, int current) {
                return ties.linkClick(c, on, chIsCurrent, current);
            });
        }
        QSignalSpy link(panel.get(), &ModelAllChnPanel::linkGroupChangeByUI);
        panel->strip(0)->linkBtn()->click(); // CH1 is current: it becomes a main
        QCOMPARE(link.count(), 1);
        QVector<quint16> words = link[0][1].value<QVector<quint16>>();
        QCOMPARE(words.size(), 10);
        // A new main without followers holds just its own bit; the earlier link in word 3 comes
        // through the click unchanged.
        QCOMPARE(words[0], quint16(0x1));
        QCOMPARE(words[3], quint16(0x0018));
        // Every strip shows the words the click made: CH1 its own main, CH4 and CH5 CH4's.
        for (int ch = 0; ch < 10; ++ch) {
            // The expected main is the index of the word that contains the channel's bit, or -1
            // for a channel in no link, whose button must then be unchecked.
            const int main = ch == 0 ? 0 : (ch == 3 || ch == 4 ? 3 : -1);
            QCOMPARE(panel->strip(ch)->linkShown(), main);
            QCOMPARE(panel->strip(ch)->linkBtn()->isChecked(), main >= 0);
        }
    }

    void valuesByChannel()
    {
        auto panel = makePanel(false);
        // The last level breaks the sequence, so the loop below expects -60 for channel 5 and -(ch
        // + 1) for the rest.
        panel->onChnVol({-1, -2, -3, -4, -5, -60});
        panel->onChnDelay({1, 2, 3, 4, 5, 6});
        panel->onChnSrcSwFromEnv({1, 2, 4, 8, 16, 32});
        for (int ch = 0; ch < 6; ++ch) {
            QCOMPARE(panel->strip(ch)->dBValue(), ch == 5 ? -60.0 : -(ch + 1.0));
            QCOMPARE(panel->strip(ch)->delay(), ch + 1);
            QCOMPARE(panel->strip(ch)->srcFlags(), 1u << ch);
        }
        // Mute arrives as one mask for all channels, 0x2 being channel 1, whereas phase arrives
        // for one channel at a time.
        panel->onChnMute(0x2);
        QVERIFY(panel->strip(1)->muteBtn()->isChecked());
        QVERIFY(!panel->strip(0)->muteBtn()->isChecked());
        panel->onPhaseSync(3, true);
        QVERIFY(panel->strip(3)->phaseBtn()->isChecked());
        panel->setChnName("Tweeter", 5);
        QCOMPARE(panel->strip(5)->chnBtn()->name(), QStringLiteral("Tweeter"));
        panel->setChnName("x", 6); // beyond the model: ignored
        QCOMPARE(panel->strip(5)->chnBtn()->name(), QStringLiteral("Tweeter"));
        // A record's field without a terminating zero is read only within the field.
        std::memset(LivePresetImage.out[0].name, 'B', sizeof LivePresetImage.out[0].name);
        panel->setChnName(LivePresetImage.out[0].name, 0);
        // The name must be exactly as long as the field: a longer one would mean that reading ran
        // on into the bytes after it.
        QCOMPARE(panel->strip(0)->chnBtn()->name(), QString(int(sizeof LivePresetImage.out[0].name), QLatin1Char('B')));
    }
};

MODELS_TEST(TestPanels);
#include "tst_panels.moc"

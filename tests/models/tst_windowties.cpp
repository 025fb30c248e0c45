// The ties object on its own: what a link click makes and names, and its writes of the record.

#include "ModelsTestSupport.h"
#include "device/DeviceTables.h"
#include "models/common/WindowTies.h"
#include "models/kite/KiteProfile.h"

#include <QtTest>
#include <algorithm>

class TestWindowTies : public QObject
{
    Q_OBJECT
private slots:
    void init() { LivePresetImage = PresetImage {}; }

    // The link question names every output the link overwrites: the clicked output, its bridge
    // partner and the members of its word, and none whose tuning already is the current one's.
    void linkClickNamesWhatItOverwrites_data()
    {
        QTest::addColumn<int>("bridges"); // bridge flags
        QTest::addColumn<QVector<int>>("differing"); // outputs whose EQ differs from output 2's
        QTest::addColumn<QVector<int>>("named");
        QTest::newRow("alone") << 0 << QVector<int> {4} << QVector<int> {4};
        QTest::newRow("its bridge partner") << 0x4 << QVector<int> {4, 5} << QVector<int> {4, 5};
        QTest::newRow("a partner already equal") << 0x4 << QVector<int> {4} << QVector<int> {4};
        QTest::newRow("not bridged, partner differs") << 0 << QVector<int> {4, 5} << QVector<int> {4};
        QTest::newRow("nothing differs") << 0x4 << QVector<int> {} << QVector<int> {};
    }
    void linkClickNamesWhatItOverwrites()
    {
        QFETCH(int, bridges);
        QFETCH(QVector<int>, differing);
        QFETCH(QVector<int>, named);
        WindowTies ties(kiteProfile());
        ties.setBridgeFlags(bridges);
        const QVector<quint16> shown(10, 0);
        ties.showLinks(shown);
        for (int c : differing)
            LivePresetImage.out[c].eq[3].gainCode = int16_t(100 + c);
        // Output 4 is clicked while output 2 is current.
        const LinkClick click = ties.linkClick(4, true, false, 2);
        QVERIFY(click.makes);
        QCOMPARE(click.before, shown);
        QVector<quint16> after = shown;
        after[2] = 0x14;
        QCOMPARE(click.after, after);
        QVector<int> got = click.changed;
        std::sort(got.begin(), got.end());
        QCOMPARE(got, named);
        // Asking changes nothing: the words shown and the record stay.
        QCOMPARE(ties.linksShown(), shown);
        QCOMPARE(uint16_t(LivePresetImage.header.linkGroups[2]), uint16_t(0));
    }

    // The words a click starts from are the ones last shown; a short list leaves the rest.
    void clicksStartFromTheWordsShown()
    {
        WindowTies ties(kiteProfile());
        QVector<quint16> shown(10, 0);
        shown[3] = 0x0018;
        shown[7] = 0x0080;
        ties.showLinks(shown);
        ties.showLinks(QVector<quint16>(4, 0)); // words 0 to 3 only
        QVector<quint16> kept(10, 0);
        kept[7] = 0x0080;
        QCOMPARE(ties.linksShown(), kept);
        // A member's unlink takes it out of every other word; a main's ends its own word.
        shown = kept;
        shown[7] = 0x00C0;
        ties.showLinks(shown);
        QVector<quint16> without = shown;
        without[7] = 0x0080;
        QCOMPARE(ties.linkClick(6, false, false, 0).after, without);
        QCOMPARE(ties.linkClick(7, false, true, 7).after, QVector<quint16>(10, 0));
        QVERIFY(!ties.linkClick(6, false, false, 0).makes);
    }

    // The record's words are written by the ties alone, and only what changed is reported.
    void recordWritesReportWhatChanged()
    {
        WindowTies ties(kiteProfile());
        QVector<quint16> words(10, 0);
        QVERIFY(!ties.storeLinks(words));
        words[1] = 0x0006;
        QVERIFY(ties.storeLinks(words));
        QCOMPARE(uint16_t(LivePresetImage.header.linkGroups[1]), uint16_t(0x0006));
        QVERIFY(!ties.storeLinks(words));

        uint16_t delay[16] = {};
        WindowTies::GroupsStored stored = ties.storeGroups(0, delay);
        QVERIFY(!stored.subWoofer && !stored.delay);
        delay[2] = 0x0003;
        stored = ties.storeGroups(0, delay);
        QVERIFY(!stored.subWoofer && stored.delay);
        QCOMPARE(ties.groupWord(3), uint16_t(0x0003));
        stored = ties.storeGroups(0x0300, delay);
        QVERIFY(stored.subWoofer && !stored.delay);
        QCOMPARE(uint16_t(LivePresetImage.header.subWooferValues), uint16_t(0x0300));

        // Kite bridges pairs 0 to 3 only: pair 4 has no switch, and its stored bits stay.
        LivePresetImage.header.bridges = 0x0300;
        QVERIFY(!ties.setPairsBridged(0x10, true));
        QVERIFY(ties.setPairsBridged(0x12, true));
        QCOMPARE(ties.bridgeFlags(), 0x02);
        ties.storeBridges();
        QCOMPARE(uint16_t(LivePresetImage.header.bridges), uint16_t(0x030C));
        QCOMPARE(ties.tied().bridgePartner(2), 3);
        QCOMPARE(ties.tied().bridgePartner(8), -1);
    }
};

MODELS_TEST(TestWindowTies);
#include "tst_windowties.moc"

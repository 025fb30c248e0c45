/*
 * Checks what a model profile derives from its tables: pair and source counts, source masks, the
 * mappings to the source box and to the device's source codes, and the number of transfer steps.
 * Lookups run against the shared Kite and small profiles. Where a case needs another source order,
 * code list or size, the test changes a local copy and calls the same methods on it, so the
 * results have to follow the fields as they stand at the call. Mappings that can be undone are
 * checked in both directions.
 */
#include "ModelsTestSupport.h"
#include "device/DSPCommunicator.h"
#include "device/ModelFlags.h"
#include "models/kite/KiteProfile.h"
#include "models/wren/WrenProfile.h"

#include <QtTest>

class TestProfile : public QObject
{
    Q_OBJECT
private slots:
    void kiteIsRegistered()
    {
        const ModelProfile* p = profileForModel(ModelKite);
        QVERIFY(p);
        // Addresses are compared, not contents: the lookup must hand out the one shared profile
        // object.
        QCOMPARE(p, &kiteProfile());
        QCOMPARE(p->outputs, 10);
        QCOMPARE(p->inputs, 8);
        // Ten outputs taken two at a time make five pairs.
        QCOMPARE(p->pairCount(), 5);
        // The 14 sources are 8 high level and 2 each of aux, optical and Bluetooth, as the masks
        // in sourceMasks_data() show.
        QCOMPARE(p->sourceCount(), 14);
        QCOMPARE(p->className("chn"), QStringLiteral("Kitechn"));
        // Every model is linked here (the ties run on all their sizes): each finds its own.
        QCOMPARE(profileForModel(ModelWren), &wrenProfile());
        // An id that belongs to no model gives null, so callers have to check the result.
        QVERIFY(!profileForModel(0));
    }

    // Pairs count from 0 in the code and from 1 in the row names. On both profiles the last pair
    // is fixed: index 4 of Kite's five, index 2 of the small profile's three. An index outside the
    // pairs, such as 5 or -1 on Kite, answers false.
    void bridgeablePairs_data()
    {
        QTest::addColumn<bool>("kite");
        QTest::addColumn<int>("pair");
        QTest::addColumn<bool>("bridgeable");
        QTest::newRow("kite pair 1") << true << 0 << true;
        QTest::newRow("kite pair 4") << true << 3 << true;
        QTest::newRow("kite pair 5 fixed") << true << 4 << false;
        QTest::newRow("kite beyond") << true << 5 << false;
        QTest::newRow("kite negative") << true << -1 << false;
        QTest::newRow("small pair 2") << false << 1 << true;
        QTest::newRow("small pair 3 fixed") << false << 2 << false;
    }
    void bridgeablePairs()
    {
        QFETCH(bool, kite);
        QFETCH(int, pair);
        QFETCH(bool, bridgeable);
        const ModelProfile& p = kite ? kiteProfile() : ModelsTests::smallProfile();
        QCOMPARE(p.pairBridgeable(pair), bridgeable);
    }

    // Bit n of the mask is set when source n belongs to an asked group. Kite's aux sources are 8
    // and 9, giving 0x0300. A group the model lacks gives 0, not an error.
    void sourceMasks_data()
    {
        QTest::addColumn<bool>("kite");
        QTest::addColumn<int>("group");
        QTest::addColumn<uint>("mask");
        QTest::newRow("kite high") << true << int(SourceGroup::HighLevel) << 0x00FFu;
        QTest::newRow("kite aux") << true << int(SourceGroup::Aux) << 0x0300u;
        QTest::newRow("kite optical") << true << int(SourceGroup::Optical) << 0x0C00u;
        QTest::newRow("kite bluetooth") << true << int(SourceGroup::Bluetooth) << 0x3000u;
        QTest::newRow("kite coaxial none") << true << int(SourceGroup::Coaxial) << 0u;
        QTest::newRow("small bluetooth") << false << int(SourceGroup::Bluetooth) << 0xC0u;
        QTest::newRow("small optical none") << false << int(SourceGroup::Optical) << 0u;
    }
    void sourceMasks()
    {
        QFETCH(bool, kite);
        QFETCH(int, group);
        QFETCH(uint, mask);
        const ModelProfile& p = kite ? kiteProfile() : ModelsTests::smallProfile();
        QCOMPARE(p.sourceMask({SourceGroup(group)}), uint32_t(mask));
    }

    // The source box numbers its boxes by group; the strip's bits follow the model's own order.
    void sourceBoxMask_data()
    {
        // When shuffled, the model's bits 0, 1 and 2 are Bluetooth, high level and aux, while the
        // box orders them high level, aux, Bluetooth. Flag 0x1 therefore becomes box bit 2, 0x4,
        // and flag 0x2 becomes box bit 0, 0x1.
        QTest::addColumn<bool>("shuffled");
        QTest::addColumn<uint>("flags");
        QTest::addColumn<uint>("box");
        QTest::newRow("kite keeps its order") << false << 0x2301u << 0x2301u;
        QTest::newRow("bluetooth first goes last") << true << 0x1u << 0x4u;
        QTest::newRow("high level first") << true << 0x2u << 0x1u;
        QTest::newRow("all three") << true << 0x7u << 0x7u;
        QTest::newRow("bits beyond the sources dropped") << true << 0x10u << 0x0u;
    }
    void sourceBoxMask()
    {
        QFETCH(bool, shuffled);
        QFETCH(uint, flags);
        QFETCH(uint, box);
        // This has to be a copy: replacing the sources in the shared profile would change it for
        // every later test.
        ModelProfile p = kiteProfile();
        if (shuffled)
            p.sources = {{"蓝左", SourceGroup::Bluetooth}, {"高1", SourceGroup::HighLevel}, {"AUX1", SourceGroup::Aux}};
        QCOMPARE(p.toSourceBoxMask(flags), uint32_t(box));
        // The way back restores only bits that have a source. With three sources the filter is (1
        // << 3) - 1 = 0x7, so 0x10 comes back as 0, while 0x7 returns whole.
        QCOMPARE(p.fromSourceBoxMask(box), uint32_t(flags & ((1u << p.sourceCount()) - 1)));
    }

    // Box entries and the device's source codes: identity unless the model lists its codes.
    void musicSourceCodes_data()
    {
        QTest::addColumn<int>("profile"); // 0 Kite, 1 small, 2 small with its own codes
        QTest::addColumn<int>("entry");
        QTest::addColumn<int>("code");
        QTest::newRow("kite high") << 0 << 0 << 0;
        QTest::newRow("kite bluetooth") << 0 << 3 << 3;
        QTest::newRow("kite past the box") << 0 << 4 << -1;
        QTest::newRow("kite no entry") << 0 << -1 << -1;
        QTest::newRow("small bluetooth") << 1 << 2 << 2;
        QTest::newRow("small past the box") << 1 << 3 << -1;
        QTest::newRow("coded aux") << 2 << 1 << 1;
        // With the codes {0, 1, 3}, the entry is a position in the list: entry 2 gives code 3, and
        // entry 3 is past the end and gives -1.
        QTest::newRow("coded bluetooth") << 2 << 2 << 3;
        QTest::newRow("coded past the box") << 2 << 3 << -1;
    }
    void musicSourceCodes()
    {
        QFETCH(int, profile);
        QFETCH(int, entry);
        QFETCH(int, code);
        ModelProfile p = profile == 0 ? kiteProfile() : ModelsTests::smallProfile();
        if (profile == 2)
            p.musicSourceCodes = {0, 1, 3};
        QCOMPARE(p.sourceCodeForEntry(entry), code);
        // The reverse is checked only for real codes. Several entries share -1, such as 4 and -1
        // on Kite, so it cannot lead back to one entry.
        if (code >= 0)
            QCOMPARE(p.sourceEntryForCode(code), entry);
    }

    void codesWithoutAnEntry_data()
    {
        QTest::addColumn<int>("profile");
        QTest::addColumn<int>("code");
        QTest::newRow("kite 4") << 0 << 4;
        QTest::newRow("kite 255") << 0 << 255;
        QTest::newRow("kite negative") << 0 << -1;
        QTest::newRow("small 3") << 1 << 3;
        // Code 2 is below the highest listed code yet missing from the list. It must give -1, not
        // be taken as position 2, which belongs to code 3.
        QTest::newRow("coded 2 is not listed") << 2 << 2;
        QTest::newRow("coded 4") << 2 << 4;
    }
    void codesWithoutAnEntry()
    {
        QFETCH(int, profile);
        QFETCH(int, code);
        ModelProfile p = profile == 0 ? kiteProfile() : ModelsTests::smallProfile();
        if (profile == 2)
            p.musicSourceCodes = {0, 1, 3};
        QCOMPARE(p.sourceEntryForCode(code), -1);
    }

    // A preset travels as 3 header pieces, 6 a output and 3 an input; six presets in a row. The
    // opening read walks the same pieces of the live record, then 7 names, 3 thresholds and the end.
    void presetPieces_data()
    {
        // Pieces are 3 + 6 * outputs + 3 * inputs. Kite: 3 + 60 + 24 = 87; the small profile: 3 +
        // 36 + 12 = 51.
        QTest::addColumn<int>("outputs");
        QTest::addColumn<int>("inputs");
        QTest::addColumn<int>("pieces");
        QTest::newRow("Kite 10 x 8") << 10 << 8 << 87;
        QTest::newRow("small 6 x 4") << 6 << 4 << 51;
        QTest::newRow("9 x 4") << 9 << 4 << 69;
        QTest::newRow("16 x 16") << 16 << 16 << 147;
    }
    void presetPieces()
    {
        QFETCH(int, outputs);
        QFETCH(int, inputs);
        QFETCH(int, pieces);
        ModelProfile p = kiteProfile();
        p.outputs = outputs;
        p.inputs = inputs;
        QCOMPARE(p.presetPieces(), pieces);
        QCOMPARE(p.presetWriteSteps(), pieces);
        // All six presets travel in full, so Kite needs 6 * 87 = 522 steps each way.
        QCOMPARE(p.presetsReadSteps(), 6 * pieces);
        QCOMPARE(p.presetsWriteSteps(), 6 * pieces);
        // The 11 are the 7 names, 3 thresholds and the end, so Kite's opening read takes 98 steps.
        // This function is given the two counts instead of a profile, so it has to be kept in step
        // with presetPieces().
        QCOMPARE(DSPCommunicator::openingReadSteps(outputs, inputs), pieces + 11);
    }

    void colours()
    {
        const ModelProfile& p = kiteProfile();
        // The size is compared before any colour is read: a failed QCOMPARE leaves the function,
        // so index 15 is not reached on a shorter list.
        QCOMPARE(p.linkColors.size(), 16);
        QCOMPARE(p.linkColors[0], QColor("#FF0000"));
        QCOMPARE(p.linkColors[15], QColor("#FF608E"));
        // The number of delay colours is tied to delayGroupWords, so changing one means changing
        // the other.
        QCOMPARE(p.delayGroupColors.size(), p.delayGroupWords);
        QCOMPARE(p.delayGroupColors[9], QColor("#FFB762"));
    }
};

MODELS_TEST(TestProfile);
#include "tst_profile.moc"

/*
 * Drives the two popups through their buttons and cells and reads back what they report, without
 * ever running a dialog loop. The bass popup takes a bit mask of outputs, bit 0 being CH1, and
 * hands back the mask left after the clicks. The mix popup takes a source index and draws its
 * cells from LivePresetImage, so a test writes the record first and builds the popup after it. The
 * last test reaches both through ModelPopups, as callers that know only the model would.
 */
#include "ModelsTestSupport.h"
#include "controls/CCMixInputVolSlider.h"
#include "controls/ModelPopups.h"
#include "device/DeviceTables.h"
#include "device/ModelFlags.h"
#include "models/common/ModelPopups.h"
#include "models/kite/KitePanels.h"
#include "models/kite/KiteProfile.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>
#include <cstring>
#include <memory>

using namespace ModelsTests;

// The sub-woofer and input-mix popups, on the Kite and the small profile.
class TestPopups : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs init() before every test function and again before every data row, so record
    // fields written by one row are reset before the next.
    void init() { resetLive(); }

    void bassOpensWithTheMask()
    {
        // 0x0041 has bits 0 and 6 set, so CH1 and CH7 open checked and the other eight do not.
        KiteBassSetting popup(0x0041);
        QCOMPARE(popup.channelButtons().size(), 10);
        for (int i = 0; i < 10; ++i) {
            QCOMPARE(popup.channelButtons()[i]->isChecked(), i == 0 || i == 6);
            QCOMPARE(popup.channelButtons()[i]->text(), QStringLiteral("CH%1").arg(i + 1));
        }
        // Indexes 5 and 9 share x = 140 and lie 35 pixels apart in y, which fits rows of four
        // buttons.
        QCOMPARE(popup.channelButtons()[5]->pos(), QPoint(140, 115));
        QCOMPARE(popup.channelButtons()[9]->pos(), QPoint(140, 150));
        QCOMPARE(popup.size(), QSize(453, 288));
        popup.okButton()->click();
        QCOMPARE(popup.result(), int(QDialog::Accepted));
        QCOMPARE(popup.getSubChannels(), 0x0041);
    }

    // The limit is four outputs on Kite and two on the small profile. A click that is taken flips
    // one bit: 0x07 with button 9 becomes 0x07 | 0x200 = 0x207. A refused click leaves the mask as
    // it was.
    void bassLimit_data()
    {
        QTest::addColumn<bool>("kite");
        QTest::addColumn<int>("mask");
        QTest::addColumn<int>("click");
        QTest::addColumn<int>("after");
        QTest::newRow("kite fifth refused") << true << 0x0F << 5 << 0x0F;
        QTest::newRow("kite fourth taken") << true << 0x07 << 9 << 0x207;
        // Six outputs are set here, already above four, and unchecking one still leaves five. The
        // limit must bar only checking, or such a mask could never be reduced.
        QTest::newRow("kite unchecking works over the limit") << true << 0x3F << 0 << 0x3E;
        QTest::newRow("small third refused") << false << 0x03 << 4 << 0x03;
        QTest::newRow("small second taken") << false << 0x01 << 5 << 0x21;
    }
    void bassLimit()
    {
        QFETCH(bool, kite);
        QFETCH(int, mask);
        QFETCH(int, click);
        QFETCH(int, after);
        std::unique_ptr<ModelBassSetting> popup;
        if (kite)
            popup = std::make_unique<KiteBassSetting>(mask);
        else
            popup = std::make_unique<ModelBassSetting>(smallProfile(), mask);
        QPushButton* b = popup->channelButtons()[click];
        b->click();
        QCOMPARE(popup->getSubChannels(), after);
        // A checkable button toggles itself when clicked, so after a refusal the popup has to put
        // it back as well as keep its mask. For 0x0F and button 5, (0x0F >> 5) & 1 is 0:
        // unchecked.
        QCOMPARE(b->isChecked(), bool((after >> click) & 1));
    }

    // The source is an index into the model's own list, so Bluetooth is 3 on Kite and 2 on the
    // small profile. Bit j of activeRows stands for row j: 0x0300 means rows 8 and 9.
    void mixRows_data()
    {
        QTest::addColumn<bool>("kite");
        QTest::addColumn<int>("source");
        QTest::addColumn<uint>("activeRows");
        QTest::newRow("kite high level") << true << 0 << 0x00FFu;
        QTest::newRow("kite aux") << true << 1 << 0x0300u;
        QTest::newRow("kite optical") << true << 2 << 0x0C00u;
        QTest::newRow("kite bluetooth") << true << 3 << 0x3000u;
        QTest::newRow("small bluetooth") << false << 2 << 0xC0u;
    }
    void mixRows()
    {
        QFETCH(bool, kite);
        QFETCH(int, source);
        QFETCH(uint, activeRows);
        const ModelProfile& profile = kite ? kiteProfile() : smallProfile();
        // Every output routes every source but output 1, which routes none.
        for (int i = 0; i < profile.outputs; ++i)
            LivePresetImage.out[i].mixer_switch = i == 1 ? 0 : 0xFFFFFF;
        ModelInputVol popup(profile, source);
        popup.setVolMatrix();
        for (int j = 0; j < profile.sourceCount(); ++j) {
            const bool active = (activeRows >> j) & 1u;
            // A row is active by its source alone. Output 1 routes nothing, yet that must not grey
            // the row, only lock its own cell.
            QCOMPARE(popup.isRowActive(j), active);
            QVERIFY(popup.sourceLabel(j)->styleSheet().contains(active ? "#cccccc" : "#4d4949"));
            // A cell is editable when its row is active and its output routes that source. For
            // Kite aux, cell (0, 8) is editable, while (1, 8) and (0, 0) are not.
            for (int i = 0; i < profile.outputs; ++i)
                QCOMPARE(popup.cell(i, j)->isEditable(), active && i != 1);
        }
    }

    void mixLevels()
    {
        LivePresetImage.out[3].mixer_volume[9] = 25;
        KiteInputVol popup(1);
        popup.setVolMatrix();
        // The record holds the level as a positive attenuation and the cell shows it negated: 25
        // reads "-25".
        QCOMPARE(popup.cell(3, 9)->edit()->text(), QStringLiteral("-25"));
        QCOMPARE(popup.sourceLabel(10)->text(), QStringLiteral("光左"));
        QCOMPARE(popup.outputLabel(7)->text(), QStringLiteral("CH8"));
        // Kite's outputs are 0 to 9, so index 10 must give a null cell.
        QVERIFY(!popup.cell(10, 0));
        QSignalSpy spy(&popup, &ModelInputVol::inputVol);
        // The cell reports only a dB value; the popup adds the output and row before passing it
        // on. The value stays negative here, unlike in the record.
        emit popup.cell(3, 9)->voldBforUsb(-30);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy[0][0].toInt(), 3);
        QCOMPARE(spy[0][1].toInt(), 9);
        QCOMPARE(spy[0][2].toInt(), -30);
    }

    // A name longer than its field in the record shows only what the field holds.
    void namesDecodedWithinTheirField()
    {
        // Filling the whole field leaves no terminating zero, so the decoder has to stop at the
        // field's size instead of searching for an end.
        std::memset(LivePresetImage.out[0].name, 'A', sizeof LivePresetImage.out[0].name);
        KiteInputVol popup(0);
        QCOMPARE(popup.outputLabel(0)->text(), QString(int(sizeof LivePresetImage.out[0].name), QLatin1Char('A')));
    }

    void registeredWithTheSidePanel()
    {
        const ModelPopupFactories* f = ModelPopups::subSetupFactories(ModelKite);
        QVERIFY(f && f->createSubSetup && f->subChannels);
        QVERIFY(ModelPopups::subSetupFactories(ModelEgret) == f); // Egret shares Kite's popup
        // The factory returns a raw pointer that the caller owns, hence the unique_ptr.
        std::unique_ptr<QDialog> bass(f->createSubSetup(0x3));
        QVERIFY(qobject_cast<KiteBassSetting*>(bass.get()));
        QCOMPARE(f->subChannels(bass.get()), 0x3);

        LivePresetImage.out[0].mixer_volume[2] = 7;
        // The callback writes here by reference, so the array is declared before the popup and
        // outlives it.
        int got[3] = {0, 0, 0};
        const ModelPopupFactories* m = ModelPopups::inputVolFactories(ModelKite);
        QVERIFY(m && m->createInputVol);
        std::unique_ptr<QDialog> mix(m->createInputVol(0, [&](int ch, int src, int dB) {
            got[0] = ch;
            got[1] = src;
            got[2] = dB;
        }));
        auto* popup = qobject_cast<KiteInputVol*>(mix.get());
        QVERIFY(popup);
        // The test does not call setVolMatrix() itself: a popup from the factory must already show
        // the record's levels.
        QCOMPARE(popup->cell(0, 2)->edit()->text(), QStringLiteral("-7"));
        emit popup->cell(4, 1)->voldBforUsb(-12);
        QCOMPARE(got[0], 4);
        QCOMPARE(got[1], 1);
        QCOMPARE(got[2], -12);
    }
};

// The Q_OBJECT class is defined in a .cpp, so its moc output has to be included below the class.
MODELS_TEST(TestPopups);
#include "tst_popups.moc"

// The Dove and Osprey interfaces without a device: their pairs, strips, popups and curve editors
// as the two profiles shape them.

#include "controls/CCChnBtn.h"
#include "controls/CCDelayUnitBtn.h"
#include "controls/CCMixInputVolSlider.h"
#include "controls/ChannelTables.h"
#include "controls/ModelPopups.h"
#include "device/DeviceTables.h"
#include "device/ModelFlags.h"
#include "eq/CCSPlineChart.h"
#include "models/common/ModelChnStrip.h"
#include "models/dove/CCSPlineEqPanel_dove.h"
#include "models/dove/DovePanels.h"
#include "models/dove/DoveProfile.h"
#include "models/osprey/CCSPlineEqPanel_osprey.h"
#include "models/osprey/OspreyPanels.h"
#include "models/osprey/OspreyProfile.h"
#include "shell/ModelWindowFactory.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalSpy>
#include <QtTest>
#include <cstring>
#include <memory>

namespace {
// Widgets under test read their names and routing from this shared image, so it is rebuilt from
// zeros with the names CH1, CH2 and so on. A test that needs routing or levels fills them in
// afterwards, before it loads its popup.
void resetLive()
{
    std::memset(&LivePresetImage, 0, sizeof LivePresetImage);
    for (int i = 0; i < kMaxOutputs; ++i)
        writeNameField(LivePresetImage.out[i].name, int(sizeof LivePresetImage.out[i].name),
            QStringLiteral("CH%1").arg(i + 1).toUtf8());
    // The solo mask lives outside LivePresetImage, so the memset above does not reach it.
    SoloMask = 0;
}
} // namespace

// A slot with a matching _data slot runs once for each of its rows; the rows mostly choose between
// the Dove and the Osprey class, so one body checks both against the common base type.
class TestDoveOsprey : public QObject
{
    Q_OBJECT
private slots:
    // QtTest calls init before each test function and again before each data row, so the mixer
    // values written by one row cannot leak into the next.
    void init() { resetLive(); }

    void bothWindowsRegistered()
    {
        QVERIFY(registeredModelWindow(ModelDove));
        QVERIFY(registeredModelWindow(ModelOsprey));
        // The profiles are compared by address: the lookup has to hand out the one shared profile
        // object, and an equal copy would fail.
        QCOMPARE(profileForModel(ModelDove), &doveProfile());
        QCOMPARE(profileForModel(ModelOsprey), &ospreyProfile());
        QVERIFY(ModelPopups::subSetupFactories(ModelDove));
        QVERIFY(ModelPopups::subSetupFactories(ModelOsprey));
    }

    void pairs_data()
    {
        QTest::addColumn<bool>("osprey");
        QTest::addColumn<uint>("bridgeable");
        // Bit k stands for pair k, so 0x0F lets pairs 0 to 3 (CH1 to CH8) bridge and leaves out
        // pairs 4 and 5.
        QTest::newRow("dove") << false << 0x0Fu;
        QTest::newRow("osprey") << true << 0x00u;
    }
    void pairs()
    {
        QFETCH(bool, osprey);
        QFETCH(uint, bridgeable);
        std::unique_ptr<ModelAllChnPanel> panel;
        if (osprey)
            panel = std::make_unique<OspreyAllchnPanel>();
        else
            panel = std::make_unique<DoveAllChnPanel>();
        QCOMPARE(panel->pairCount(), 6);
        QCOMPARE(panel->minimumWidth(), 1280);
        for (int k = 0; k < 6; ++k) {
            ModelChnPanel* p = panel->pair(k);
            const bool b = (bridgeable >> k) & 1u;
            // A pair that cannot bridge still has its button at the full 80 by 20 size, but
            // without text and not checkable. For the Dove, k = 3 gives 0x0F >> 3 = 1, and k = 4
            // gives 0.
            QCOMPARE(p->isBridgeable(), b);
            QCOMPARE(p->bridgeButton()->isCheckable(), b);
            QCOMPARE(p->bridgeButton()->text().isEmpty(), !b);
            QCOMPARE(p->minimumWidth(), 326);
            QCOMPARE(p->bridgeButton()->size(), QSize(80, 20));
        }
        for (int ch = 0; ch < 12; ++ch) {
            QVERIFY(panel->strip(ch));
            QCOMPARE(panel->strip(ch)->channel(), ch);
            QCOMPARE(panel->strip(ch)->chnBtn()->name(), QStringLiteral("CH%1").arg(ch + 1));
        }
        // Channels count from 0, so 12 is one past the last strip and has to give null rather than
        // a stray pointer.
        QVERIFY(!panel->strip(12));
        QVERIFY(panel->strip(0)->isActived());

        // A bridges word from the device: the Dove shows the bridgeable pairs, the Osprey none.
        panel->onBridgeFromEnvSlots(0x3F);
        // 0x3F sets the bits of all six pairs, yet just those also in the mask may end up checked:
        // 0 to 3 on the Dove, none on the Osprey.
        for (int k = 0; k < 6; ++k)
            QCOMPARE(panel->pair(k)->bridgeButton()->isChecked(), bool((bridgeable >> k) & 1u));
    }

    // The Osprey's row keeps the pairs' width on a wide panel; the Dove's stretches with it.
    void rowWidth_data()
    {
        QTest::addColumn<bool>("osprey");
        QTest::newRow("dove") << false;
        QTest::newRow("osprey") << true;
    }
    void rowWidth()
    {
        QFETCH(bool, osprey);
        std::unique_ptr<ModelAllChnPanel> panel;
        if (osprey)
            panel = std::make_unique<OspreyAllchnPanel>();
        else
            panel = std::make_unique<DoveAllChnPanel>();
        // Six pairs at their minimum of 326 need 1956 pixels, so 2600 leaves enough spare width to
        // tell a fixed row from a stretching one.
        panel->resize(2600, 300);
        panel->show();
        QVERIFY(QTest::qWaitForWindowExposed(panel.get()));
        QWidget* row = panel->scrollArea()->widget();
        QCOMPARE(row->sizePolicy().horizontalPolicy(), osprey ? QSizePolicy::Fixed : QSizePolicy::Preferred);
        // The layout may settle only after further events, hence the retry. The limits leave
        // slack: a stretched row may lose up to 10 pixels to the frame, and a fixed one has to
        // stay clearly below the panel's width.
        QTRY_VERIFY(osprey ? row->width() < 2500 : row->width() >= 2590);
    }

    // Each strip of a pair is (w - w/32)/2 wide, the left one at w/128 and the right one w/2 further.
    void doubleStripGeometry_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("left");
        QTest::addColumn<int>("right");
        QTest::addColumn<int>("stripWidth");
        // Each division drops its remainder. For 326: 326/128 = 2, 326/32 = 10, (326 - 10)/2 =
        // 158, and the right strip starts at 2 + 163 = 165. For 640 the same steps give 5, 310 and
        // 5 + 320 = 325.
        QTest::newRow("326") << 326 << 2 << 165 << 158;
        QTest::newRow("640") << 640 << 5 << 325 << 310;
    }
    void doubleStripGeometry()
    {
        QFETCH(int, width);
        QFETCH(int, left);
        QFETCH(int, right);
        QFETCH(int, stripWidth);
        auto d = std::make_unique<ModelDoubleChn>(doveProfile(), nullptr);
        d->resize(width, 400);
        // stripRect is asked directly first, before the widget is shown, so a wrong formula fails
        // here and a layout that ignores it fails below.
        QCOMPARE(d->stripRect(true, d->size()), QRect(left, 0, stripWidth, 400));
        QCOMPARE(d->stripRect(false, d->size()), QRect(right, 0, stripWidth, 400));
        d->show();
        // The strips get their real places once events have run, so the left one is awaited; the
        // right one is then expected to be in place too.
        QTRY_COMPARE(d->leftStrip()->geometry(), QRect(left, 0, stripWidth, 400));
        QCOMPARE(d->rightStrip()->geometry(), QRect(right, 0, stripWidth, 400));
    }

    void doveSourceArea()
    {
        Dovechn strip;
        strip.setChannel(3);
        // The pattern is anchored and takes a single digit, so just the rules between the source
        // rows count, not other frames in the strip.
        QCOMPARE(strip.findChildren<QFrame*>(QRegularExpression("^spline\\d$")).size(), 3);
        // 0x0083 sets bits 0, 1 and 7, shown as inputs 1, 2 and 8. 0x0C00 sets bits 10 and 11, the
        // left and right of label 2. Bits 12 and 13 stay clear, so label 3 shows the word for
        // none.
        strip.setSrc(0x0083 | 0x0C00);
        QCOMPARE(strip.sourceLabel(0)->toolTip(), QStringLiteral("1 /2 /8"));
        QCOMPARE(strip.sourceLabel(2)->toolTip(), QStringLiteral("左 /右"));
        QCOMPARE(strip.sourceLabel(3)->text(), QStringLiteral("无"));
    }

    // Four rows: high; aux | optical; Bluetooth | coaxial; low.
    void ospreySourceArea_data()
    {
        QTest::addColumn<uint>("flags");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("shown");
        // The low inputs start at bit 14, so bits 14 and 19 are low 1 and low 6; the coaxial pair
        // follows at bits 20 and 21.
        QTest::newRow("low 1 and 6") << uint((1u << 14) | (1u << 19)) << "lowLabel"
                                     << "1 /6";
        QTest::newRow("coaxial both") << uint((1u << 20) | (1u << 21)) << "coaxLabel"
                                      << "左 /右";
        QTest::newRow("coaxial right") << uint(1u << 21) << "coaxLabel"
                                       << "右";
        QTest::newRow("high all") << 0xFFu << "hlLabel"
                                  << "1 /2 /3 /4 /5 /6 /7 /8";
        // Bit 15 is low 2. The high label must ignore it and stay empty, which catches a mask that
        // reaches beyond bits 0 to 7.
        QTest::newRow("only low: high empty") << uint(1u << 15) << "hlLabel"
                                              << "无";
        // Coaxial and Bluetooth share a row, so a coaxial bit must not show up in the Bluetooth
        // label.
        QTest::newRow("only coaxial: bluetooth empty") << uint(1u << 20) << "btLabel"
                                                       << "无";
    }
    void ospreySourceArea()
    {
        QFETCH(uint, flags);
        QFETCH(QString, label);
        QFETCH(QString, shown);
        OspreyChn strip;
        strip.setChannel(0);
        QStringList rules;
        for (QFrame* f : strip.findChildren<QFrame*>(QRegularExpression("^spline\\d$")))
            rules << f->objectName();
        // Sorting makes the check independent of the order in which the strip created its rules.
        rules.sort();
        QCOMPARE(rules, QStringList({"spline1", "spline2", "spline3", "spline4", "spline5"}));
        strip.setSrc(flags);
        auto* l = strip.findChild<QLabel*>(label);
        QVERIFY(l);
        // A source with inputs is checked by its tooltip, an empty one by the label's own text.
        QCOMPARE(shown == QStringLiteral("无") ? l->text() : l->toolTip(), shown);
    }

    void bassPopups_data()
    {
        QTest::addColumn<bool>("osprey");
        QTest::newRow("dove") << false;
        QTest::newRow("osprey") << true;
    }
    void bassPopups()
    {
        QFETCH(bool, osprey);
        std::unique_ptr<ModelBassSetting> popup;
        // 0x0801 has bits 0 and 11 set, so the popup opens with CH1 and CH12 chosen and has room
        // for two more.
        if (osprey)
            popup = std::make_unique<OspreyBassSetting>(0x0801);
        else
            popup = std::make_unique<DoveBassSetting>(0x0801);
        QCOMPARE(popup->size(), QSize(453, 288));
        QCOMPARE(popup->channelButtons().size(), 12);
        QCOMPARE(popup->channelButtons()[11]->pos(), QPoint(320, 150));
        QVERIFY(popup->channelButtons()[11]->isChecked());
        popup->channelButtons()[4]->click();
        popup->channelButtons()[5]->click();
        popup->channelButtons()[6]->click(); // a fifth: refused
        // Clicks on 4 and 5 add 0x0030 to 0x0801, which makes 0x0831 with four channels. Had the
        // click on 6 been accepted, the result would be 0x0871.
        QCOMPARE(popup->getSubChannels(), 0x0831);
    }

    void doveMix_data()
    {
        QTest::addColumn<int>("source");
        QTest::addColumn<uint>("activeRows");
        // Bit j stands for row j: rows 0 to 7, then 8 and 9, 10 and 11, 12 and 13. Each source
        // opens its own rows for editing.
        QTest::newRow("high/low") << 0 << 0x00FFu;
        QTest::newRow("aux") << 1 << 0x0300u;
        QTest::newRow("optical") << 2 << 0x0C00u;
        QTest::newRow("bluetooth") << 3 << 0x3000u;
    }
    void doveMix()
    {
        QFETCH(int, source);
        QFETCH(uint, activeRows);
        // Outputs 0 to 10 route all 14 inputs and output 11 none. This has to be in place before
        // setVolMatrix loads the popup.
        for (int i = 0; i < 12; ++i)
            LivePresetImage.out[i].mixer_switch = i == 11 ? 0 : 0x3FFF;
        DoveInputVol popup(source);
        popup.setVolMatrix();
        QCOMPARE(popup.size(), QSize(1350, 640));
        QCOMPARE(popup.rowCount(), 14);
        QCOMPARE(popup.sourceLabel(0)->text(), QStringLiteral("高/低1"));
        for (int j = 0; j < 14; ++j) {
            QCOMPARE(popup.isRowActive(j), bool((activeRows >> j) & 1u));
            // Output 11 stays locked even in active rows, because a cell needs both an active row
            // and a routed input; output 0 has the routing, so it follows the row alone.
            QCOMPARE(popup.cell(11, j)->isEditable(), false);
            QCOMPARE(popup.cell(0, j)->isEditable(), bool((activeRows >> j) & 1u));
        }
        QVERIFY(!popup.cell(12, 0));
    }

    // The 14 rows stand for other inputs under the low-level and the coaxial source.
    void ospreyMixRows_data()
    {
        QTest::addColumn<int>("source");
        QTest::addColumn<QVector<int>>("inputs");
        QTest::addColumn<QStringList>("labels");
        QTest::addColumn<uint>("activeRows");
        const QVector<int> plain {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13};
        const QStringList plainLabels {
            "高1", "高2", "高3", "高4", "高5", "高6", "高7", "高8", "AUX1", "AUX2", "光左", "光右", "蓝左", "蓝右"};
        QTest::newRow("high") << 0 << plain << plainLabels << 0x00FFu;
        QTest::newRow("aux") << 1 << plain << plainLabels << 0x0300u;
        QTest::newRow("optical") << 2 << plain << plainLabels << 0x0C00u;
        QTest::newRow("bluetooth") << 3 << plain << plainLabels << 0x3000u;
        // The six low inputs take over rows 0 to 5. Rows 6 and 7 keep high 7 and 8 but are
        // inactive, hence 0x003F and not 0x00FF.
        QTest::newRow("low") << 4 << QVector<int> {14, 15, 16, 17, 18, 19, 6, 7, 8, 9, 10, 11, 12, 13}
                             << QStringList {"低1", "低2", "低3", "低4", "低5", "低6", "高7", "高8", "AUX1", "AUX2",
                                    "光左", "光右", "蓝左", "蓝右"}
                             << 0x003Fu;
        // Coaxial replaces optical in rows 10 and 11, so the active mask is the optical one while
        // the inputs become 20 and 21.
        QTest::newRow("coaxial") << 5 << QVector<int> {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 20, 21, 12, 13}
                                 << QStringList {"高1", "高2", "高3", "高4", "高5", "高6", "高7", "高8", "AUX1", "AUX2",
                                        "同左", "同右", "蓝左", "蓝右"}
                                 << 0x0C00u;
    }
    void ospreyMixRows()
    {
        QFETCH(int, source);
        QFETCH(QVector<int>, inputs);
        QFETCH(QStringList, labels);
        QFETCH(uint, activeRows);
        // Output i routes every input but i; each output's byte b holds b + 1 + i.
        for (int i = 0; i < 12; ++i) {
            // 0x3FFFFF covers the 22 inputs, bits 0 to 21. One missing route per output shows
            // whether a cell looks up its input or its row number.
            LivePresetImage.out[i].mixer_switch = 0x3FFFFF & ~(1u << i);
            for (int b = 0; b < 22; ++b)
                LivePresetImage.out[i].mixer_volume[b] = uint8_t(b + 1 + i);
        }
        OspreyInputVol popup(source);
        popup.setVolMatrix();
        QCOMPARE(popup.size(), QSize(1350, 640));
        QCOMPARE(popup.rowCount(), 14);
        QSignalSpy spy(&popup, &ModelInputVol::inputVol);
        for (int j = 0; j < 14; ++j) {
            const int input = inputs[j];
            const bool active = (activeRows >> j) & 1u;
            QCOMPARE(popup.inputOfRow(j), input);
            QCOMPARE(popup.sourceLabel(j)->text(), labels[j]);
            QCOMPARE(popup.isRowActive(j), active);
            for (int i = 0; i < 12; ++i) {
                // Levels are stored as positive bytes and shown negated. Under the low source, row
                // 0 is input 14, so output 0 holds 15 and shows -15; a lookup by row would show
                // -1.
                QCOMPARE(popup.cell(i, j)->edit()->text(), QString::number(-(input + 1 + i)));
                // With the high source, cell (2, 2) is locked because output 2 lacks input 2. With
                // the low source the active inputs are 14 to 19, which no output number equals, so
                // all six rows can be edited.
                QCOMPARE(popup.cell(i, j)->isEditable(), active && input != i);
            }
            // The cell reports just a level; the popup has to add the output and the input. For
            // row 0 of the low source it must send 4, 14, -7, not row 0.
            emit popup.cell(4, j)->voldBforUsb(-7);
            QCOMPARE(spy.last()[0].toInt(), 4);
            QCOMPARE(spy.last()[1].toInt(), input);
            QCOMPARE(spy.last()[2].toInt(), -7);
        }
    }

    void ospreyMixRelabelsOnLanguageChange()
    {
        OspreyInputVol popup(4);
        QEvent change(QEvent::LanguageChange);
        // sendEvent delivers at once and does not take ownership, so the event can live on the
        // stack and the labels can be read on the next line.
        QApplication::sendEvent(&popup, &change);
        // Relabelling has to keep the source in mind: row 0 stays low 1 and does not fall back to
        // high 1, while row 6 is still high 7.
        QCOMPARE(popup.sourceLabel(0)->text(), QStringLiteral("低1"));
        QCOMPARE(popup.sourceLabel(6)->text(), QStringLiteral("高7"));
    }

    void curveEditors_data()
    {
        QTest::addColumn<bool>("osprey");
        QTest::addColumn<int>("pairs");
        // The four pairs match the Dove's bridgeable mask 0x0F in the pairs test; the Osprey has
        // none.
        QTest::newRow("dove") << false << 4;
        QTest::newRow("osprey") << true << 0;
    }
    void curveEditors()
    {
        QFETCH(bool, osprey);
        QFETCH(int, pairs);
        std::unique_ptr<ModelCurveEditor> e;
        if (osprey)
            e = std::make_unique<CCSPlineEqPanel_osprey>();
        else
            e = std::make_unique<CCSPlineEqPanel_dove>();
        QCOMPARE(e->chart()->config().channels, 12);
        QCOMPARE(e->chart()->config().bridgePairs.size(), pairs);
        QCOMPARE(e->chart()->config().linkWords, 12);
        // metaObject is virtual, so the name is that of the real class even through the base
        // pointer. It comes out right only if each subclass has its own Q_OBJECT.
        QCOMPARE(QString::fromLatin1(e->metaObject()->className()),
            osprey ? QStringLiteral("CCSPlineEqPanel_osprey") : QStringLiteral("CCSPlineEqPanel_dove"));
    }

    void delayGroupColours()
    {
        Dovechn strip;
        strip.setChannel(5);
        int groups[17] = {};
        // The index is the group number, and each entry is a mask of channels: 1 << 5 puts the
        // strip's channel 5 into group 12.
        groups[12] = 1 << 5;
        strip.setGroups(groups);
        QCOMPARE(strip.unitBtn()->textColor(), QColor("#9CFF53"));
        groups[11] = 1 << 5;
        strip.setGroups(groups);
        QCOMPARE(strip.unitBtn()->textColor(), QColor("#FF6CA0"));
        // Both real groups are cleared, so a colour left over from an earlier call would show up
        // against the grey of a strip without a group.
        groups[11] = groups[12] = 0;
        groups[13] = 1 << 5; // beyond the twelve groups
        strip.setGroups(groups);
        QCOMPARE(strip.unitBtn()->textColor(), QColor("#999999"));
    }
};

// QTEST_MAIN creates the application object that the widgets need. The moc include has to follow
// because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestDoveOsprey)
#include "tst_doveosprey.moc"

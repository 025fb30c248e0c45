/*
 * Tests a channel button, an input-source box and the scene-and-misc panel with the popups it
 * opens. The model popups are replaced by fakes, registered per model bit, whose exec returns at
 * once; their factories note in gOpened which model's popup was asked for. The source box and the
 * delay-time popup are real and block inside exec, so onModal must queue the code that works and
 * closes them before the call that opens them. init resets the shared globals and registers the
 * fakes before each row, and cleanup removes them, so that no row sees another's state.
 */
#include "controls/CCChnBtn.h"
#include "controls/CCSceneAndMiscPanel.h"
#include "controls/CCSourceInputSelectBox.h"
#include "controls/CCTimePanel.h"
#include "controls/ChannelTables.h"
#include "controls/DelayCalculator.h"
#include "controls/DelayGroup.h"
#include "controls/ModelPopups.h"
#include "device/DeviceTables.h"
#include "device/ModelFlags.h"
#include "tests/support/TestRegistry.h"
#include "tests/support/WidgetTestSupport.h"

#include <QCheckBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

using namespace WidgetTest;

namespace {
// A stand-in for a model's sub-woofer popup: answers at once with a fixed result.
class FakeSubSetup : public QDialog
{
public:
    FakeSubSetup(uint32_t owner, int mask, int result)
        : owner(owner)
        , mask(mask)
        , result(result)
    { }
    // Overriding exec keeps a nested event loop from starting, so the click that opens the popup
    // returns without anyone closing it.
    int exec() override { return result; }
    uint32_t owner;
    int mask;
    int result;
};

// A stand-in for a model's input-mixer popup: reports one level when run.
class FakeInputVol : public QDialog
{
public:
    FakeInputVol(uint32_t owner, int src, ModelPopupFactories::InputVolRelay relay)
        : owner(owner)
        , src(src)
        , relay(std::move(relay))
    { }
    int exec() override
    {
        // The level carries the owner's low six bits, negated, so that a test can see which popup
        // spoke. Bits from 0x40 up all give 0; gOpened.inputVolOwners tells those apart.
        relay(2, src, -int(owner & 0x3F));
        return 0;
    }
    uint32_t owner;
    int src;
    ModelPopupFactories::InputVolRelay relay;
};

// Notes what the fake factories were asked for, to be compared after a click.
struct Opened
{
    uint32_t subOwner = 0;
    // -1 means not opened, since 0 is a valid mask.
    int subMaskGiven = -1;
    // A list and not a single value, so that a popup opened twice shows up.
    QList<uint32_t> inputVolOwners;
};
// The factories read and write these globals when a popup is opened, not when it is registered. A
// test can therefore change the result or the chosen mask after init has run.
Opened gOpened;
int gSubResult = 1;
int gSubChosen = 0;

// Builds the factories for one model. A kind of popup the model lacks is left unset, which is how
// the panel's fallback to another model's popup gets tested.
ModelPopupFactories fakeFactories(uint32_t bit, bool sub, bool inputVol)
{
    ModelPopupFactories f;
    if (sub) {
        // The bit is captured by value because the factories outlive this call.
        f.createSubSetup = [bit](int mask) {
            gOpened.subOwner = bit;
            gOpened.subMaskGiven = mask;
            return new FakeSubSetup(bit, mask, gSubResult);
        };
        // The dialog is ignored: the chosen mask comes from the global.
        f.subChannels = [](QDialog*) { return gSubChosen; };
    }
    if (inputVol) {
        f.createInputVol = [bit](int src, const ModelPopupFactories::InputVolRelay& relay) {
            gOpened.inputVolOwners << bit;
            return new FakeInputVol(bit, src, relay);
        };
    }
    return f;
}

// What model code registers: the shared sub-woofer popups under Ibis, Kite and Smew only.
void registerAllModels()
{
    const uint32_t withSub[]
        = {ModelWren, ModelIbis, ModelKite, ModelOsprey, ModelRuff, ModelSmew, ModelSkua, ModelDove, ModelPuffin};
    // These two have their own input-mixer popup but no sub-woofer popup. Lark and Stilt are
    // registered nowhere; chnCount expects Ibis to serve them.
    const uint32_t inputOnly[] = {ModelEgret, ModelSmewV2};
    for (uint32_t bit : withSub)
        ModelPopups::registerModel(bit, fakeFactories(bit, true, true));
    for (uint32_t bit : inputOnly)
        ModelPopups::registerModel(bit, fakeFactories(bit, false, true));
}

void unregisterAllModels()
{
    // Walks the 13 single bits from 1 to 0x1000, including some that were not registered. The next
    // bit, 0x2000, is the unknown model in chnCount.
    for (uint32_t bit = 1; bit <= 0x1000; bit <<= 1)
        ModelPopups::unregisterModel(bit);
}

// Runs a function on the modal popup once it is up.
void onModal(std::function<void(QWidget*)> act)
{
    // A zero timer fires when an event loop next runs, which here is the one inside the popup's
    // exec. The function must close the popup, or exec does not return and the test hangs.
    QTimer::singleShot(0, [act] {
        QWidget* modal = QApplication::activeModalWidget();
        // On failure this leaves only the lambda; the test that opened the popup carries on.
        QVERIFY(modal);
        act(modal);
    });
}
} // namespace

// The channel button, the input-source box and the scene-and-misc panel.
class TestPanels : public QObject
{
    Q_OBJECT

    QList<QList<int>> m_groups;

    // Collects every groupsChange emission as a list of its own. The signal passes a bare pointer,
    // so the values are copied during the call and later changes to the array cannot alter what
    // was recorded.
    void recordGroups(CCSceneAndMiscPanel& panel)
    {
        m_groups.clear();
        connect(&panel, &CCSceneAndMiscPanel::groupsChange, this, [this](int* g) {
            QList<int> copy;
            for (int i = 0; i < CCSceneAndMiscPanel::kGroupArraySize; ++i)
                copy << g[i];
            m_groups << copy;
        });
    }

private slots:
    // Qt Test calls init and cleanup around every data row, not just once per test.
    void init()
    {
        // These globals live outside the widgets and would otherwise carry a preset, a solo or a
        // model over into the next row.
        LivePresetImage = PresetImage {};
        SoloMask = 0;
        ModelFlags = 0;
        gOpened = Opened();
        gSubResult = 1;
        gSubChosen = 0;
        registerAllModels();
    }
    void cleanup()
    {
        unregisterAllModels();
        ModelFlags = 0;
    }

    void chnBtnRename_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("reported");
        QTest::newRow("new name") << "Sub"
                                  << "Sub" << QByteArray("Sub");
        // An empty entry keeps the old name but still reports it.
        QTest::newRow("empty keeps the old name") << ""
                                                  << "CH3" << QByteArray("CH3");
        // The limit counts characters, not bytes: six of these take three bytes each in UTF-8, 18
        // in all, and none is cut.
        QTest::newRow("six Chinese characters") << "左前高音喇叭"
                                                << "左前高音喇叭" << QString("左前高音喇叭").toUtf8();
        QTest::newRow("at most six characters") << "Tweeter"
                                                << "Tweete" << QByteArray("Tweete");
    }
    void chnBtnRename()
    {
        QFETCH(QString, typed);
        QFETCH(QString, name);
        QFETCH(QByteArray, reported);
        CCChnBtn button;
        button.resize(80, 40);
        button.setName(QStringLiteral("CH3"));
        button.show();
        QVERIFY(QTest::qWaitForWindowExposed(&button));
        QList<QByteArray> names;
        // The text is copied at once, as the signal hands over only a pointer.
        connect(&button, &CCChnBtn::changeChnNameSig, this, [&](char* n) { names << QByteArray(n); });
        QTest::mouseDClick(&button, Qt::LeftButton);
        QVERIFY(button.nameEditor()->isVisible());
        QCOMPARE(button.nameEditor()->text(), QStringLiteral("CH3"));
        button.nameEditor()->selectAll();
        // The editor opens with the old name in it. Deleting that first lets the empty row finish
        // with a truly empty field.
        QTest::keyClick(button.nameEditor(), Qt::Key_Backspace);
        typeText(button.nameEditor(), typed);
        QTest::keyClick(button.nameEditor(), Qt::Key_Return);
        QCOMPARE(names, QList<QByteArray> {reported});
        QCOMPARE(button.name(), name);
        QVERIFY(button.nameEditor()->isHidden());
        // The editor is emptied as well as hidden, so no old text waits in it.
        QVERIFY(button.nameEditor()->text().isEmpty());
        if (typed == QStringLiteral("左前高音喇叭"))
            QCOMPARE(reported.size(), 18);
    }

    void chnBtnDisActiveDiscardsEdit()
    {
        CCChnBtn button;
        button.resize(80, 40);
        button.setName(QStringLiteral("CH1"));
        button.show();
        QVERIFY(QTest::qWaitForWindowExposed(&button));
        QSignalSpy renamed(&button, &CCChnBtn::changeChnNameSig);
        QTest::mouseDClick(&button, Qt::LeftButton);
        QTest::keyClicks(button.nameEditor(), QStringLiteral("xyz"));
        // Deactivating the button during an edit throws the typed text away, where Return would
        // have taken it.
        button.onDisActive();
        QVERIFY(button.nameEditor()->isHidden());
        QCOMPARE(button.name(), QStringLiteral("CH1"));
        QCOMPARE(renamed.count(), 0);
    }

    void chnBtnPress()
    {
        CCChnBtn button;
        button.resize(80, 40);
        button.show();
        QSignalSpy checked(&button, &CCChnBtn::checkChange);
        // The right button neither selects nor opens the editor, on a single or a double click.
        QTest::mouseClick(&button, Qt::RightButton);
        QTest::mouseDClick(&button, Qt::RightButton);
        QCOMPARE(checked.count(), 0);
        QVERIFY(button.nameEditor()->isHidden());
        QVERIFY(!button.isActived());
        QTest::mouseClick(&button, Qt::LeftButton);
        QTest::mouseClick(&button, Qt::LeftButton);
        // The second click reports again although the button was already selected: the signal
        // follows the press, not a change of state.
        QCOMPARE(checked.count(), 2);
        QCOMPARE(checked.at(0).at(0).toBool(), true);
        QVERIFY(button.isActived());
        QCOMPARE(button.borderFrame()->property("actived").toBool(), true);
        button.onDisActive();
        QCOMPARE(button.borderFrame()->property("actived").toBool(), false);
        // setActived selects without a signal, so the count below stays at 2.
        button.setActived();
        QVERIFY(button.isActived());
        QCOMPARE(checked.count(), 2);
    }

    void chnBtnColours_data()
    {
        QTest::addColumn<bool>("bass");
        QTest::addColumn<bool>("actived");
        QTest::addColumn<bool>("highlight");
        QTest::addColumn<QColor>("color");
        const QColor ch5 = chnPaintColors[4];
        QTest::newRow("plain") << false << false << false << QColor(0x99, 0x99, 0x99);
        QTest::newRow("selected") << false << true << false << ch5;
        // A highlight colours the name as a selection does, but leaves the border alone.
        QTest::newRow("highlighted, not selected") << false << false << true << ch5;
        // Red for a sub-woofer takes the place of the channel's own colour, whether the button is
        // selected or highlighted.
        QTest::newRow("sub-woofer selected is red") << true << true << false << QColor(0xFF, 0, 0);
        QTest::newRow("sub-woofer") << true << false << true << QColor(0xFF, 0, 0);
    }
    void chnBtnColours()
    {
        QFETCH(bool, bass);
        QFETCH(bool, actived);
        QFETCH(bool, highlight);
        QFETCH(QColor, color);
        CCChnBtn button;
        button.setChannel(4);
        button.setBassChFlg(bass);
        if (actived)
            button.setActived();
        button.setHighlight(highlight, true);
        QCOMPARE(button.nameColor(), color);
        // A dynamic property that was never set reads as invalid, so this also shows that a
        // highlight does not touch it.
        QCOMPARE(button.borderFrame()->property("actived").isValid(), actived);
        // The sheet holds both borders in every row, whatever the button's state.
        QVERIFY(button.borderFrame()->styleSheet().contains(QStringLiteral("border: 2px solid #1a1818")));
        QVERIFY(button.borderFrame()->styleSheet().contains(QStringLiteral("border: 2px solid #0060ff")));
        button.setChannel(16);
        QCOMPARE(button.colorIndex(), 4);
    }

    void sourceBoxBits_data()
    {
        QTest::addColumn<int>("flags");
        QTest::addColumn<QList<int>>("checked"); // box indexes
        QTest::addColumn<QStringList>("optical");
        QTest::newRow("none") << 0 << QList<int> {} << QStringList {};
        QTest::newRow("first high level") << 1 << QList<int> {0} << QStringList {};
        // No Bluetooth group: optical follows Aux directly.
        QTest::newRow("optical moves up") << (1 << 6) << QList<int> {6} << QStringList {"Opt"};
        QTest::newRow("coaxial last") << (1 << 9) << QList<int> {9} << QStringList {};
        // Bit 12 lies past the ten boxes. It checks nothing, yet srcFlags must still return it
        // along with bit 1.
        QTest::newRow("bit beyond the boxes") << ((1 << 12) | 2) << QList<int> {1} << QStringList {};
    }
    void sourceBoxBits()
    {
        QFETCH(int, flags);
        QFETCH(QList<int>, checked);
        QFETCH(QStringList, optical);
        SourceNameLists lists;
        lists.highLevel = QStringList {"1", "2", "3", "4"};
        lists.aux = QStringList {"L", "R"};
        lists.optical = QStringList {"Opt"};
        lists.lowLevel = QStringList {"5", "6"};
        lists.coaxial = QStringList {"Coax"};
        CCSourceInputSelectBox box(flags, QStringLiteral("CH1"), &lists, false);
        QCOMPARE(box.checkBoxes().size(), 10);
        QCOMPARE(box.checkBoxes().at(6)->text(), QStringLiteral("Opt"));
        // Index 7 is the first low-level box, right after the single optical one.
        QCOMPARE(box.checkBoxes().at(7)->property("type").toInt(), int(SourceNameLists::LowLevelType));
        for (int i = 0; i < box.checkBoxes().size(); ++i)
            QCOMPARE(box.checkBoxes().at(i)->isChecked(), checked.contains(i));
        QCOMPARE(box.srcFlags(), flags);
        QCOMPARE(box.selectedLists().optical, optical);
        QVERIFY(box.selectedLists().bluetooth.isEmpty());
    }

    void sourceBoxClicks()
    {
        SourceNameLists lists;
        lists.highLevel = QStringList {"1", "2", "3", "4", "5", "6"};
        lists.bluetooth = QStringList {"BT"};
        CCSourceInputSelectBox box(0b000101, QStringLiteral("CH2"), &lists, true);
        QCOMPARE(box.selectedLists().highLevel, (QStringList {"1", "3"}));
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        box.checkBoxes().at(0)->click();
        // Unchecking box 0 clears bit 0 of 0b101 and leaves 0b100.
        QCOMPARE(box.srcFlags(), 0b000100);
        box.checkBoxes().at(0)->click();
        box.checkBoxes().at(6)->click();
        // Box 0 gives back bit 0, and Bluetooth, seventh after the six high-level boxes, adds bit
        // 6.
        QCOMPARE(box.srcFlags(), 0b1000101);
        // The selected names stand in the order they were ticked, so the re-ticked 1 comes last.
        // Code that needs the natural order must call sortSourceNames.
        QCOMPARE(box.selectedLists().highLevel, (QStringList {"3", "1"}));
        QCOMPARE(sortSourceNames(box.selectedLists().highLevel), (QStringList {"1", "3"}));
        QCOMPARE(box.selectedLists().bluetooth, QStringList {"BT"});
        QVERIFY(box.findChildren<QLabel*>().size() >= 2);
        // Looks through the box's labels for the one that names high and low level together.
        bool hlLabel = false;
        for (QLabel* l : box.findChildren<QLabel*>())
            hlLabel |= l->text() == QStringLiteral("高/低电平");
        QVERIFY(hlLabel);
        QVERIFY(box.popupTitleBar()->title().endsWith(QStringLiteral("(CH2)")));
    }

    void sourceBoxResult_data()
    {
        QTest::addColumn<int>("how"); // 0 OK, 1 Cancel, 2 Escape, 3 close button
        QTest::addColumn<int>("result");
        QTest::newRow("OK") << 0 << 1;
        QTest::newRow("Cancel") << 1 << 0;
        QTest::newRow("Escape") << 2 << 0;
        QTest::newRow("close button") << 3 << 0;
    }
    void sourceBoxResult()
    {
        QFETCH(int, how);
        QFETCH(int, result);
        SourceNameLists lists;
        lists.aux = QStringList {"L", "R"};
        CCSourceInputSelectBox box(0, QStringLiteral("CH1"), &lists, false);
        // The reference to box stays valid because the lambda runs inside box.exec, while this
        // test waits.
        onModal([&box, how](QWidget* modal) {
            QCOMPARE(modal, &box);
            box.checkBoxes().at(1)->click();
            if (how == 0)
                box.okButton()->click();
            else if (how == 1)
                box.cancelButton()->click();
            else if (how == 2)
                QTest::keyClick(&box, Qt::Key_Escape);
            else
                box.popupTitleBar()->closeButton()->click();
        });
        QCOMPARE(box.exec(), result);
        // Ticking box 1 sets bit 1, which is 2, in every row. Cancel and Escape do not undo the
        // ticks, so a caller must look at the result of exec before using the flags.
        QCOMPARE(box.srcFlags(), 2);
    }

    void sourceBoxSize_data()
    {
        QTest::addColumn<int>("highCount");
        QTest::addColumn<bool>("allGroups");
        QTest::addColumn<QSize>("size");
        QTest::newRow("plain") << 4 << false << QSize(380, 400);
        // The ninth high-level name adds 60 px to the height; eight names still fit in 400.
        QTest::newRow("nine high-level names") << 9 << false << QSize(380, 460);
        QTest::newRow("eight high-level names") << 8 << false << QSize(380, 400);
        // With all six groups the height is 480 instead of 400.
        QTest::newRow("all six groups") << 4 << true << QSize(380, 480);
        // Three rows of high-level names and all six groups do not fit 480 px: the box grows.
        QTest::newRow("all six groups, many names") << 12 << true << QSize(380, 480);
    }
    void sourceBoxSize()
    {
        QFETCH(int, highCount);
        QFETCH(bool, allGroups);
        QFETCH(QSize, size);
        SourceNameLists lists;
        for (int i = 1; i <= highCount; ++i)
            lists.highLevel << QString::number(i);
        lists.aux = QStringList {"L", "R"};
        if (allGroups) {
            lists.lowLevel = QStringList {"1"};
            lists.optical = QStringList {"1"};
            lists.bluetooth = QStringList {"1"};
            lists.coaxial = QStringList {"1"};
        }
        CCSourceInputSelectBox box(0, QStringLiteral("CH1"), &lists, false);
        // The box is never lower than its size, and grows where its rows would not fit whole.
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        QCOMPARE(box.width(), size.width());
        // The row's height is a lower bound, because the space the check boxes need depends on the
        // font and style.
        QVERIFY(box.height() >= size.height());
        const QList<QCheckBox*>& boxes = box.checkBoxes();
        bool overlap = false;
        // Compares each pair of boxes. geometry is relative to the parent, so this holds for boxes
        // laid out in the same one.
        for (const QCheckBox* a : boxes)
            for (const QCheckBox* b : boxes)
                overlap = overlap || (a != b && a->geometry().intersects(b->geometry()));
        // A box that grew must have exactly the layout's minimum height; one that did not must
        // match the row's size in full.
        if (box.height() > size.height())
            QVERIFY2(!overlap && box.height() == box.layout()->minimumSize().height(), "grown more than it needs");
        else
            QCOMPARE(box.size(), size);
        QVERIFY(!overlap);
    }

    void chnCount_data()
    {
        QTest::addColumn<uint>("flags");
        QTest::addColumn<int>("count");
        QTest::addColumn<uint>("subOwner");
        QTest::addColumn<uint>("inputOwner");
        QTest::newRow("Wren") << uint(ModelWren) << 6 << uint(ModelWren) << uint(ModelWren);
        // Lark has no popups of its own and uses both of Ibis's, as does Stilt.
        QTest::newRow("Lark") << uint(ModelLark) << 8 << uint(ModelIbis) << uint(ModelIbis);
        QTest::newRow("Ibis") << uint(ModelIbis) << 8 << uint(ModelIbis) << uint(ModelIbis);
        QTest::newRow("Stilt") << uint(ModelStilt) << 8 << uint(ModelIbis) << uint(ModelIbis);
        QTest::newRow("Kite") << uint(ModelKite) << 10 << uint(ModelKite) << uint(ModelKite);
        // The two popups are looked up apart from each other: Egret borrows Kite's sub-woofer
        // popup but opens its own input mixer.
        QTest::newRow("Egret") << uint(ModelEgret) << 10 << uint(ModelKite) << uint(ModelEgret);
        QTest::newRow("Osprey") << uint(ModelOsprey) << 12 << uint(ModelOsprey) << uint(ModelOsprey);
        QTest::newRow("Ruff") << uint(ModelRuff) << 16 << uint(ModelRuff) << uint(ModelRuff);
        QTest::newRow("Smew") << uint(ModelSmew) << 14 << uint(ModelSmew) << uint(ModelSmew);
        QTest::newRow("Smew second revision") << uint(ModelSmewV2) << 14 << uint(ModelSmew) << uint(ModelSmewV2);
        QTest::newRow("Dove") << uint(ModelDove) << 12 << uint(ModelDove) << uint(ModelDove);
        QTest::newRow("Skua") << uint(ModelSkua) << 9 << uint(ModelSkua) << uint(ModelSkua);
        QTest::newRow("Puffin") << uint(ModelPuffin) << 8 << uint(ModelPuffin) << uint(ModelPuffin);
        QTest::newRow("none") << 0u << 0 << 0u << 0u;
        // A bit that no model owns acts like no model: zero channels, and neither button opens
        // anything.
        QTest::newRow("unknown bit") << 0x2000u << 0 << 0u << 0u;
        // Several bits: the fixed order decides.
        QTest::newRow("Kite and Wren") << uint(ModelKite | ModelWren) << 10 << uint(ModelKite) << uint(ModelKite);
        // The two orders differ. Egret decides the channel count and, through Kite, the sub-woofer
        // popup, while Ruff comes first for the input mixer.
        QTest::newRow("Egret and Ruff") << uint(ModelEgret | ModelRuff) << 10 << uint(ModelKite) << uint(ModelRuff);
    }
    void chnCount()
    {
        QFETCH(uint, flags);
        QFETCH(int, count);
        QFETCH(uint, subOwner);
        QFETCH(uint, inputOwner);
        // The model is set before the panel is built, so the panel never sees the 0 left by init.
        ModelFlags = flags;
        CCSceneAndMiscPanel panel;
        QCOMPARE(panel.getChnCount(), count);
        recordGroups(panel);
        QSignalSpy inputVol(&panel, &CCSceneAndMiscPanel::inputVolForUsb);
        // The source chosen here must reach the input-mixer popup; it comes back as the 3 in the
        // relayed arguments.
        panel.onMusicSrcChange(3);
        gSubChosen = 0x300;
        // Both clicks run their fake popup to the end before returning, so the results can be
        // checked right away.
        panel.subSetupButton()->click();
        panel.inputVolumeButton()->click();
        QCOMPARE(gOpened.subOwner, uint32_t(subOwner));
        QCOMPARE(gOpened.inputVolOwners, inputOwner ? QList<uint32_t> {inputOwner} : QList<uint32_t> {});
        if (inputOwner) {
            QCOMPARE(inputVol.count(), 1);
            QCOMPARE(intArgs(inputVol.at(0)), (QList<int> {2, 3, -int(inputOwner & 0x3F)}));
        } else {
            QCOMPARE(inputVol.count(), 0);
        }
        // With a sub-woofer popup there is one report and the mask becomes the chosen 0x300;
        // without one there is no report and the mask stays 0.
        QCOMPARE(m_groups.size(), subOwner ? 1 : 0);
        QCOMPARE(panel.subMask(), subOwner ? 0x300 : 0);
    }

    void subSetupResult()
    {
        ModelFlags = ModelKite;
        CCSceneAndMiscPanel panel;
        recordGroups(panel);
        unsigned char block[CCSceneAndMiscPanel::kGroupBlockSize] = {};
        // The block is a row of 16-bit words, high byte first: the sub mask, then the groups.
        // Bytes 0x01 and 0x02 make 0x0102.
        block[0] = 0x01; // sub mask 0x0102
        block[1] = 0x02;
        block[2] = 0x00; // group 1: 0x0005
        block[3] = 0x05;
        // Group n starts at byte 2 + 2 * (n - 1), so group 10 is at bytes 20 and 21.
        block[2 + 2 * 9] = 0x12; // group 10: 0x1234, beyond what the delay-time panel shows
        block[3 + 2 * 9] = 0x34;
        block[32] = 0x80; // group 16: 0x8000
        panel.onEnvBassDelayGroup(block);
        // Loading the block must not report groups; only a change made through a popup does.
        QCOMPARE(m_groups.size(), 0);
        QCOMPARE(panel.subMask(), 0x0102);
        // The array counts from 0, so index 9 is group 10.
        QCOMPARE(panel.delayGroups()[9], 0x1234);

        // A result of 0 means cancelled: the chosen 0x3 must be ignored, and the mask stays at
        // 0x0102.
        gSubResult = 0;
        gSubChosen = 0x3;
        panel.subSetupButton()->click();
        // The popup is given the mask in force, not an empty one.
        QCOMPARE(gOpened.subMaskGiven, 0x0102);
        QCOMPARE(m_groups.size(), 0);
        QCOMPARE(panel.subMask(), 0x0102);

        gSubResult = 1;
        panel.subSetupButton()->click();
        QCOMPARE(m_groups.size(), 1);
        // The report is the whole array of 17 values, with the sub mask first. Only that entry
        // changes; groups 10 and 16 must come through untouched.
        QCOMPARE(m_groups.at(0), (QList<int> {0x3, 0x5, 0, 0, 0, 0, 0, 0, 0, 0, 0x1234, 0, 0, 0, 0, 0, 0x8000}));
    }

    // The delay-time popup opens on the panel's state; its groups are taken back on every change
    // and once more when it closes, however it closes, and reported only when they changed.
    void timePanelGroups_data()
    {
        QTest::addColumn<int>("how"); // 0 close unchanged, 1 one group click then Escape, 2 close button
        QTest::addColumn<int>("emissions");
        QTest::newRow("unchanged") << 0 << 0;
        QTest::newRow("one change, escape") << 1 << 1;
        QTest::newRow("close button") << 2 << 0;
    }
    void timePanelGroups()
    {
        QFETCH(int, how);
        QFETCH(int, emissions);
        ModelFlags = ModelWren;
        CCSceneAndMiscPanel panel;
        recordGroups(panel);
        // The window hands the popup its outputs before the solo: a channel in solo shows no mute.
        OutputChannelRecord outs[kMaxOutputs] {};
        writeNameField(outs[0].name, sizeof outs[0].name, QByteArray("Front"));
        // Channels 2 and 3 are both muted, but only channel 2 will be in solo, so the two rows can
        // be compared.
        outs[2].muteVolume = kWordFlag;
        outs[3].muteVolume = kWordFlag;
        // timePanelBuilt gives the listener the popup before the panel's solo is applied to it.
        // outs is held by reference and outlives the popup.
        connect(&panel, &CCSceneAndMiscPanel::timePanelBuilt, this,
            [&outs](CCTimePanel* time) { time->showOutputs(outs, kMaxOutputs); });
        unsigned char block[CCSceneAndMiscPanel::kGroupBlockSize] = {};
        block[1] = 0x30; // sub mask 0x30
        block[3] = 0x01; // group 1: channel 0
        // The low byte of group 13, at 2 + 24 + 1 = 27, gives a value that must survive the popup.
        block[2 + 2 * 12 + 1] = 0x77; // group 13
        panel.onEnvBassDelayGroup(block);
        panel.onUnitChange(2);
        // Bit 2 puts channel 2 in solo. The spies come after this line, and the later calls made
        // with the popup open must not be counted either.
        panel.setSoloChannels(0b100);
        QSignalSpy solo(&panel, &CCSceneAndMiscPanel::soloChange);
        QSignalSpy units(&panel, &CCSceneAndMiscPanel::delayUnitChanged);
        onModal([how, &panel](QWidget* modal) {
            auto* time = qobject_cast<CCTimePanel*>(modal);
            QVERIFY(time);
            // A failed check still closes the popup, so the run goes on.
            const auto closeLeftOpen = qScopeGuard([time] {
                if (time->isVisible())
                    time->reject();
            });
            DelayGroup* g = time->groupEditor();
            // Wren has six outputs, so the popup shows six rows.
            QCOMPARE(g->rowCount(), 6);
            QCOMPARE(g->checkedUnit(), 2);
            // Bit 0 of group 1 was set in the block, so the first row shows group 1.
            QCOMPARE(g->row(0)->checkedGroup(), 1);
            QCOMPARE(g->row(0)->nameLabel()->text(), QStringLiteral("Front"));
            QVERIFY(g->row(2)->soloButton()->isChecked());
            // Solo hides the mute of channel 2, while channel 3 below keeps showing its own.
            QVERIFY(!g->row(2)->muteButton()->isChecked());
            QVERIFY(g->row(3)->muteButton()->isChecked());
            // The window's solo and its blink reach the open popup.
            panel.onSoloFlash(true);
            QCOMPARE(g->row(0)->muteImage(), QStringLiteral(":/images/delay_mute_motion_state.png"));
            // Adds channel 1 to the solo while the popup is open. The second call takes it out
            // again, so that the click further down starts from an unchecked button.
            panel.setSoloChannels(0b110);
            QVERIFY(g->row(1)->soloButton()->isChecked());
            panel.setSoloChannels(0b100);
            if (how == 1) {
                // Puts channel 4 into group 2, which is the single change of groups expected in
                // this row.
                QTest::mouseClick(g->row(4)->groupButton(2), Qt::LeftButton);
                QTest::mouseClick(g->row(1)->soloButton(), Qt::LeftButton);
                QTest::mouseClick(g->unitButton(0), Qt::LeftButton);
                // Escape does not take the changes back. The groups were reported at the click,
                // and closing must not report them a second time.
                QTest::keyClick(time, Qt::Key_Escape);
            } else if (how == 2) {
                time->popupTitleBar()->closeButton()->click();
            } else {
                time->reject();
            }
        });
        panel.timeButton()->click();
        QCOMPARE(m_groups.size(), emissions);
        QList<int> expected {0x30, 0x01, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x77, 0, 0, 0};
        // Entry 0 is the sub mask, so group 2 is entry 2, and channel 4 is bit 4 of it.
        if (how == 1)
            expected[2] = 1 << 4;
        // In the rows that report nothing this loop has nothing to compare; the count above covers
        // them.
        for (const QList<int>& g : qAsConst(m_groups))
            QCOMPARE(g, expected);
        // Only the user's click on a solo button is reported, not the solo states set through
        // setSoloChannels.
        QCOMPARE(solo.count(), how == 1 ? 1 : 0);
        QCOMPARE(units.count(), how == 1 ? 1 : 0);
        // Group 13 was neither shown nor changed, and must still hold its value after the popup
        // has closed.
        QCOMPARE(panel.delayGroups()[12], 0x77);
    }

    void timePanelUnknownModel()
    {
        ModelFlags = 0;
        CCSceneAndMiscPanel panel;
        recordGroups(panel);
        // With no model the click returns without opening a popup, so there is nothing to queue
        // with onModal.
        panel.timeButton()->click();
        QCOMPARE(m_groups.size(), 0);
        QVERIFY(!QApplication::activeModalWidget());
    }

    void timePanelRelays()
    {
        ModelFlags = ModelKite;
        CCSceneAndMiscPanel panel;
        QSignalSpy results(&panel, &CCSceneAndMiscPanel::delayCalResults);
        QSignalSpy values(&panel, &CCSceneAndMiscPanel::delayValueChanged);
        onModal([&panel](QWidget* modal) {
            auto* time = qobject_cast<CCTimePanel*>(modal);
            // The panel passes this signal on to the popup that is open, where row 3 must then
            // show 96.
            emit panel.chnDelaySyncFromEnv(3, 96);
            panel.onMuteSync(4, true);
            QCOMPARE(time->groupEditor()->row(3)->delay(), 96);
            QVERIFY(time->groupEditor()->row(4)->muteButton()->isChecked());
            QTest::mouseClick(time->calculator()->calculateButton(), Qt::LeftButton);
            // Row 5 starts at 0, so one Up key makes its delay 1.
            time->groupEditor()->row(5)->valueEdit()->setFocus();
            QTest::keyClick(time->groupEditor()->row(5)->valueEdit(), Qt::Key_Up);
            time->reject();
        });
        panel.timeButton()->click();
        QCOMPARE(results.count(), 1);
        // The first argument is the channel; the relay keeps the popup's row number.
        QCOMPARE(intArgs(values.at(0)), (QList<int> {5, 1, 1}));
        // The popup is gone: a later sync reaches nothing.
        emit panel.chnDelaySyncFromEnv(3, 10);
    }

    void panelLayout_data()
    {
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("buttonHeight");
        QTest::newRow("150 px") << 150 << 35;
        QTest::newRow("120 px") << 120 << 29;
    }
    void panelLayout()
    {
        QFETCH(int, height);
        QFETCH(int, buttonHeight);
        CCSceneAndMiscPanel panel;
        panel.resize(200, height);
        panel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        // At 150 px a third is (150 - 3) / 3 = 49, so the top button starts at (49 - 35) / 2 = 7
        // and the bottom one at 150 - 35 - 10 = 105.
        const int t = (height - 3) / 3;
        const int top = (t - buttonHeight) / 2;
        const int bottom = height - buttonHeight - 10;
        QCOMPARE(panel.inputSettingsButton()->geometry(), QRect(0, top, 195, buttonHeight));
        QCOMPARE(panel.timeButton()->geometry(), QRect(0, bottom, 195, buttonHeight));
        // The middle pair lies halfway between the two, at (7 + 105) / 2 = 56. Two widths of 95
        // and a gap of 5 fill the same 195 px as the single buttons.
        QCOMPARE(panel.inputVolumeButton()->geometry(), QRect(0, (top + bottom) / 2, 95, buttonHeight));
        QCOMPARE(panel.subSetupButton()->geometry(), QRect(100, (top + bottom) / 2, 95, buttonHeight));
        QCOMPARE(panel.inputSettingsButton()->text(), QStringLiteral("输入设置"));
        QSignalSpy detail(&panel, &CCSceneAndMiscPanel::showInputDetail);
        QTest::mouseClick(panel.inputSettingsButton(), Qt::LeftButton);
        QCOMPARE(detail.count(), 1);
        panel.onSetSceneName(3, QStringLiteral("Club"));
        // A name set at index 9 must leave the one at index 3 as it is.
        panel.onSetSceneName(9, QStringLiteral("x"));
        QCOMPARE(panel.sceneName(3), QStringLiteral("Club"));
    }
};

DSP_TEST(TestPanels);
#include "tst_panels.moc"

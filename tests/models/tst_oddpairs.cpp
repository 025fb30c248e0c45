#include "ModelsTestSupport.h"
#include "WidgetTestSupport.h"
#include "controls/CCChnBtn.h"
#include "device/DeviceTables.h"
#include "models/common/ModelChnPanels.h"
#include "models/common/ModelChnStrip.h"
#include "models/common/ModelCurveEditor.h"
#include "models/common/TiedChannels.h"
#include "models/kite/KitePanels.h"
#include "models/puffin/PuffinPanels.h"
#include "models/skua/CCSPlineEqPanel_skua.h"
#include "models/skua/SkuaPanels.h"
#include "models/skua/SkuaProfile.h"

#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>
#include <memory>

using namespace ModelsTests;

namespace {
// The panel laid out at a size, as the window shows it.
void layOut(QWidget& panel, QSize size)
{
    panel.resize(size);
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    QApplication::processEvents();
}

QColor pixel(QWidget* w, QPoint at)
{
    return w->grab().toImage().pixelColor(at);
}

std::unique_ptr<ModelAllChnPanel> makePanel(const QString& model)
{
    if (model == QLatin1String("kite"))
        return std::make_unique<KiteAllChnPanel>();
    if (model == QLatin1String("puffin"))
        return std::make_unique<PuffinAllchnPanel>();
    return std::make_unique<SkuaAllChnPanel>();
}

const QColor kBracketOff(0x1A, 0x18, 0x18);
const QColor kPanelBg(0x22, 0x22, 0x22);
} // namespace

// A model with an odd number of outputs: its last pair holds one output, which is never bridged,
// and pairs that cannot be bridged show the model's look for them.
class TestOddPairs : public QObject
{
    Q_OBJECT
private slots:
    void init() { resetLive(); }

    void theLastPairHoldsOneOutput()
    {
        SkuaAllChnPanel panel;
        QCOMPARE(panel.pairCount(), 5);
        for (int ch = 0; ch < 9; ++ch) {
            QVERIFY(panel.strip(ch));
            QCOMPARE(panel.strip(ch)->channel(), ch);
            QCOMPARE(panel.strip(ch)->chnBtn()->name(), QStringLiteral("CH%1").arg(ch + 1));
        }
        QVERIFY(!panel.strip(9));
        ModelChnPanel* last = panel.pair(4);
        QVERIFY(last->holdsOne());
        QCOMPARE(last->doubleChn()->leftStrip(), panel.strip(8));
        QVERIFY(!last->doubleChn()->rightStrip()->isVisibleTo(last));
        QVERIFY(!last->doubleChn()->rightStrip()->isEnabled());
        for (int k = 0; k < 4; ++k)
            QVERIFY(!panel.pair(k)->holdsOne());
    }

    // Pairs 1 and 2 have a working bridge button; the others the model's look for a fixed pair:
    // none at all on the Skua, the bridge picture on a button that takes no click on the Puffin.
    void bridgeButtons_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<int>("pair");
        QTest::addColumn<bool>("bridgeable");
        QTest::addColumn<bool>("shown");
        QTest::newRow("skua pair 1") << "skua" << 0 << true << true;
        QTest::newRow("skua pair 2") << "skua" << 1 << true << true;
        QTest::newRow("skua pair 3") << "skua" << 2 << false << false;
        QTest::newRow("skua pair 4") << "skua" << 3 << false << false;
        QTest::newRow("skua CH9 alone") << "skua" << 4 << false << false;
        QTest::newRow("puffin pair 2") << "puffin" << 1 << true << true;
        QTest::newRow("puffin pair 3") << "puffin" << 2 << false << true;
        QTest::newRow("puffin pair 4") << "puffin" << 3 << false << true;
    }
    void bridgeButtons()
    {
        QFETCH(QString, model);
        QFETCH(int, pair);
        QFETCH(bool, bridgeable);
        QFETCH(bool, shown);
        auto panel = makePanel(model);
        layOut(*panel, QSize(1366, 290));
        ModelChnPanel* p = panel->pair(pair);
        QCOMPARE(p->isBridgeable(), bridgeable);
        QCOMPARE(p->bridgeButton()->isVisibleTo(p), shown);
        QCOMPARE(p->bridgeButton()->isCheckable(), bridgeable);
        QSignalSpy bridge(panel.get(), &ModelAllChnPanel::bridgeSignal);
        if (!bridgeable) {
            p->bridgeButton()->click();
            QVERIFY(bridge.isEmpty());
        }
        // A language change or a resize changes nothing of it.
        QEvent change(QEvent::LanguageChange);
        QApplication::sendEvent(p, &change);
        layOut(*panel, QSize(1500, 300));
        QCOMPARE(p->bridgeButton()->isVisibleTo(p), shown);
    }

    // The bracket under the button: drawn where there is a button, never on a blank pair.
    void bracketFollowsTheButton_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<int>("pair");
        QTest::addColumn<bool>("bracket");
        QTest::newRow("skua pair 1") << "skua" << 0 << true;
        QTest::newRow("skua pair 3") << "skua" << 2 << false;
        QTest::newRow("skua CH9 alone") << "skua" << 4 << false;
        QTest::newRow("kite fixed pair 5") << "kite" << 4 << true;
        QTest::newRow("puffin fixed pair 4") << "puffin" << 3 << true;
    }
    void bracketFollowsTheButton()
    {
        QFETCH(QString, model);
        QFETCH(int, pair);
        QFETCH(bool, bracket);
        auto panel = makePanel(model);
        layOut(*panel, QSize(1366, 290));
        ModelChnPanel* p = panel->pair(pair);
        const QRect left = p->doubleChn()->leftStrip()->geometry().translated(p->doubleChn()->pos());
        // The corner of the left arm runs down over the left strip's centre into the strip.
        const QPoint arm(left.center().x(), 25);
        QCOMPARE(pixel(p, arm), bracket ? kBracketOff : kPanelBg);
    }

    // The Puffin's double strip: two strips of (W - W / 8) / 2, W / 32 in from each half's edge.
    void puffinDoubleStrip()
    {
        PuffinAllchnPanel panel;
        ModelDoubleChn* d = panel.pair(2)->doubleChn();
        QCOMPARE(d->stripRect(true, QSize(320, 400)), QRect(10, 0, 140, 400));
        QCOMPARE(d->stripRect(false, QSize(320, 400)), QRect(170, 0, 140, 400));
    }

    // The device's bridge word never bridges a pair the window cannot: not pair 3, 4 or CH9.
    void deviceBridgesOnlyTheBridgeablePairs()
    {
        SkuaAllChnPanel panel;
        panel.onBridgeFromEnvSlots(0xFF);
        QVERIFY(panel.pair(0)->bridgeButton()->isChecked());
        QVERIFY(panel.pair(1)->bridgeButton()->isChecked());
        for (int k = 2; k < 5; ++k)
            QVERIFY(!panel.pair(k)->bridgeButton()->isChecked());
        TiedChannels t;
        t.outputs = 9;
        t.bridgePairs = skuaProfile().bridgeablePairs;
        t.bridgeFlags = 0xFF;
        QCOMPARE(t.bridgePartner(0), 1);
        QCOMPARE(t.bridgePartner(3), 2);
        for (int ch = 4; ch < 9; ++ch)
            QCOMPARE(t.bridgePartner(ch), -1);
        QVERIFY(!skuaProfile().pairBridgeable(4));
    }

    // Left and Right move through the nine strips in a closed ring.
    void keyRingOfNine_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<bool>("right");
        QTest::addColumn<bool>("level");
        QTest::addColumn<int>("to");
        QTest::newRow("CH9 right to CH1") << 8 << true << true << 0;
        QTest::newRow("CH1 left to CH9") << 0 << false << false << 8;
        QTest::newRow("CH8 right to CH9") << 7 << true << true << 8;
    }
    void keyRingOfNine()
    {
        QFETCH(int, from);
        QFETCH(bool, right);
        QFETCH(bool, level);
        QFETCH(int, to);
        SkuaAllChnPanel panel;
        layOut(panel, QSize(1366, 290));
        ModelChnStrip* s = panel.strip(from);
        QWidget* field = level ? static_cast<QWidget*>(s->dBEdit()) : s->delayEdit();
        QVERIFY(WidgetTest::focusOn(field));
        QTest::keyClick(field, right ? Qt::Key_Right : Qt::Key_Left);
        ModelChnStrip* t = panel.strip(to);
        QWidget* expected = level ? static_cast<QWidget*>(t->dBEdit()) : t->delayEdit();
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), expected, 30000);
    }

    // Values handed out one per output reach the nine strips; the hidden one takes no output's.
    void perOutputValues()
    {
        SkuaAllChnPanel panel;
        QVector<double> levels;
        QVector<int> delays;
        for (int ch = 0; ch < 9; ++ch) {
            levels << -1.0 - ch;
            delays << 10 * (ch + 1);
        }
        panel.onChnVol(levels);
        panel.onChnDelay(delays);
        for (int ch = 0; ch < 9; ++ch) {
            QCOMPARE(panel.strip(ch)->dBValue(), -1.0 - ch);
            QCOMPARE(panel.strip(ch)->delay(), 10 * (ch + 1));
        }
        QCOMPARE(panel.pair(4)->doubleChn()->rightStrip()->delay(), 0);
    }

    // The sub-woofer popup offers the nine outputs; a tenth bit the device holds is kept and counts.
    void subWooferPopupOfNine()
    {
        SkuaBassSetting popup(0x0200 | 0x0007);
        QCOMPARE(popup.channelButtons().size(), 9);
        QCOMPARE(popup.channelButtons()[8]->pos(), QPoint(50, 150));
        popup.channelButtons()[8]->click();
        QVERIFY(!popup.channelButtons()[8]->isChecked());
        QCOMPARE(popup.getSubChannels(), 0x0207);
        popup.channelButtons()[0]->click();
        popup.channelButtons()[8]->click();
        QCOMPARE(popup.getSubChannels(), 0x0306);
    }

    void inputMixPopupOfNine()
    {
        SkuaInputVol popup(0);
        QVERIFY(popup.cell(8, 9));
        QVERIFY(!popup.cell(9, 0));
        QVERIFY(popup.outputLabel(8));
        QVERIFY(!popup.outputLabel(9));
        QCOMPARE(popup.size(), QSize(1030, 480));
    }

    // The curve editor: nine channel buttons, the partner only within pairs 1 and 2.
    void curveEditorOfNine()
    {
        CCSPlineEqPanel_skua editor;
        QCOMPARE(editor.channelButtons().size(), 9);
        QCOMPARE(editor.chart()->config().bridgePairs.size(), 2);
        editor.setSplineActivedChn(0x1FF);
        for (QPushButton* b : editor.channelButtons())
            QVERIFY(b->isChecked());
    }
};

MODELS_TEST(TestOddPairs);

#include "tst_oddpairs.moc"

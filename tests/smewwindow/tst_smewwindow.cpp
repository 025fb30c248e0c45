// The Smew windows of both hardware revisions: what their profiles give the shared window, the
// ties a stored word may hold but only the bridgeable pairs and the model's link words make, and
// the frames the slot bodies leave for the worker.

#include "WidgetTestSupport.h"
#include "controls/CCChnVolSlider.h"
#include "controls/CCDelayUnitBtn.h"
#include "controls/CCMixInputVolSlider.h"
#include "controls/ChannelTables.h"
#include "controls/ModelPopups.h"
#include "device/DSPCommunicator.h"
#include "device/DeviceTables.h"
#include "device/ModelFlags.h"
#include "eq/CCEqPanel.h"
#include "eq/CCSPlineChart.h"
#include "models/common/ModelChnPanels.h"
#include "models/common/ModelChnStrip.h"
#include "models/common/ModelCurveEditor.h"
#include "models/common/WindowTables.h"
#include "models/kite/KitePanels.h"
#include "models/smew/CCSPlineEqPanel_smew.h"
#include "models/smew/SmewPanels.h"
#include "models/smew/SmewProfile.h"
#include "models/smew/SmewWindow.h"
#include "models/smewv2/Smewv2Panels.h"
#include "models/smewv2/Smewv2Profile.h"
#include "models/smewv2/Smewv2Window.h"
#include "shell/CCFrameless.h"
#include "shell/CCTitleBar.h"
#include "shell/ModelTable.h"
#include "shell/ModelWindowFactory.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTranslator>
#include <cstring>
#include <memory>

namespace {

struct Sent
{
    int cmd;
    QByteArray params;
    int p(int i) const { return i < params.size() ? uint8_t(params[i]) : -1; }
};

ModelWindow* makeWindow(uint32_t bit)
{
    ModelFlags = bit;
    if (bit == ModelSmew)
        return new SmewWindow;
    return new Smewv2Window;
}

} // namespace

class TestSmewWindow : public QObject
{
    Q_OBJECT

    // One window of each revision, kept for the whole run.
    std::unique_ptr<ModelWindow> windows[2];
    ModelWindow* w = nullptr;
    uint32_t model = 0;
    QVector<Sent> sent;

    // One window at a time; each test starts from a fresh record, shown.
    void open(uint32_t bit)
    {
        ModelFlags = bit;
        std::unique_ptr<ModelWindow>& slot = windows[bit == ModelSmew ? 0 : 1];
        model = bit;
        if (!slot) {
            LivePresetImage = PresetImage {};
            slot.reset(makeWindow(bit));
            slot->stopPolling();
            connect(slot.get(), &ModelWindow::requestFrame, this, [this, bit](QByteArray f) {
                if (bit != model)
                    return;
                const auto* data = reinterpret_cast<const uint8_t*>(f.constData());
                const int length = data[2] | (data[3] << 8);
                sent.push_back({data[5], f.mid(6, std::max(0, length - 2))});
            });
        }
        w = slot.get();
        LivePresetImage = PresetImage {};
        initModelDefaults(LivePresetImage, 14, bit == ModelSmew ? 10 : 14, bit);
        // No groups: only the ties under test follow a change.
        LivePresetImage.header.subWooferValues = 0;
        std::memset(LivePresetImage.header.delayLinkGroups, 0, sizeof LivePresetImage.header.delayLinkGroups);
        SoloMask = 0;
        w->onChannelChange(1);
        w->onInitUsbReady();
        clearGroupsMirror();
        sent.clear();
    }
    QVector<Sent> take()
    {
        QVector<Sent> s = sent;
        sent.clear();
        return s;
    }
    static QVector<int> commands(const QVector<Sent>& s)
    {
        QVector<int> c;
        for (const Sent& x : s)
            c << x.cmd;
        return c;
    }
    // The 1-based outputs that band frames (0x10) were sent for.
    static QSet<int> bandOutputs(const QVector<Sent>& s)
    {
        QSet<int> outs;
        for (const Sent& x : s)
            if (x.cmd == 0x10)
                outs.insert(x.p(2));
        return outs;
    }
    static void addModels()
    {
        QTest::addColumn<uint>("bit");
        QTest::newRow("Smew") << uint(ModelSmew);
        QTest::newRow("SmewV2") << uint(ModelSmewV2);
    }

private slots:
    void cleanupTestCase()
    {
        w = nullptr;
        windows[0].reset();
        windows[1].reset();
    }

    void construction_data() { addModels(); }
    void construction()
    {
        QFETCH(uint, bit);
        open(bit);
        const bool v2 = bit == ModelSmewV2;
        QCOMPARE(w->size(), QSize(1416, 830));
        QCOMPARE(w->pollIntervalMs(), 18);
        QCOMPARE(w->soloTimer()->interval(), 1000);
        QCOMPARE(w->outputs(), 14);
        QCOMPARE(w->inputs(), v2 ? 14 : 10);
        QCOMPARE(w->eqPanels().size(), 14);
        QCOMPARE(w->filterPanels().size(), 14);
        QCOMPARE(w->windowClass(), v2 ? QStringLiteral("Smewv2Window") : QStringLiteral("SmewWindow"));
        QCOMPARE(w->allChannelPanel()->pairCount(), 7);
        QVERIFY(qobject_cast<CCSPlineEqPanel_smew*>(w->curveEditor()));
        QStringList names;
        for (int i = 0; i < w->titleBar()->srcCombo()->count(); ++i)
            names << w->titleBar()->srcCombo()->itemText(i);
        QStringList expected {"高/低电平", "Aux", "光纤", "蓝牙"};
        if (v2)
            expected << "同轴";
        QCOMPARE(names, expected);
        for (int k = 0; k < 7; ++k)
            QCOMPARE(w->allChannelPanel()->pair(k)->isBridgeable(), k < 5);
    }

    // A language change translates the title bar's sources again; both revisions share the first four.
    void sourceNamesTranslated_data() { addModels(); }
    void sourceNamesTranslated()
    {
        QFETCH(uint, bit);
        open(bit);
        QTranslator translator;
        QVERIFY(translator.load(QStringLiteral(":/language/veltro_en.qm")));
        QCoreApplication::installTranslator(&translator);
        QApplication::processEvents();
        QStringList names;
        for (int i = 0; i < w->titleBar()->srcCombo()->count(); ++i)
            names << w->titleBar()->srcCombo()->itemText(i);
        QCoreApplication::removeTranslator(&translator);
        QApplication::processEvents();
        QStringList expected {"H/L Level", "Aux", "Optical", "Bluetooth"};
        if (bit == ModelSmewV2)
            expected << "Coaxial";
        QCOMPARE(names, expected);
        QCOMPARE(w->titleBar()->srcCombo()->itemText(2), QStringLiteral("光纤"));
    }

    // The detection opens the revision it names; a Smew chosen by hand is the second revision.
    void factoryOpensEachRevision()
    {
        QCOMPARE(modelBitForButton(QStringLiteral("Smew")), uint32_t(ModelSmewV2));
        QCOMPARE(modelWindowName(ModelSmew), QStringLiteral("Smew"));
        QCOMPARE(modelWindowName(ModelSmewV2), QStringLiteral("Smew"));
        ModelFlags = ModelSmew;
        std::unique_ptr<CCFrameless> first(registeredModelWindow(ModelSmew)());
        QVERIFY(qobject_cast<SmewWindow*>(first.get()));
        first.reset();
        ModelFlags = ModelSmewV2;
        std::unique_ptr<CCFrameless> second(registeredModelWindow(modelBitForButton(QStringLiteral("Smew")))());
        QVERIFY(qobject_cast<Smewv2Window*>(second.get()));
    }

    // A level move keeps the stored mute bit at every level and sends only the level.
    void levelMoveKeepsTheMuteBit_data()
    {
        QTest::addColumn<uint>("bit");
        QTest::addColumn<double>("dB");
        QTest::addColumn<int>("bits");
        for (uint bit : {uint(ModelSmew), uint(ModelSmewV2)}) {
            const char* m = bit == ModelSmew ? "Smew" : "SmewV2";
            QTest::addRow("%s -12.34", m) << bit << -12.34 << 123;
            QTest::addRow("%s OFF", m) << bit << -60.0 << 600;
            QTest::addRow("%s 0 dB", m) << bit << 0.0 << 0;
        }
    }
    void levelMoveKeepsTheMuteBit()
    {
        QFETCH(uint, bit);
        QFETCH(double, dB);
        QFETCH(int, bits);
        open(bit);
        LivePresetImage.out[2].muteVolume = 0x8000 | 40;
        w->onChdBchangeForUsb(2, dB);
        QCOMPARE(int(LivePresetImage.out[2].muteVolume), 0x8000 | bits);
        const QVector<Sent> s = take();
        QCOMPARE(commands(s), QVector<int> {0x20});
        QCOMPARE(s[0].p(2), 3);
    }

    // Only pairs 1 to 5 can be bridged: a stored word with the bits of pairs 6 or 7 ties nothing,
    // and stays as it was stored when the user bridges another pair.
    void pairsSixAndSevenTieNothing_data()
    {
        QTest::addColumn<uint>("bit");
        QTest::addColumn<int>("bridges");
        QTest::addColumn<int>("ch");
        for (uint bit : {uint(ModelSmew), uint(ModelSmewV2)}) {
            const char* m = bit == ModelSmew ? "Smew" : "SmewV2";
            QTest::addRow("%s pair 6, CH11", m) << bit << 0x0C00 << 10;
            QTest::addRow("%s pair 6, CH12", m) << bit << 0x0C00 << 11;
            QTest::addRow("%s pair 7, CH13", m) << bit << 0x3000 << 12;
            QTest::addRow("%s pairs 6 and 7, CH14", m) << bit << 0xF000 << 13;
        }
    }
    void pairsSixAndSevenTieNothing()
    {
        QFETCH(uint, bit);
        QFETCH(int, bridges);
        QFETCH(int, ch);
        open(bit);
        LivePresetImage.header.bridges = uint16_t(bridges);
        w->onInitUsbReady();
        QVERIFY(w->bridgeFlags() & (1 << (ch / 2)));
        QCOMPARE(w->ties().bridgePartner(ch), -1);
        QVERIFY(w->ties().eqTargets(ch).isEmpty());
        w->onChannelChange(ch + 1);
        take();

        // Level, mute, phase, delay and routing reach the one output.
        w->onChdBchangeForUsb(ch, -6.0);
        w->onMuteChangeForUsb(ch, 1);
        w->onPhaseChangeForUsb(ch, 1);
        w->ondelayChangeForUsb(ch, 48, 48);
        w->onSrcChangeForUsb(ch, 0x1);
        for (const Sent& s : take())
            QCOMPARE(s.p(2), ch + 1);
        QCOMPARE(int(LivePresetImage.out[ch ^ 1].muteVolume), 0);

        // A band of the current output: only its own frames, and the chart ties nothing either.
        CCSPlineChartBase* chart = w->curveEditor()->chart();
        const EqBandParam before = chart->bands(ch ^ 1)[4];
        w->onEqChangeOf(ch, 4, 0, 125.0, 2.0, 6.0, false);
        QCOMPARE(bandOutputs(take()), QSet<int> {ch + 1});
        QCOMPARE(chart->bands(ch ^ 1)[4].gain, before.gain);
        w->onEqDragFreqAndGain(5, 400, 3.0);
        QCOMPARE(bandOutputs(take()), QSet<int> {ch + 1});

        // The stored bits stay: bridging pair 1 writes them back with its own.
        w->onBridgeSlot(1, true);
        QCOMPARE(int(LivePresetImage.header.bridges), bridges | 0x0003);
    }

    // An EQ file on an output of a stored pair 6 goes to that output alone.
    void importTiesOnlyBridgeablePairs_data() { addModels(); }
    void importTiesOnlyBridgeablePairs()
    {
        QFETCH(uint, bit);
        open(bit);
        LivePresetImage.header.bridges = 0x0C00;
        w->onInitUsbReady();
        w->onChannelChange(11);
        take();
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("eq.json"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(R"({"eq":[{"number":3,"type":"PK","freq":250,"gain":4,"q":2}]})");
        f.close();
        w->onEqImport(path);
        const QVector<Sent> s = take();
        QCOMPARE(bandOutputs(s), QSet<int> {11});
        QCOMPARE(s.size(), 31);
    }

    // Link words 15 and 16 are not the model's: a channel only there is in no group.
    void linkWordsBeyondFourteenTieNothing_data() { addModels(); }
    void linkWordsBeyondFourteenTieNothing()
    {
        QFETCH(uint, bit);
        open(bit);
        LivePresetImage.header.linkGroups[14] = 0x0003;
        LivePresetImage.header.linkGroups[15] = 0x0005;
        w->onInitUsbReady();
        QVERIFY(w->ties().linkMembers(0).isEmpty());
        CCSPlineChartBase* chart = w->curveEditor()->chart();
        const double before1 = chart->bands(1)[6].gain;
        const double before2 = chart->bands(2)[6].gain;
        w->onEqChangeOf(0, 6, 0, 160.0, 2.0, -4.0, false);
        QCOMPARE(bandOutputs(take()), QSet<int> {1});
        QCOMPARE(chart->bands(1)[6].gain, before1);
        QCOMPARE(chart->bands(2)[6].gain, before2);
        // The stored words stay.
        QCOMPARE(int(LivePresetImage.header.linkGroups[14]), 0x0003);
        QCOMPARE(int(LivePresetImage.header.linkGroups[15]), 0x0005);
    }

    // The link of CH1 with CH14, the model's last output, through the strip's words.
    void linkFirstWithLast_data() { addModels(); }
    void linkFirstWithLast()
    {
        QFETCH(uint, bit);
        open(bit);
        QVector<quint16> words(14, 0);
        words[0] = 0x2001;
        w->onLinkGroupChangeByUI(13, words);
        const QVector<Sent> s = take();
        QVERIFY(commands(s).contains(0xA9));
        QCOMPARE(int(LivePresetImage.header.linkGroups[0]), 0x2001);
        QCOMPARE(w->ties().linkMembers(0), QVector<int> {13});
        w->onEqChangeOf(0, 2, 0, 32.0, 1.0, 5.0, false);
        QCOMPARE(bandOutputs(take()), (QSet<int> {1, 14}));
    }

    // The level box's wheel needs the focus in a Smew strip; the fader's wheel never does, and a
    // Kite strip keeps its wheel without focus.
    void levelWheelNeedsFocus()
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

        WidgetTest::wheel(smew->slider(), 1);
        QCOMPARE(smew->dBEdit()->text(), QStringLiteral("-9.9dB"));
        QCOMPARE(smewSent.count(), 1);

        QVERIFY(WidgetTest::focusOn(smew->dBEdit()));
        WidgetTest::wheel(smew->dBEdit(), 1);
        QCOMPARE(smew->dBEdit()->text(), QStringLiteral("-9.8dB"));
        QCOMPARE(smewSent.count(), 2);
    }

    void stripLook()
    {
        LivePresetImage = PresetImage {};
        SmewChn smew;
        Smewv2Chn second;
        Kitechn kite;
        QVERIFY(!smew.styleSheet().contains(QLatin1String("hlLabel")));
        QVERIFY(second.styleSheet().contains(QLatin1String("#spline4")));
        QVERIFY(kite.styleSheet().contains(QLatin1String("hlLabel")));
    }

    // The first revision's double strip leaves a sixteenth of its width between the strips, the
    // second keeps 5-pixel edges.
    void doubleStripGeometry_data()
    {
        QTest::addColumn<uint>("bit");
        QTest::addColumn<QRect>("left");
        QTest::addColumn<QRect>("right");
        QTest::newRow("Smew") << uint(ModelSmew) << QRect(10, 0, 300, 400) << QRect(330, 0, 300, 400);
        QTest::newRow("SmewV2") << uint(ModelSmewV2) << QRect(5, 0, 310, 400) << QRect(325, 0, 310, 400);
    }
    void doubleStripGeometry()
    {
        QFETCH(uint, bit);
        QFETCH(QRect, left);
        QFETCH(QRect, right);
        LivePresetImage = PresetImage {};
        ModelDoubleChn pair(bit == ModelSmew ? smewProfile() : smewv2Profile(), nullptr);
        QCOMPARE(pair.stripRect(true, QSize(640, 400)), left);
        QCOMPARE(pair.stripRect(false, QSize(640, 400)), right);
    }

    // The strip's metrics and looks: 35-pixel phase and link buttons, the 30-pixel unit button, the
    // 56-pixel fader, 11-pixel text on a linked button and the phase button's looks after a click;
    // the 50 x 20 bridge buttons; the all-channel panel on 0.4 of the height.
    void stripAndPanelMetrics_data() { addModels(); }
    void stripAndPanelMetrics()
    {
        QFETCH(uint, bit);
        open(bit);
        ModelChnStrip* s = w->allChannelPanel()->strip(3);
        QCOMPARE(s->phaseBtn()->minimumWidth(), 35);
        QCOMPARE(s->linkBtn()->minimumWidth(), 35);
        QCOMPARE(s->unitBtn()->minimumWidth(), 30);
        QCOMPARE(s->unitBtn()->maximumWidth(), 30);
        QCOMPARE(s->slider()->minimumWidth(), 56);
        s->phaseBtn()->click();
        QCOMPARE(s->phaseBtn()->styleSheet(),
            QStringLiteral("QPushButton{border-radius:3px;border:1px solid rgb(0,0,0);background-color:#222222;"
                           "color:#0060FF;font:11px \"Microsoft YaHei\";}\n"));
        s->phaseBtn()->click();
        QCOMPARE(s->phaseBtn()->styleSheet(),
            QStringLiteral("QPushButton{border-radius:3px;border:1px solid rgb(0,0,0);background-color:#4D4949;"
                           "color:#CCCCCC;font:11px \"Microsoft YaHei\";}\n"));
        QVector<quint16> words(14, 0);
        words[3] = 1 << 3;
        s->setLinkFlag(words);
        QVERIFY2(s->linkBtn()->styleSheet().contains(QLatin1String("#FF2294;background-color:#222222;color:#CCCCCC;"
                                                                   "font:11px")),
            qPrintable(s->linkBtn()->styleSheet()));
        s->setLinkFlag(QVector<quint16>(14, 0));
        QVERIFY(s->linkBtn()->styleSheet().contains(QLatin1String("font:10px")));
        for (int k = 0; k < 7; ++k)
            QCOMPARE(w->allChannelPanel()->pair(k)->bridgeButton()->size(), QSize(50, 20));
        QPixmap canvas(w->size());
        w->render(&canvas);
        QCOMPARE(w->allChannelPanel()->height(), int((w->height() - w->bottomBarHeight()) * 0.4));
        QCOMPARE(w->allChannelPanel()->width(), w->width() - 6);
    }

    // Every band table's flatness reaches the bypass caption, which says flat when all fourteen
    // outputs are (not when exactly the first eight are).
    void flatEqReachesTheBypassCaption_data() { addModels(); }
    void flatEqReachesTheBypassCaption()
    {
        QFETCH(uint, bit);
        open(bit);
        w->onEqReset(2);
        const int all = (1 << 14) - 1;
        QCOMPARE(w->flatEqMask(), all);
        QSignalSpy caption(w, &ModelWindow::eqAllGainIsZero);
        for (int c = 8; c < 14; ++c)
            emit static_cast<CCEqPanel*>(w->eqPanels()[c])->eqAllGainIsZero(false);
        QCOMPARE(w->flatEqMask(), 0xFF);
        QCOMPARE(caption.count(), 6);
        QCOMPARE(caption.last().at(0).toBool(), false);
        for (int c = 8; c < 14; ++c)
            emit static_cast<CCEqPanel*>(w->eqPanels()[c])->eqAllGainIsZero(true);
        QCOMPARE(w->flatEqMask(), all);
        QCOMPARE(caption.last().at(0).toBool(), true);
        w->onEqReset(2);
        take();
    }

    // In every strip of the opened window the word for no source shows whole, in a legible size, in
    // every language; in Chinese it keeps the strip's font.
    void noSourceWordFits_data()
    {
        QTest::addColumn<uint>("bit");
        QTest::addColumn<QString>("lang");
        for (uint bit : {uint(ModelSmew), uint(ModelSmewV2)}) {
            for (const char* lang : {"cn", "en", "de", "fr", "it", "sp", "kr"})
                QTest::addRow("%s %s", bit == ModelSmew ? "Smew" : "SmewV2", lang) << bit << QString::fromLatin1(lang);
        }
    }
    void noSourceWordFits()
    {
        QFETCH(uint, bit);
        QFETCH(QString, lang);
        // The program's font at a desktop's usual 9 points (12 pixels), set before its window is
        // made, as the program does.
        windows[bit == ModelSmew ? 0 : 1].reset();
        const QFont before = QApplication::font();
        QFont font(QStringLiteral("Microsoft YaHei"));
        font.setPixelSize(12);
        QApplication::setFont(font);
        QTranslator translator;
        QVERIFY(translator.load(QStringLiteral(":/language/veltro_%1.qm").arg(lang)));
        QCoreApplication::installTranslator(&translator);
        const auto restore = qScopeGuard([&] {
            QCoreApplication::removeTranslator(&translator);
            windows[bit == ModelSmew ? 0 : 1].reset();
            w = nullptr;
            QApplication::setFont(before);
        });
        open(bit);
        for (int ch = 0; ch < 14; ++ch)
            LivePresetImage.out[ch].mixer_switch = ch == 2 ? 0x1 : 0;
        w->onInitUsbReady();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QApplication::processEvents();
        const QString none = QCoreApplication::translate("ModelChnStrip", "无");
        for (int ch = 0; ch < 14; ++ch) {
            ModelChnStrip* s = w->allChannelPanel()->strip(ch);
            for (int i = 0; i < s->profile().captions.size(); ++i) {
                QLabel* value = s->sourceLabel(i);
                if (ch == 2 && i == 0) {
                    QCOMPARE(value->text(), QStringLiteral("1"));
                    continue;
                }
                // Whole, or (where even a smaller font leaves it too wide) elided with the whole word
                // in the tool tip.
                const QString shown = value->text();
                QVERIFY2(
                    shown == none || (shown.endsWith(QChar(0x2026)) && value->toolTip() == none), qPrintable(shown));
                const int need = value->fontMetrics().horizontalAdvance(shown);
                QVERIFY2(need <= value->contentsRect().width(),
                    qPrintable(QStringLiteral("CH%1 label %2: %3 px for %4 px")
                                   .arg(ch + 1)
                                   .arg(i)
                                   .arg(need)
                                   .arg(value->contentsRect().width())));
                QVERIFY(QFontInfo(value->font()).pixelSize() >= 10);
                // Chinese and English show it whole.
                if (lang == QLatin1String("cn") || lang == QLatin1String("en"))
                    QCOMPARE(shown, none);
                if (lang == QLatin1String("cn"))
                    QCOMPARE(QFontInfo(value->font()).pixelSize(), 12);
            }
        }
    }

    // The fourteen delay groups colour the unit button; the first group holding the channel wins.
    void delayGroupColours_data()
    {
        QTest::addColumn<int>("group");
        QTest::addColumn<QString>("colour");
        QTest::newRow("group 1") << 1 << "#cfc401";
        QTest::newRow("group 10") << 10 << "#ffb762";
        QTest::newRow("group 11") << 11 << "#ff6ca0";
        QTest::newRow("group 14") << 14 << "#5cf9ff";
        QTest::newRow("group 15 is not the model's") << 15 << "#999999";
    }
    void delayGroupColours()
    {
        QFETCH(int, group);
        QFETCH(QString, colour);
        LivePresetImage = PresetImage {};
        Smewv2Chn strip;
        strip.setChannel(13);
        int groups[17] = {};
        groups[group] = 1 << 13;
        strip.setGroups(groups);
        QCOMPARE(strip.unitBtn()->textColor().name(), colour);
    }

    // The coaxial pair of the second revision: its own caption on the Bluetooth row.
    void coaxialSourcesShown()
    {
        LivePresetImage = PresetImage {};
        Smewv2Chn strip;
        strip.setChannel(0);
        QCOMPARE(smewv2Profile().captions.size(), 5);
        strip.setSrc((1u << 13) | (1u << 20) | (1u << 21));
        QCOMPARE(strip.sourceLabel(0)->toolTip(), QStringLiteral("14"));
        QCOMPARE(strip.sourceLabel(4)->toolTip(), QStringLiteral("左 /右"));
        QCOMPARE(strip.sourceLabel(3)->text(), QStringLiteral("无"));
        strip.setSrc(1u << 20);
        QCOMPARE(strip.sourceLabel(4)->toolTip(), QStringLiteral("左"));
        QCOMPARE(smewv2Profile().captions[3].row, smewv2Profile().captions[4].row);
    }

    // Both revisions open the first revision's sub-woofer popup; each has its own input mixer.
    void popups_data() { addModels(); }
    void popups()
    {
        QFETCH(uint, bit);
        const bool v2 = bit == ModelSmewV2;
        LivePresetImage = PresetImage {};
        const ModelPopupFactories* bass = ModelPopups::subSetupFactories(bit);
        QVERIFY(bass && bass->createSubSetup);
        std::unique_ptr<QDialog> b(bass->createSubSetup(0x3));
        auto* sub = qobject_cast<SmewBassSetting*>(b.get());
        QVERIFY(sub);
        QCOMPARE(sub->channelButtons().size(), 14);
        QCOMPARE(b->size(), QSize(453, 288));

        const ModelPopupFactories* mix = ModelPopups::inputVolFactories(bit);
        QVERIFY(mix && mix->createInputVol);
        LivePresetImage.out[3].mixer_switch = v2 ? (1u << 20) | 1u : (1u << 12) | 1u;
        std::unique_ptr<QDialog> m(mix->createInputVol(v2 ? 4 : 2, {}));
        auto* vol = qobject_cast<ModelInputVol*>(m.get());
        QVERIFY(vol);
        QCOMPARE(bool(qobject_cast<Smewv2InputVol*>(vol)), v2);
        QCOMPARE(m->size(), v2 ? QSize(1460, 950) : QSize(1460, 710));
        const int rows = v2 ? 22 : 16;
        QVERIFY(vol->cell(13, rows - 1));
        QVERIFY(!vol->cell(13, rows));
        QVERIFY(!vol->cell(14, 0));
        const int first = v2 ? 20 : 12;
        for (int j = 0; j < rows; ++j)
            QCOMPARE(vol->isRowActive(j), j == first || j == first + 1);
        QVERIFY(vol->cell(3, first)->isEditable());
        QVERIFY(!vol->cell(3, first + 1)->isEditable());
        QVERIFY(!vol->cell(3, 0)->isEditable());
    }
};

QTEST_MAIN(TestSmewWindow)
#include "tst_smewwindow.moc"

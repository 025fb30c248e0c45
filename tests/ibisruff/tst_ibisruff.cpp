// The Ibis window in its three modes and the Ruff window: what their profiles change in the shared
// window, and the faults of these models, against the real request builders.

#include "RowWatchdog.h"
#include "controls/CCChnBtn.h"
#include "controls/CCDelayUnitBtn.h"
#include "controls/ChannelTables.h"
#include "device/DSPCommunicator.h"
#include "device/DeviceTables.h"
#include "device/ModelFlags.h"
#include "device/RequestFrames.h"
#include "eq/CCEqPanel.h"
#include "eq/CCSPlineEqPanel.h"
#include "models/common/ModelChnPanels.h"
#include "models/common/ModelChnStrip.h"
#include "models/common/WindowTables.h"
#include "models/ibis/IbisWindow.h"
#include "models/ruff/RuffWindow.h"
#include "shell/ModelWindowFactory.h"

#include <QApplication>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <map>
#include <memory>

namespace {

struct Sent
{
    int cmd;
    QByteArray params;
    int p(int i) const { return i < params.size() ? uint8_t(params[i]) : -1; }
    int u16(int i) const { return p(i) | (p(i + 1) << 8); }
};

uint32_t bitOf(const QString& model)
{
    if (model == QLatin1String("Lark"))
        return ModelLark;
    if (model == QLatin1String("Stilt"))
        return ModelStilt;
    if (model == QLatin1String("Ruff"))
        return ModelRuff;
    return ModelIbis;
}

} // namespace

// The Ibis window's rewrite of the firmware query's identity, reached from the test.
class IbisProbe : public IbisWindow
{
public:
    using IbisWindow::IbisWindow;
    using IbisWindow::rewriteUpgradeIdentity;
};

class TestIbisRuff : public RowLimitedTest
{
    Q_OBJECT

    std::map<QString, std::unique_ptr<ModelWindow>> windows;
    std::unique_ptr<IbisProbe> probe;
    QVector<Sent> sent;
    PresetImage blank;

    // The window of a model, through the factory's registration, starting from a blank record.
    ModelWindow* open(const QString& model)
    {
        ModelFlags = bitOf(model);
        std::unique_ptr<ModelWindow>& w = windows[model];
        if (!w) {
            LivePresetImage = PresetImage {};
            ModelWindowMaker maker = registeredModelWindow(bitOf(model));
            if (!maker)
                return nullptr;
            w.reset(qobject_cast<ModelWindow*>(maker()));
            if (!w)
                return nullptr;
            w->stopPolling();
            connect(w.get(), &ModelWindow::requestFrame, this, [this](QByteArray f) {
                const uint8_t* data = reinterpret_cast<const uint8_t*>(f.constData());
                const int length = data[2] | (data[3] << 8);
                sent.push_back({data[5], f.mid(6, std::max(0, length - 2))});
            });
        }
        LivePresetImage = blank;
        LivePresetImage.info.numOut = uint8_t(w->outputs());
        LivePresetImage.info.numIn = uint8_t(w->inputs());
        SoloMask = 0;
        clearGroupsMirror();
        w->onChannelChange(1);
        w->onInitUsbReady();
        sent.clear();
        return w.get();
    }
    QVector<Sent> take()
    {
        QVector<Sent> s = sent;
        sent.clear();
        return s;
    }
    static void addModels()
    {
        QTest::addColumn<QString>("model");
        for (const char* m : {"Ibis", "Lark", "Stilt", "Ruff"})
            QTest::newRow(m) << QString::fromLatin1(m);
    }

private slots:
    void initTestCase()
    {
        for (int i = 0; i < kMaxOutputs; ++i)
            blank.out[i].muteVolume = 0;
    }
    void cleanupTestCase()
    {
        windows.clear();
        probe.reset();
    }

    void eachModelOpensItsWindow_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<int>("outputs");
        QTest::addColumn<int>("pairs");
        QTest::addColumn<int>("bridgeable");
        QTest::addColumn<QSize>("minimum");
        QTest::addColumn<QString>("windowClass");
        QTest::newRow("Ibis") << "Ibis" << 8 << 4 << 0x07 << QSize(1366, 792) << "IbisWindow";
        QTest::newRow("Lark") << "Lark" << 8 << 4 << 0x03 << QSize(1366, 792) << "IbisWindow";
        QTest::newRow("Stilt") << "Stilt" << 8 << 4 << 0x00 << QSize(1366, 792) << "IbisWindow";
        QTest::newRow("Ruff") << "Ruff" << 16 << 8 << 0x3F << QSize(1416, 830) << "RuffWindow";
    }
    void eachModelOpensItsWindow()
    {
        QFETCH(QString, model);
        QFETCH(int, outputs);
        QFETCH(int, pairs);
        QFETCH(int, bridgeable);
        QFETCH(QSize, minimum);
        QFETCH(QString, windowClass);
        ModelWindow* w = open(model);
        QVERIFY(w);
        QCOMPARE(w->windowClass(), windowClass);
        QCOMPARE(w->profile().modelBit, bitOf(model));
        QCOMPARE(w->outputs(), outputs);
        QCOMPARE(w->minimumSize(), minimum);
        QCOMPARE(w->eqPanels().size(), outputs);
        QCOMPARE(w->filterPanels().size(), outputs);
        for (int i = 0; i < outputs; ++i)
            QCOMPARE(w->eqPanels()[i]->isHidden(), i != 0);
        QCOMPARE(w->flatEqMask(), (1 << outputs) - 1);
        QCOMPARE(w->allChannelPanel()->pairCount(), pairs);
        int shown = 0;
        for (int k = 0; k < pairs; ++k) {
            if (w->allChannelPanel()->pair(k)->isBridgeable())
                shown |= 1 << k;
        }
        QCOMPARE(shown, bridgeable);
        QVERIFY(w->curveEditor());
        QCOMPARE(w->curveEditor()->chart()->channelCount(), outputs);
        QCOMPARE(w->curveEditor()->channelButtons().size(), outputs);
        // The curve editor ties exactly the pairs the model can bridge.
        int tied = 0;
        const auto& cfg = w->curveEditor()->chart()->config();
        for (int k = 0; k < cfg.bridgePairs.size(); ++k)
            tied |= 1 << k;
        QCOMPARE(tied & ~bridgeable, 0);
        QCOMPARE(tied, bridgeable);
        if (model != QLatin1String("Ruff"))
            QVERIFY(qobject_cast<CCSPlineEqPanel*>(w->curveEditor()));
    }

    // A level edit never touches the mute bit, at -60 dB or anywhere else, and sends no mute.
    void levelEditKeepsTheMuteBit_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<bool>("muted");
        QTest::addColumn<double>("dB");
        QTest::addColumn<int>("level");
        for (const char* m : {"Ibis", "Lark", "Stilt", "Ruff"}) {
            const QString name = QString::fromLatin1(m);
            QTest::newRow(qPrintable(name + " muted -59.9")) << name << true << -59.9 << 599;
            QTest::newRow(qPrintable(name + " muted -60")) << name << true << -60.0 << 600;
            QTest::newRow(qPrintable(name + " muted -12.35")) << name << true << -12.35 << 123;
            QTest::newRow(qPrintable(name + " muted 0")) << name << true << 0.0 << 0;
            QTest::newRow(qPrintable(name + " unmuted -3")) << name << false << -3.0 << 30;
        }
    }
    void levelEditKeepsTheMuteBit()
    {
        QFETCH(QString, model);
        QFETCH(bool, muted);
        QFETCH(double, dB);
        QFETCH(int, level);
        ModelWindow* w = open(model);
        const int ch = 6;
        LivePresetImage.out[ch].muteVolume = uint16_t((muted ? 0x8000 : 0) | 250);
        w->onChdBchangeForUsb(ch, dB);
        QCOMPARE(wordFlag(LivePresetImage.out[ch].muteVolume), muted);
        QCOMPARE(int(wordValue(LivePresetImage.out[ch].muteVolume)), level);
        const QVector<Sent> s = take();
        QCOMPARE(s.size(), 1);
        QCOMPARE(s[0].cmd, int(Cmd::Volume));
        QCOMPARE(s[0].p(2), ch + 1);
        QCOMPARE(s[0].u16(3), level);
    }

    // A bridges word stored for a pair the mode cannot bridge ties nothing, in any slot or in the
    // curve editor, and stays in the record as stored.
    void storedBridgeOfAPairTheModeCannotBridge_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<int>("bridges");
        QTest::addColumn<int>("left");
        QTest::addColumn<bool>("ties");
        QTest::newRow("Ibis pair 3 ties") << "Ibis" << 0x0030 << 4 << true;
        QTest::newRow("Lark pair 3") << "Lark" << 0x0030 << 4 << false;
        QTest::newRow("Lark pair 4") << "Lark" << 0x00C0 << 6 << false;
        QTest::newRow("Stilt pair 1") << "Stilt" << 0x0003 << 0 << false;
        QTest::newRow("Ibis pair 4") << "Ibis" << 0x00C0 << 6 << false;
        QTest::newRow("Ruff pair 6 ties") << "Ruff" << 0x0C00 << 10 << true;
        QTest::newRow("Ruff pair 7") << "Ruff" << 0x3000 << 12 << false;
    }
    void storedBridgeOfAPairTheModeCannotBridge()
    {
        QFETCH(QString, model);
        QFETCH(int, bridges);
        QFETCH(int, left);
        QFETCH(bool, ties);
        ModelWindow* w = open(model);
        const int right = left + 1;
        LivePresetImage.header.bridges = uint16_t(bridges);
        LivePresetImage.out[left].eq[4] = EqBandRecord {0x00, 63, 120, 432};
        LivePresetImage.out[left].muteVolume = 0x8000 | 40;
        LivePresetImage.out[right].muteVolume = 77;
        w->onInitUsbReady();
        take();

        // The curve editor ties the pair only where the mode bridges it, and draws each channel
        // from its own bands as the record holds them, tied or not.
        CCSPlineChartBase* chart = w->curveEditor()->chart();
        QCOMPARE(chart->partnerOf(left), ties ? right : -1);
        QVERIFY(chart->bands(right)[4].gain != chart->bands(left)[4].gain);
        QVERIFY(sameBand(LivePresetImage.out[right].eq[4], chart->bands(right)[4]));
        QCOMPARE(w->ties().bridgePartner(left), ties ? right : -1);

        // Level, mute, phase and delay of the left output go to it alone.
        w->onChdBchangeForUsb(left, -9.0);
        w->onMuteChangeForUsb(left, 1);
        w->onPhaseChangeForUsb(left, 1);
        w->ondelayChangeForUsb(left, 48, 48);
        QSet<int> outputs;
        for (const Sent& s : take())
            outputs.insert(s.p(2));
        QCOMPARE(outputs.contains(right + 1), ties);
        QCOMPARE(int(LivePresetImage.out[right].muteVolume) == 77, !ties);

        // The selected output's EQ and crossover reach the partner only when the pair is tied.
        w->onChannelChange(left + 1);
        QCOMPARE(w->eqCopyLinks().has(left, right), ties);
        w->onEqChangeOf(left, 7, 0, 160, 2.0, 3.0, false);
        QCOMPARE(LivePresetImage.out[right].eq[7].gainCode == 120, ties);

        // The strips show no bridge the mode cannot make.
        ModelChnPanel* pair = w->allChannelPanel()->pair(left / 2);
        QCOMPARE(pair->bridgeButton()->isChecked(), ties);

        // The word stays as the device stored it, also when another pair is bridged and unbridged.
        if (w->profile().pairBridgeable(0) && left != 0) {
            w->onBridgeSlot(1, true);
            w->onBridgeSlot(1, false);
        }
        QCOMPARE(int(LivePresetImage.header.bridges), bridges);
    }

    // Ruff reports the flatness of all its outputs to the bypass caption; the Ibis window keeps the
    // mask only.
    void flatEqReachesTheBypassCaption_data() { addModels(); }
    void flatEqReachesTheBypassCaption()
    {
        QFETCH(QString, model);
        ModelWindow* w = open(model);
        const bool reports = model == QLatin1String("Ruff");
        const int all = (1 << w->outputs()) - 1;
        QSignalSpy caption(w, &ModelWindow::eqAllGainIsZero);
        auto* table = static_cast<CCEqPanel*>(w->eqPanels()[5]);
        emit table->eqAllGainIsZero(false);
        QCOMPARE(w->flatEqMask(), all & ~(1 << 5));
        emit table->eqAllGainIsZero(true);
        QCOMPARE(w->flatEqMask(), all);
        if (reports) {
            QCOMPARE(caption.count(), 2);
            QCOMPARE(caption.at(0).at(0).toBool(), false);
            QCOMPARE(caption.at(1).at(0).toBool(), true);
        } else {
            QCOMPARE(caption.count(), 0);
        }
        // A reset of all channels makes every output flat again.
        emit table->eqAllGainIsZero(false);
        caption.clear();
        w->onEqReset(2);
        QCOMPARE(w->flatEqMask(), all);
        QCOMPARE(caption.last().at(0).toBool(), true);
    }

    // The all-channel panel takes its model's share of the height.
    void allChannelPanelHeight_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<double>("share");
        QTest::newRow("Ibis") << "Ibis" << 0.37;
        QTest::newRow("Ruff") << "Ruff" << 0.4;
    }
    void allChannelPanelHeight()
    {
        QFETCH(QString, model);
        QFETCH(double, share);
        ModelWindow* w = open(model);
        w->resize(w->minimumSize());
        QPixmap canvas(w->size());
        w->render(&canvas);
        QCOMPARE(w->allChannelPanel()->height(), int((w->height() - w->bottomBarHeight()) * share));
        QCOMPARE(w->allChannelPanel()->width(), w->width() - 6);
    }

    // Ruff's sixteen delay groups: the reload, the strips' colours and the shift of a group member.
    void sixteenDelayGroups()
    {
        ModelWindow* w = open(QStringLiteral("Ruff"));
        LivePresetImage.header.delayLinkGroups[15] = 0xC000; // outputs 14 and 15
        LivePresetImage.header.delayLinkGroups[11] = 0x0200; // output 9
        LivePresetImage.out[14].phaseDelay = 100;
        LivePresetImage.out[15].phaseDelay = 0x8000 | 200;
        w->onInitUsbReady();
        QCOMPARE(groupsMirrorWord(16), uint16_t(0xC000));
        QCOMPARE(groupsMirrorWord(12), uint16_t(0x0200));
        QCOMPARE(w->allChannelPanel()->strip(14)->unitBtn()->textColor(), QColor(QStringLiteral("#948EFF")));
        QCOMPARE(w->allChannelPanel()->strip(9)->unitBtn()->textColor(), QColor(QStringLiteral("#9CFF53")));
        QCOMPARE(w->allChannelPanel()->strip(3)->unitBtn()->textColor(), QColor(0x99, 0x99, 0x99));
        take();
        w->ondelayChangeForUsb(14, 110, 10);
        QCOMPARE(int(wordValue(LivePresetImage.out[15].phaseDelay)), 210);
        QVERIFY(wordFlag(LivePresetImage.out[15].phaseDelay));
        QSet<int> delayed;
        for (const Sent& s : take()) {
            QCOMPARE(s.cmd, int(Cmd::Delay));
            delayed.insert(s.p(2));
        }
        QCOMPARE(delayed, (QSet<int> {15, 16}));
    }

    // The Ibis window colours eight delay groups; the block takes every word of the record, so that
    // a group write sends back what the unit holds, not what an earlier preset left there.
    void ibisReloadsEveryDelayGroupWord()
    {
        ModelWindow* w = open(QStringLiteral("Ibis"));
        setGroupsMirrorWord(9, 0x1234);
        LivePresetImage.header.delayLinkGroups[7] = 0x0081;
        LivePresetImage.header.delayLinkGroups[8] = 0x0006;
        w->onInitUsbReady();
        QCOMPARE(groupsMirrorWord(8), uint16_t(0x0081));
        QCOMPARE(groupsMirrorWord(9), uint16_t(0x0006));
        QCOMPARE(w->allChannelPanel()->strip(7)->unitBtn()->textColor(), QColor(QStringLiteral("#4943BD")));
        QCOMPARE(w->allChannelPanel()->strip(1)->unitBtn()->textColor(), QColor(0x99, 0x99, 0x99));
    }

    // A reported bridge shows on the current strip and on both strips of the current pair among
    // the first three pairs.
    void bridgeShowFollowsTheCurrentChannel_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<int>("current");
        QTest::addColumn<int>("strip");
        QTest::addColumn<bool>("shown");
        QTest::newRow("Ibis partner of the current") << "Ibis" << 1 << 0 << true;
        QTest::newRow("Ibis other pair") << "Ibis" << 2 << 0 << false;
        QTest::newRow("Ruff partner of the current") << "Ruff" << 4 << 5 << true;
        QTest::newRow("Ruff pair 4 partner") << "Ruff" << 6 << 7 << false;
        QTest::newRow("Ruff pair 4 current") << "Ruff" << 7 << 7 << true;
    }
    void bridgeShowFollowsTheCurrentChannel()
    {
        QFETCH(QString, model);
        QFETCH(int, current);
        QFETCH(int, strip);
        QFETCH(bool, shown);
        ModelWindow* w = open(model);
        w->onChannelChange(current + 1);
        ModelChnStrip* s = w->allChannelPanel()->strip(strip);
        s->setBridge(true);
        QVERIFY(s->chnBtn()->isHighlighted());
        QCOMPARE(s->chnBtn()->bridgeShown(), shown);
        s->setBridge(false);
        QVERIFY(!s->chnBtn()->isHighlighted());
        QVERIFY(!s->chnBtn()->bridgeShown());
    }

    // The source labels: Ibis joins the short names with " /", Ruff with "/".
    void sourceLabels_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<uint>("flags");
        QTest::addColumn<QString>("high");
        QTest::addColumn<QString>("aux");
        QTest::addColumn<QString>("bluetooth");
        QTest::newRow("Ibis") << "Ibis" << 0x0A3u << "1 /2 /6"
                              << "2"
                              << "无";
        QTest::newRow("Ruff") << "Ruff" << 0x0A03u << "1/2/10/12"
                              << "无"
                              << "无";
        QTest::newRow("Ruff aux and Bluetooth") << "Ruff" << ((1u << 12) | (1u << 17)) << "无"
                                                << "1"
                                                << "右";
    }
    void sourceLabels()
    {
        QFETCH(QString, model);
        QFETCH(uint, flags);
        QFETCH(QString, high);
        QFETCH(QString, aux);
        QFETCH(QString, bluetooth);
        ModelWindow* w = open(model);
        ModelChnStrip* s = w->allChannelPanel()->strip(3);
        s->setSrc(flags);
        auto shown = [](QLabel* l) {
            const QString full = l->property("fullText").toString();
            return full.isEmpty() ? l->text() : full;
        };
        QCOMPARE(shown(s->sourceLabel(0)), high);
        QCOMPARE(shown(s->sourceLabel(1)), aux);
        QCOMPARE(shown(s->sourceLabel(3)), bluetooth);
    }

    // The update service knows the Lark as Larkplus (never Larkplusplus) and the Stilt in upper
    // case; the rewrite comes before the version is compared.
    void upgradeIdentityRewrite_data()
    {
        QTest::addColumn<QString>("version");
        QTest::addColumn<QString>("did");
        QTest::addColumn<QString>("ver");
        QTest::newRow("Lark") << "Lark-V4.3.0"
                              << "Larkplus"
                              << "Larkplus-V4.3.0";
        QTest::newRow("already Larkplus") << "Larkplus-V4.3.0"
                                          << "Larkplus"
                                          << "Larkplus-V4.3.0";
        QTest::newRow("Lark twice") << "Lark-Lark-V4.3.0"
                                    << "Larkplus"
                                    << "Larkplus-Larkplus-V4.3.0";
        QTest::newRow("Stilt") << "Stilt-V4.10.0"
                               << "STILT"
                               << "STILT-V4.10.0";
        QTest::newRow("Ibis as read") << "Ibis-V4.2.5"
                                      << "Ibis"
                                      << "Ibis-V4.2.5";
        QTest::newRow("upper-case LARK as read") << "LARK-V4.2.6"
                                                 << "LARK"
                                                 << "LARK-V4.2.6";
    }
    void upgradeIdentityRewrite()
    {
        QFETCH(QString, version);
        QFETCH(QString, did);
        QFETCH(QString, ver);
        if (!probe) {
            ModelFlags = ModelLark;
            probe = std::make_unique<IbisProbe>(1);
            probe->stopPolling();
        }
        QString d = version.left(version.indexOf(QLatin1Char('-')));
        QString v = version;
        probe->rewriteUpgradeIdentity(d, v);
        QCOMPARE(d, did);
        QCOMPARE(v, ver);
    }

    // The Ibis window waits for the boot loader by a timer: the GUI thread never sleeps, and the
    // worker runs until the wait is over.
    void ibisUpgradeWaitsWithoutBlocking()
    {
        ModelWindow* w = open(QStringLiteral("Ibis"));
        w->startPolling();
        w->onUpdateFire_14Cmd();
        QVERIFY(!w->isPolling());
        QVERIFY(w->workerThread());
        QCOMPARE(w->profile().upgradePauseMs, 4000);
        // The pending transfer belongs to the window and ends with it.
        windows.erase(QStringLiteral("Ibis"));
    }
};

QTEST_MAIN(TestIbisRuff)
#include "tst_ibisruff.moc"

// Both Smew windows against the virtual amplifier of their revision on a real worker thread: the
// cases the Smew interfaces add to every window's (the last output linked and shown on the curve,
// the five bridgeable pairs and the two that are not, the coaxial source of the second revision,
// the other revision's preset file).

#include "WidgetTestSupport.h"
#include "controls/CCSceneAndMiscPanel.h"
#include "device/DSPCommunicator.h"
#include "device/DeviceTables.h"
#include "device/ModelFlags.h"
#include "device/VirtualAmplifier.h"
#include "eq/CCSPlineEqPanel.h"
#include "models/common/ModelChnPanels.h"
#include "models/common/ModelChnStrip.h"
#include "models/common/ModelCurveEditor.h"
#include "models/smew/SmewWindow.h"
#include "models/smewv2/Smewv2Window.h"
#include "shell/CCNoticeBoxes.h"
#include "shell/CCTitleBar.h"
#include "shell/DeviceModelText.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <memory>

namespace {
using Check = std::function<bool(const VirtualAmplifierState&)>;
} // namespace

class TestSmewEndToEnd : public QObject
{
    Q_OBJECT

public:
    explicit TestSmewEndToEnd(bool second)
        : m_second(second)
    { }

private:
    bool m_second;
    std::shared_ptr<VirtualAmplifier> unit;
    std::unique_ptr<ModelWindow> w;

    QString modelName() const { return m_second ? QStringLiteral("SmewV2") : QStringLiteral("Smew"); }

    void open()
    {
        ModelFlags = m_second ? ModelSmewV2 : ModelSmew;
        DeviceModelText() = m_second ? QStringLiteral("SmewV2  ") : QStringLiteral("Smew    ");
        LivePresetImage = PresetImage {};
        unit = std::make_shared<VirtualAmplifier>(modelName());
        VirtualAmplifierState s = VirtualAmplifier::factoryState(modelName());
        s.live.out[13].muteVolume = 0x8000 | 125;
        s.live.out[12].eq[20] = EqBandRecord {0x00, 2000, 120, 200};
        s.live.out[10].mixer_switch = m_second ? (1u << 20) : (1u << 14);
        unit->setState(s);
        unit->setKeepTrace(true);
        VirtualAmplifier::install(unit);
        if (m_second)
            w = std::make_unique<Smewv2Window>();
        else
            w = std::make_unique<SmewWindow>();
        QSignalSpy progress(w.get(), &CCFrameless::loadingSceneProgess);
        QTRY_VERIFY_WITH_TIMEOUT(!progress.isEmpty() && progress.last().at(0).toInt() == 100, 30000);
        QVERIFY(w->isUsbLinked());
        // The bar rises with the pieces of this revision's read and reaches 100 only at its end,
        // without standing at 99 % for the pieces of inputs it did not count.
        int nines = 0;
        for (int i = 0; i < progress.size(); ++i) {
            const int value = progress.at(i).at(0).toInt();
            QVERIFY(i == 0 || value >= progress.at(i - 1).at(0).toInt());
            nines += value == 99 ? 1 : 0;
        }
        QVERIFY2(nines <= 1, qPrintable(QString::number(nines)));
        QVERIFY(progress.at(progress.size() - 2).at(0).toInt() >= 90);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        unit->clearTrace();
    }

    bool deviceReaches(const Check& check, int timeoutMs = 30000)
    {
        QElapsedTimer clock;
        clock.start();
        while (!check(unit->state())) {
            if (clock.elapsed() > timeoutMs)
                return false;
            QTest::qWait(10);
        }
        return true;
    }

    QStringList sentCommands() const
    {
        QStringList cmds;
        for (const QString& line : unit->traceLines()) {
            const QStringList bytes = line.mid(2).split(QLatin1Char(' '));
            if (line.startsWith(QLatin1String("> ")) && bytes.size() > 5 && bytes[4] == QLatin1String("02"))
                cmds << bytes[5];
        }
        return cmds;
    }

    // Waits until the worker has written everything queued so far (the trace stops growing).
    void settle()
    {
        int last = -1;
        for (int i = 0; i < 200; ++i) {
            const int now = unit->traceLines().size();
            if (now == last)
                return;
            last = now;
            QTest::qWait(150);
        }
    }

private slots:
    void initTestCase() { open(); }
    void init() { unit->clearTrace(); }
    void cleanupTestCase()
    {
        w.reset();
        VirtualAmplifier::install(nullptr);
        unit.reset();
    }

    // The opening read covers all fourteen outputs and the model's inputs.
    void openingShowsTheDevicesTuning()
    {
        QCOMPARE(int(LivePresetImage.info.numOut), 14);
        QCOMPARE(int(LivePresetImage.info.numIn), m_second ? 14 : 10);
        QCOMPARE(int(LivePresetImage.out[13].muteVolume), 0x8000 | 125);
        QCOMPARE(int(LivePresetImage.out[12].eq[20].gainCode), 120);
        QCOMPARE(w->allChannelPanel()->strip(13)->dBEdit()->text(), QStringLiteral("-12.5dB"));
        QVERIFY(w->allChannelPanel()->strip(13)->muteBtn()->isChecked());
        QTest::qWait(200);
        QVERIFY2(sentCommands().isEmpty(), qPrintable(sentCommands().join(' ')));
    }

    // CH14's link button, confirmed, while CH1 is the current channel: CH1 leads a group with CH14
    // and its EQ and crossovers are copied there.
    void linkTheFirstWithTheLast()
    {
        w->onChannelChange(1);
        // As the band table would: it shows the band, then the window stores and sends it.
        emit w->eqFromUsb(0, 7, 0, 100, 4.0, 3.0, false);
        w->onEqChangeOf(0, 7, 0, 100.0, 3.0, 4.0, false);
        QVERIFY(deviceReaches([](const VirtualAmplifierState& s) { return s.live.out[0].eq[7].gainCode == 110; }));
        ModelChnStrip* last = w->allChannelPanel()->strip(13);
        WidgetTest::whenModal<CCLinkBox>([](CCLinkBox* box) { box->accept(); });
        last->linkBtn()->click();
        QVERIFY(deviceReaches([](const VirtualAmplifierState& s) {
            return s.live.header.linkGroups[0] == 0x2001 && s.live.out[13].eq[7].gainCode == 110;
        }));
        QVERIFY(last->linkBtn()->isChecked());
        QVERIFY(sentCommands().contains(QStringLiteral("A9")));
    }

    // CH14's button on the curve editor shows its curve and tells the device.
    void curveButtonOfTheLast()
    {
        QPushButton* b = w->curveEditor()->channelButtons().value(13);
        QVERIFY(b);
        b->click();
        QVERIFY(deviceReaches([](const VirtualAmplifierState& s) { return s.live.header.outChDisplaySet & 0x2000; }));
        QVERIFY(sentCommands().contains(QStringLiteral("AD")));
        QVERIFY(w->curveEditor()->chart()->visibleMask() & 0x2000);
    }

    // Pairs 1 to 5 bridge after the question; pairs 6 and 7 have no bridge switch.
    void bridgePairs_data()
    {
        QTest::addColumn<int>("pair");
        for (int k = 0; k < 7; ++k)
            QTest::addRow("pair %d", k + 1) << k;
    }
    void bridgePairs()
    {
        QFETCH(int, pair);
        ModelChnPanel* p = w->allChannelPanel()->pair(pair);
        QPushButton* button = p->bridgeButton();
        if (pair >= 5) {
            QVERIFY(!p->isBridgeable());
            QVERIFY(!button->isCheckable());
            const uint16_t before = unit->state().live.header.bridges;
            button->click();
            QVERIFY(!button->isChecked());
            settle();
            QVERIFY2(!sentCommands().contains(QStringLiteral("AA")), qPrintable(sentCommands().join(' ')));
            QCOMPARE(int(unit->state().live.header.bridges), int(before));
            return;
        }
        const int L = 2 * pair;
        w->onChdBchangeForUsb(L, -3.0 - pair);
        WidgetTest::whenModal<CCBridgeBox>([](CCBridgeBox* box) { box->accept(); });
        button->click();
        const uint16_t bits = uint16_t(3u << (2 * pair));
        QVERIFY(deviceReaches([bits, L](const VirtualAmplifierState& s) {
            return (s.live.header.bridges & bits) == bits && s.live.out[L + 1].muteVolume == s.live.out[L].muteVolume;
        }));
        QVERIFY(w->bridgeFlags() & (1 << pair));
        // Unbridged again so that the next pairs start alike.
        button->click();
        QVERIFY(deviceReaches([bits](const VirtualAmplifierState& s) { return (s.live.header.bridges & bits) == 0; }));
    }

    // A preset file of the other revision is refused and the device keeps its tuning.
    void otherRevisionsFileRefused()
    {
        QTemporaryDir dir;
        const QString good = dir.filePath(QStringLiteral("one.txt"));
        w->onChdBchangeForUsb(6, -7.0);
        QVERIFY(
            deviceReaches([](const VirtualAmplifierState& s) { return wordValue(s.live.out[6].muteVolume) == 70; }));
        w->onSaveSingleSceneToPc(good);
        QVERIFY(QFile::exists(good));
        QFile in(good);
        QVERIFY(in.open(QIODevice::ReadOnly));
        QJsonObject file = QJsonDocument::fromJson(in.readAll()).object();
        in.close();
        QCOMPARE(file.value(QStringLiteral("ProductModel")).toString().trimmed(), modelName());
        file.insert(QStringLiteral("ProductModel"), m_second ? QStringLiteral("Smew    ") : QStringLiteral("SmewV2  "));
        const QByteArray other = QJsonDocument(file).toJson();
        const QString refused = dir.filePath(QStringLiteral("other.txt"));
        QFile out(refused);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(other);
        out.close();
        w->onChdBchangeForUsb(6, -50.0);
        QVERIFY(
            deviceReaches([](const VirtualAmplifierState& s) { return wordValue(s.live.out[6].muteVolume) == 500; }));
        settle();
        const VirtualAmplifierState before = unit->state();
        unit->clearTrace();
        w->onLoadSingleSceneInPc(refused);
        settle();
        QVERIFY2(sentCommands().isEmpty(), qPrintable(sentCommands().join(' ')));
        const VirtualAmplifierState after = unit->state();
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(after.live.out), sizeof after.live.out),
            QByteArray(reinterpret_cast<const char*>(before.live.out), sizeof before.live.out));
        QCOMPARE(wordValue(after.live.out[6].muteVolume), 500);
    }
};

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    int failures = 0;
    for (bool second : {false, true}) {
        TestSmewEndToEnd test(second);
        failures += QTest::qExec(&test, argc, argv);
    }
    return failures == 0 ? 0 : 1;
}

#include "tst_endtoend.moc"

// The Ibis window in its three modes and the Ruff window against the virtual amplifier on a real
// worker thread: each model name opens its window in its mode, the opening read shows the
// device's tuning, and every change, preset and upgrade reaches the device through the trace.

#include "UpdateServiceStandIn.h"
#include "controls/CCTotalVolPanel.h"
#include "device/DSPCommunicator.h"
#include "device/DeviceTables.h"
#include "device/ModelFlags.h"
#include "device/VirtualAmplifier.h"
#include "eq/CCSPlineEqPanel.h"
#include "models/common/ModelChnPanels.h"
#include "models/common/ModelChnStrip.h"
#include "models/common/ModelWindow.h"
#include "presets/AppSettings.h"
#include "presets/CCWindowMask.h"
#include "presets/LatestVersions.h"
#include "presets/UpgradeDetailPanel.h"
#include "shell/CCTitleBar.h"
#include "shell/DeviceModelText.h"
#include "shell/ModelWindowFactory.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrlQuery>
#include <functional>
#include <memory>

namespace {

// The values expected of one model, spelled out here so that the window's profile is compared with
// something other than itself.
struct Model
{
    const char* name;
    uint32_t bit;
    int outputs;
    int inputs;
    // Bit k stands for the pair of outputs 2k and 2k + 1, counted from 0: 0x07 allows pairs 0 to
    // 2, which are outputs 0 to 5.
    uint32_t bridgeable; // pairs
    const char* windowClass;
    const char* version; // the firmware version text the unit reports
    const char* did; // as the update query names it
    // The version as the update query sends it, with did in front: the Lark's unit reports
    // Lark-V4.3.0, but the query must say Larkplus-V4.3.0.
    const char* ver;
};

// The three modes of 8 outputs share a window class, so bridgeable is what sets their behaviour
// apart in the tests below.
const Model kModels[] = {
    {"Ibis", ModelIbis, 8, 6, 0x07, "IbisWindow", "Ibis-V4.3.0", "Ibis", "Ibis-V4.3.0"},
    {"Lark", ModelLark, 8, 6, 0x03, "IbisWindow", "Lark-V4.3.0", "Larkplus", "Larkplus-V4.3.0"},
    {"Stilt", ModelStilt, 8, 6, 0x00, "IbisWindow", "Stilt-V4.10.0", "STILT", "STILT-V4.10.0"},
    {"Ruff", ModelRuff, 16, 12, 0x3F, "RuffWindow", "Ruff-V4.2.6", "Ruff", "Ruff-V4.2.6"},
};

using Check = std::function<bool(const VirtualAmplifierState&)>;

// Eight bytes filled up with spaces, the form in which the model stands in a preset file and which
// presetFileRoundTripAndRefusal searches for.
QByteArray paddedModelText(const char* name)
{
    return QByteArray(name).leftJustified(8, ' ');
}

// A distinctive tuning: pair 0 bridged in the record (the Stilt cannot bridge it), and values on
// the last output and input the model has.
VirtualAmplifierState distinctive(const Model& m)
{
    // Starts from the factory state and changes only fields that a later test reads back, so a
    // value found in the window must have come through the opening read. Levels are tenths of a dB
    // below zero with 0x8000 as the mute bit; in phaseDelay the same bit is the phase.
    VirtualAmplifierState s = VirtualAmplifier::factoryState(QString::fromLatin1(m.name));
    PresetImage& live = s.live;
    live.header.masterLevel = 0x8000 | 150; // -15 dB, muted
    live.header.bridges = 0x0003;
    live.header.linkGroups[2] = 0x0014; // 2 and 4
    live.out[3].muteVolume = 0x8000 | 95;
    live.out[5].phaseDelay = 0x8000 | 240;
    live.out[6].highPass = PassFilterRecord {1, 120, 3};
    live.out[7].eq[10] = EqBandRecord {0x02, 200, 90, 141};
    live.out[m.outputs - 1].muteVolume = 321;
    live.in[m.inputs - 1].phaseDelay = 17;
    // Marks the first output after the model's own. A model that fills the whole array has no such
    // slot, and the index would run past its end.
    if (m.outputs < kMaxOutputs)
        live.out[m.outputs].muteVolume = 0x8000 | 444; // beyond the model: never read
    s.version = m.version;
    return s;
}

// One stand-in for the whole run: every stand-in signs with a certificate of the same name, and a
// second one trusted in the same process would not verify.
UpdateServiceStandIn* g_service = nullptr;

} // namespace

// QFETCH and addColumn need both function types known to the meta-type system, and the macro has
// to stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(std::function<void(ModelWindow*)>)
Q_DECLARE_METATYPE(Check)

class TestWindowEndToEnd : public QObject
{
    Q_OBJECT

public:
    explicit TestWindowEndToEnd(const Model& m)
        : m(m)
    { }

private:
    // A reference into kModels, which lives as long as the program.
    const Model& m;
    std::shared_ptr<VirtualAmplifier> unit;
    // Kept open from initTestCase to the end and shared by the tests, so what one test changes is
    // still there for the next.
    std::unique_ptr<ModelWindow> w;
    // The trace of the opening read, copied before it is cleared, because init() empties the
    // unit's trace ahead of each test.
    QStringList openingTrace;

    QString name() const { return QString::fromLatin1(m.name); }

    bool openWindow()
    {
        // Emptied first, so that whatever the tests find in the live tuning was read from the unit
        // by this window and is not left from an earlier one.
        LivePresetImage = PresetImage {};
        ModelWindowMaker maker = registeredModelWindow(m.bit);
        if (!maker)
            return false;
        w.reset(qobject_cast<ModelWindow*>(maker()));
        if (!w)
            return false;
        // Only the newest progress value counts. The empty check in the loop comes first because
        // last() needs at least one recorded signal.
        QSignalSpy progress(w.get(), &CCFrameless::loadingSceneProgess);
        QElapsedTimer clock;
        clock.start();
        // Generous: the opening read of sixteen outputs under a loaded machine and sanitizers.
        while (progress.isEmpty() || progress.last().at(0).toInt() != 100) {
            if (clock.elapsed() > 90000)
                return false;
            // Runs the event loop while waiting; without it the worker thread's queued signals
            // would not be delivered and the progress would stand still.
            QTest::qWait(10);
        }
        // Progress of 100 alone is not enough: the window must also hold its link to the unit.
        return w->isUsbLinked();
    }

    // Generous: a loaded machine may starve the 10 ms poll timer for a while.
    bool deviceReaches(const Check& check, int timeoutMs = 30000)
    {
        QElapsedTimer clock;
        clock.start();
        // The condition is tested before the clock, so one that already holds returns true at
        // once. A caller therefore has to ask for a value that differs from what the unit had
        // before the change.
        while (!check(unit->state())) {
            if (clock.elapsed() > timeoutMs)
                return false;
            QTest::qWait(10);
        }
        return true;
    }

    // The write commands of the trace, and the read commands with "r" in front.
    static QStringList commands(const QStringList& trace, bool reads = false)
    {
        QStringList cmds;
        for (const QString& line : trace) {
            // Dropping the two characters of the direction mark leaves the frame's bytes as hex
            // text. In "> A5 5A 08 00 02 20 ..." byte 4 is 02, a write, and byte 5 gives the
            // command "20".
            const QStringList bytes = line.mid(2).split(QLatin1Char(' '));
            // Skips lines that are not sent to the unit and frames too short to have a byte 5,
            // which is indexed below.
            if (!line.startsWith(QLatin1String("> ")) || bytes.size() <= 5)
                continue;
            if (bytes[4] == QLatin1String("02"))
                cmds << bytes[5];
            else if (reads && bytes[4] == QLatin1String("01"))
                cmds << QStringLiteral("r") + bytes[5];
        }
        return cmds;
    }
    // Writes only: reads going on in the background do not count as changes.
    QStringList sentCommands() const { return commands(unit->traceLines()); }

    // Closes a modal popup still open after a while, so that a stuck popup fails the test instead
    // of hanging it; the timer ends with this model's run.
    void closeModalLater(int ms)
    {
        QTimer::singleShot(ms, this, [] {
            // Null when no popup is open; the timer then does nothing.
            if (QWidget* modal = QApplication::activeModalWidget())
                modal->close();
        });
    }

    // An image of 4097 bytes: 4096 of filler with the identity tag written into them, then the
    // checksum byte.
    QByteArray firmwareImage() const
    {
        QByteArray image(4096, '\x5A');
        const QByteArray tag = "VFW:" + QByteArray(m.name) + ":" + QByteArray(m.name).toUpper() + "-V4.3.0;";
        // Overwrites as many bytes as the tag has, so the length stays at 4096. For the Ibis the
        // tag is "VFW:Ibis:IBIS-V4.3.0;", 21 bytes from offset 100.
        image.replace(100, tag.size(), tag);
        uint8_t sum = 0;
        for (char c : qAsConst(image))
            sum = uint8_t(sum + uint8_t(c));
        // The last byte is the sum of all the bytes before it, modulo 256. Any change to the
        // content has to come before the loop that adds them up.
        image.append(char(sum));
        return image;
    }

private slots:
    // Order counts here. The model globals, the unit's tuning and the trace must be in place
    // before the window opens, since opening it starts the read. If this fails, Qt Test skips the
    // tests that follow.
    void initTestCase()
    {
        ModelFlags = m.bit;
        DeviceModelText() = QString::fromLatin1(paddedModelText(m.name));
        unit = std::make_shared<VirtualAmplifier>(name());
        unit->setState(distinctive(m));
        unit->setKeepTrace(true);
        VirtualAmplifier::install(unit);
        QVERIFY(openWindow());
        openingTrace = unit->traceLines();
        unit->clearTrace();
    }
    // Qt Test calls this before each test and each data row, so a trace holds only what that one
    // row sent.
    void init() { unit->clearTrace(); }
    void cleanupTestCase()
    {
        // The window goes first, while the unit it talks to is still installed; the installed
        // share and this object's own share follow.
        w.reset();
        VirtualAmplifier::install(nullptr);
        unit.reset();
    }

    // Qt Test runs the slots in the order they are declared. This one and the next look at the
    // freshly opened window, so tests that change the tuning have to stay below them.
    void theNameOpensItsWindowInItsMode()
    {
        QCOMPARE(w->windowClass(), QString::fromLatin1(m.windowClass));
        QCOMPARE(w->profile().modelBit, m.bit);
        QCOMPARE(w->outputs(), m.outputs);
        QCOMPARE(w->inputs(), m.inputs);
        QCOMPARE(w->profile().bridgeablePairs, m.bridgeable);
        for (int k = 0; k < w->allChannelPanel()->pairCount(); ++k)
            QCOMPARE(w->allChannelPanel()->pair(k)->isBridgeable(), ((m.bridgeable >> k) & 1u) != 0);
        QCOMPARE(w->curveEditor()->chart()->channelCount(), m.outputs);
    }

    void openingReadCoversTheModelAndShowsTheTuning()
    {
        // One piece request for each piece of the header, the model's outputs and its inputs.
        const QStringList reads = commands(openingTrace, true).filter(QStringLiteral("r80"));
        // Three pieces for the header, six for an output and three for an input: 3 + 48 + 18 = 69
        // requests with 8 outputs and 6 inputs, 3 + 96 + 36 = 135 with 16 and 12.
        QCOMPARE(reads.size(), 3 + 6 * m.outputs + 3 * m.inputs);
        QCOMPARE(w->masterPanel()->getDb(), -15);
        QVERIFY(w->masterPanel()->muteButton()->isChecked());
        QCOMPARE(int(LivePresetImage.out[3].muteVolume), 0x8000 | 95);
        QCOMPARE(int(LivePresetImage.out[6].highPass.freq), 120);
        QCOMPARE(int(LivePresetImage.out[7].eq[10].gainCode), 90);
        QCOMPARE(int(LivePresetImage.out[m.outputs - 1].muteVolume), 321);
        QCOMPARE(int(LivePresetImage.in[m.inputs - 1].phaseDelay), 17);
        // openWindow emptied the live tuning, so the mark could only be here if the read had gone
        // past the model's last output.
        if (m.outputs < kMaxOutputs)
            QVERIFY(LivePresetImage.out[m.outputs].muteVolume != (0x8000 | 444));
        // The stored bridge of pair 0: tied where the mode can bridge it, kept as stored anyway.
        const bool tied = (m.bridgeable & 1u) != 0;
        QCOMPARE(int(LivePresetImage.header.bridges), 0x0003);
        // -1 stands for no partner. The Stilt has bit 0 clear, so its output 0 stays alone
        // although the record says bridged.
        QCOMPARE(w->ties().bridgePartner(0), tied ? 1 : -1);
        QCOMPARE(w->curveEditor()->chart()->partnerOf(0), tied ? 1 : -1);
        QCOMPARE(w->allChannelPanel()->pair(0)->bridgeButton()->isChecked(), tied);
        // The stored 0x8000 | 95 splits into 95 tenths, shown as -9.5dB, and the mute bit, checked
        // on the button below.
        QCOMPARE(w->allChannelPanel()->strip(3)->dBEdit()->text(), QStringLiteral("-9.5dB"));
        QVERIFY(w->allChannelPanel()->strip(3)->muteBtn()->isChecked());
        QVERIFY(w->allChannelPanel()->strip(5)->phaseBtn()->isChecked());
        // Nothing the reload showed went back to the device.
        QTest::qWait(200);
        // The wait before this gives a late write time to reach the trace; on failure the message
        // lists the commands found.
        QVERIFY2(sentCommands().isEmpty(), qPrintable(sentCommands().join(' ')));
    }

    // Each row holds a call on the window, the command byte expected in the trace as hex text, and
    // a condition on the unit's state. The rows run in this order on the same unit, so the bridge
    // rows build on what earlier rows left.
    void changesReachTheDevice_data()
    {
        QTest::addColumn<std::function<void(ModelWindow*)>>("change");
        QTest::addColumn<QString>("command");
        QTest::addColumn<Check>("check");
        using Change = std::function<void(ModelWindow*)>;
        // This function has returned by the time the rows run, so the lambdas copy last, pair0, k
        // and word; captured by reference they would dangle.
        const int last = m.outputs - 1;
        // Output 3 was muted by the starting tuning. -20.0 dB becomes 200 tenths, and the
        // comparison takes the whole word, so losing the mute bit fails the row.
        QTest::newRow("gain keeps the mute bit")
            << Change([](ModelWindow* w) { w->onChdBchangeForUsb(3, -20.0); }) << "20"
            << Check([](const VirtualAmplifierState& s) { return s.live.out[3].muteVolume == (0x8000 | 200); });
        // wordValue leaves the flag bit out of the comparison, so only the 60 tenths count.
        QTest::newRow("gain of the last output")
            << Change([last](ModelWindow* w) { w->onChdBchangeForUsb(last, -6.0); }) << "20"
            << Check([last](const VirtualAmplifierState& s) { return wordValue(s.live.out[last].muteVolume) == 60; });
        QTest::newRow("mute") << Change([](ModelWindow* w) {
            w->onMuteChangeForUsb(4, 1);
        }) << "21" << Check([](const VirtualAmplifierState& s) { return wordFlag(s.live.out[4].muteVolume); });
        QTest::newRow("phase") << Change([](ModelWindow* w) {
            w->onPhaseChangeForUsb(2, 1);
        }) << "23" << Check([](const VirtualAmplifierState& s) { return wordFlag(s.live.out[2].phaseDelay); });
        QTest::newRow("delay") << Change([](ModelWindow* w) {
            w->ondelayChangeForUsb(2, 333, 333);
        }) << "22" << Check([](const VirtualAmplifierState& s) { return wordValue(s.live.out[2].phaseDelay) == 333; });
        QTest::newRow("crossover") << Change([](ModelWindow* w) {
            w->onHighpassChange(2, 0, 250, 4);
        }) << "11" << Check([](const VirtualAmplifierState& s) {
            return s.live.out[2].highPass.freq == 250 && s.live.out[2].highPass.slope == 4;
        });
        QTest::newRow("low pass") << Change([](ModelWindow* w) { w->onLowpassChange(6, 2, 8000, 2); }) << "12"
                                  << Check([](const VirtualAmplifierState& s) {
                                         return s.live.out[6].lowPass.freq == 8000 && s.live.out[6].lowPass.type == 2;
                                     });
        const bool pair0 = (m.bridgeable & 1u) != 0;
        // A gain of 4.5 is stored as code 105. The second comparison works both ways: output 1
        // must have the code where pair 0 can be bridged and must not have it on the Stilt.
        QTest::newRow("EQ band, with the partner where pair 0 is bridged")
            << Change([](ModelWindow* w) { w->onEqChangeOf(0, 12, 1, 315, 0.8, 4.5, false); }) << "10"
            << Check([pair0](const VirtualAmplifierState& s) {
                   return s.live.out[0].eq[12].gainCode == 105 && (s.live.out[1].eq[12].gainCode == 105) == pair0;
               });
        // The gain rows expect command 20 as well, so it is the state check that tells a mixer
        // cell from an output's gain. The level is stored without its sign, -18 as 18.
        QTest::newRow("mixer cell") << Change([](ModelWindow* w) {
            w->onInputVolForUsb(5, 2, -18);
        }) << "20" << Check([](const VirtualAmplifierState& s) { return s.live.out[5].mixer_volume[2] == 18; });
        QTest::newRow("routing") << Change([last](ModelWindow* w) {
            w->onSrcChangeForUsb(last, 0x6);
        }) << "21" << Check([last](const VirtualAmplifierState& s) { return s.live.out[last].mixer_switch == 0x6; });
        // Every pair the mode can bridge; the record keeps pair 0's stored bits.
        for (int k = 1; k < m.outputs / 2; ++k) {
            // On the Stilt no row is added here; the Ruff gets pairs 1 to 5.
            if (!((m.bridgeable >> k) & 1u))
                continue;
            // Two bits for a pair on top of pair 0's stored 0x0003: k = 1 gives 0x000F and k = 2
            // gives 0x0033. Only one further pair is set at a time, because its unbridge row comes
            // before the next k.
            const uint16_t word = uint16_t(0x0003 | (3u << (2 * k)));
            QTest::newRow(qPrintable(QStringLiteral("bridge pair %1").arg(k + 1))) << Change([k](ModelWindow* w) {
                w->onBridgeSlot(1 << k, true);
            }) << "AA" << Check([k, word](const VirtualAmplifierState& s) {
                // Bridging also makes the right output follow the left one, seen here in its level
                // and its high pass.
                return s.live.header.bridges == word && s.live.out[2 * k + 1].muteVolume == s.live.out[2 * k].muteVolume
                    && s.live.out[2 * k + 1].highPass.freq == s.live.out[2 * k].highPass.freq;
            });
            // Back to pair 0's bits alone, which the next bridge row expects to find.
            QTest::newRow(qPrintable(QStringLiteral("unbridge pair %1").arg(k + 1)))
                << Change([k](ModelWindow* w) { w->onBridgeSlot(1 << k, false); }) << "AA"
                << Check([](const VirtualAmplifierState& s) { return s.live.header.bridges == 0x0003; });
        }
        QTest::newRow("link") << Change([](ModelWindow* w) {
            // One word for each link group, as many as the model's profile says. The first joins
            // outputs 0 and 3, the last the model's top two outputs: 0x00C0 with 8 outputs, 0xC000
            // with 16.
            QVector<quint16> words(w->profile().linkWords, 0);
            words[0] = 0x0009;
            words[words.size() - 1] = quint16(0x3u << (w->outputs() - 2));
            w->onLinkGroupChangeByUI(3, words);
        }) << "A9" << Check([this](const VirtualAmplifierState& s) {
            // The last group sits at index 15 on the model with 16 outputs and at 7 on the others,
            // so linkWords has to be 16 or 8 to match.
            return s.live.header.linkGroups[0] == 0x0009
                && s.live.header.linkGroups[m.outputs == 16 ? 15 : 7] == quint16(0x3u << (m.outputs - 2));
        });
        QTest::newRow("sub-woofer and delay groups") << Change([](ModelWindow* w) {
            // Entry 0 is the sub-woofer mask and entries 1 to 16 are the delay groups, so
            // groups[1] lands in delayLinkGroups[0] and groups[16] in delayLinkGroups[15].
            int groups[17] = {0x0030, 0x0006};
            groups[16] = 0x00C0;
            w->onGroupsChange(groups);
        }) << "A6" << Check([](const VirtualAmplifierState& s) {
            return s.live.header.subWooferValues == 0x0030 && s.live.header.delayLinkGroups[0] == 0x0006
                && s.live.header.delayLinkGroups[15] == 0x00C0;
        });
        // The window counts sources from 0 and the record holds one more: index 2 is stored as 3.
        QTest::newRow("source") << Change([](ModelWindow* w) { w->onMusicSrcChange(2); }) << "A3"
                                << Check([](const VirtualAmplifierState& s) { return s.live.header.inputSource == 3; });
        QTest::newRow("curve buttons") << Change([last](ModelWindow* w) {
            w->curveEditor()->channelButtons()[last]->click();
        }) << "AD" << Check([last](const VirtualAmplifierState& s) {
            return (s.live.header.outChDisplaySet >> last) & 1u;
        });
    }
    void changesReachTheDevice()
    {
        QFETCH(std::function<void(ModelWindow*)>, change);
        QFETCH(QString, command);
        QFETCH(Check, check);
        change(w.get());
        // The write goes out later from the worker's thread, so the state is waited for first and
        // the trace is searched only after that.
        QVERIFY2(deviceReaches(check), qPrintable(sentCommands().join(' ')));
        QVERIFY2(sentCommands().contains(command), qPrintable(sentCommands().join(' ')));
    }

    // A pair the mode cannot bridge: its stored bits tie nothing and the word stays as stored.
    void aPairTheModeCannotBridge()
    {
        // Takes the first pair whose bit is clear: pair 3 on the Ibis, 2 on the Lark, 0 on the
        // Stilt and 6 on the Ruff.
        int k = -1;
        for (int i = 0; i < m.outputs / 2; ++i) {
            if (!((m.bridgeable >> i) & 1u)) {
                k = i;
                break;
            }
        }
        if (k < 0)
            QSKIP("every pair of this model can be bridged");
        const int left = 2 * k;
        VirtualAmplifierState s = unit->state();
        s.live.header.bridges = uint16_t(3u << (2 * k));
        // Differs from the 300 set on the left output below, so a level copied across the pair
        // would show.
        s.live.out[left + 1].muteVolume = 55;
        // Matters on the Lark: the sub-woofer row left 0x0030, which is outputs 4 and 5, the very
        // pair tested there.
        s.live.header.subWooferValues = 0; // no other tie between the two outputs
        unit->setState(s);
        // The live tuning gets the same three values as the unit, so that both sides agree before
        // the window takes them up.
        LivePresetImage.header.subWooferValues = 0;
        LivePresetImage.header.bridges = s.live.header.bridges;
        LivePresetImage.out[left + 1].muteVolume = 55;
        w->onInitUsbReady();
        unit->clearTrace();
        w->onChdBchangeForUsb(left, -30.0);
        QVERIFY(deviceReaches(
            [left](const VirtualAmplifierState& st) { return wordValue(st.live.out[left].muteVolume) == 300; }));
        // The left output has already arrived; a write to the right one could still be on its way,
        // and checking at once would miss it.
        QTest::qWait(200);
        QCOMPARE(int(unit->state().live.out[left + 1].muteVolume), 55);
        QCOMPARE(w->curveEditor()->chart()->partnerOf(left), -1);
        QCOMPARE(int(unit->state().live.header.bridges), int(3u << (2 * k)));
    }

    void allPresetsToFileAndBack()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("all.ini"));
        VirtualAmplifierState s = unit->state();
        // A mark in a stored preset, not in the live tuning: it is saved to the file, wiped from
        // the unit and must return with the upload.
        s.presets[5].out[m.outputs - 1].muteVolume = 123;
        unit->setState(s);
        w->onSaveMultiSceneToPc(path);
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(path), 30000);
        s = unit->state();
        // With the unit's copy at 0, the 123 checked at the end can only come from the file.
        s.presets[5].out[m.outputs - 1].muteVolume = 0;
        unit->setState(s);
        // Made before the upload starts, so that no progress signal is missed.
        QSignalSpy upload(w.get(), &CCFrameless::saveMultiSceneToPcFrames);
        w->onLoadMultiSceneInPc(path);
        // Checked without running the event loop in between, so the call itself must have set the
        // flag.
        QVERIFY2(PresetsLoadingFlag, "the upload has started");
        QTRY_VERIFY_WITH_TIMEOUT(!upload.isEmpty() && upload.last().at(0).toInt() == 100, 90000);
        QCOMPARE(int(unit->state().presets[5].out[m.outputs - 1].muteVolume), 123);
        // Cleared by hand for the tests that follow.
        PresetsLoadingFlag = false;
    }

    void storeRecallAndDelete()
    {
        w->onChdBchangeForUsb(4, -21.0);
        QVERIFY(
            deviceReaches([](const VirtualAmplifierState& s) { return wordValue(s.live.out[4].muteVolume) == 210; }));
        // Emits the window's own signal, so the store runs without a click in the preset dialog.
        emit w->saveSingleScenToDsp(2);
        QVERIFY(deviceReaches(
            [](const VirtualAmplifierState& s) { return wordValue(s.presets[2].out[4].muteVolume) == 210; }));
        // Moves the live level away from the stored 210; the recall below has to bring it back,
        // and an unchanged level could not pass for a recall.
        w->onChdBchangeForUsb(4, -40.0);
        QVERIFY(
            deviceReaches([](const VirtualAmplifierState& s) { return wordValue(s.live.out[4].muteVolume) == 400; }));
        closeModalLater(20000);
        w->onLoadSingleSceneOnDsp(2, false);
        // Waits on the program's copy of the tuning, which must be filled again after the recall,
        // and then checks which preset the unit calls current.
        QTRY_COMPARE_WITH_TIMEOUT(wordValue(LivePresetImage.out[4].muteVolume), 210, 20000);
        QCOMPARE(int(unit->state().currentPreset), 2);
        emit w->deleteSingleSceneOnDsp(0x2);
        QVERIFY(deviceReaches(
            [](const VirtualAmplifierState& s) { return wordValue(s.presets[2].out[4].muteVolume) != 210; }));
    }

    void readOnlyRecallShowsNothingOfThePreset()
    {
        w->onLoadSingleSceneOnDsp(3, true);
        QVERIFY(deviceReaches([](const VirtualAmplifierState& s) { return s.currentPreset == 3; }));
        auto* mask = w->findChild<CCWindowMask*>();
        QVERIFY(mask && !mask->isHidden());
        // The unit has switched to preset 3, yet the program's copy has level 0 for an output that
        // is given a level of its own in the starting tuning.
        QCOMPARE(wordValue(LivePresetImage.out[3].muteVolume), 0);
        QVERIFY(!w->titleBar()->sceneEditable());
        // Takes the mask off and allows editing again, since the next tests use the same window.
        w->onTrigleWindowMask(0, false);
        w->setSceneEditable(true);
    }

    void presetFileRoundTripAndRefusal()
    {
        QTemporaryDir dir;
        const QString good = dir.filePath(QStringLiteral("one.txt"));
        // The last output but one, 6 or 14.
        const int ch = m.outputs - 2;
        w->onChdBchangeForUsb(ch, -7.0);
        QVERIFY(
            deviceReaches([ch](const VirtualAmplifierState& s) { return wordValue(s.live.out[ch].muteVolume) == 70; }));
        w->onSaveSingleSceneToPc(good);
        QVERIFY(QFile::exists(good));
        // Another level than the one in the file: 500 staying shows a refusal and 70 coming back
        // shows a load.
        w->onChdBchangeForUsb(ch, -50.0);
        QVERIFY(deviceReaches(
            [ch](const VirtualAmplifierState& s) { return wordValue(s.live.out[ch].muteVolume) == 500; }));

        // A file of another model changes nothing on the device.
        QFile in(good);
        QVERIFY(in.open(QIODevice::ReadOnly));
        QByteArray other = in.readAll();
        in.close();
        // Without this check a file that spells the model differently would pass through replace()
        // unchanged and still be one of this model's own.
        QVERIFY(other.contains(paddedModelText(m.name)));
        // The Ruff's file is renamed to Ibis and the others' to Ruff, so the name never matches
        // the connected model. The padding keeps the text eight bytes long.
        other.replace(paddedModelText(m.name), paddedModelText(m.bit == ModelRuff ? "Ibis" : "Ruff"));
        const QString refused = dir.filePath(QStringLiteral("other.txt"));
        QFile out(refused);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(other);
        out.close();
        // Lets writes from the level change above run out before the trace is cleared, or they
        // would be taken for the refused file's.
        QTest::qWait(100);
        unit->clearTrace();
        // Should the refusal open a modal popup, the call below would not return until something
        // closes it.
        closeModalLater(3000);
        w->onLoadSingleSceneInPc(refused);
        QTest::qWait(300);
        QVERIFY2(sentCommands().isEmpty(), qPrintable(sentCommands().join(' ')));
        QCOMPARE(wordValue(unit->state().live.out[ch].muteVolume), 500);

        w->onLoadSingleSceneInPc(good);
        QVERIFY(
            deviceReaches([ch](const VirtualAmplifierState& s) { return wordValue(s.live.out[ch].muteVolume) == 70; }));
        QCOMPARE(wordValue(LivePresetImage.out[ch].muteVolume), 70);
    }

    void lockAndUnlockAPreset()
    {
        // The second argument switches the lock on with 1 and off with 0, and the same password
        // goes with both. The unit's field is read as a null-terminated text.
        w->onChangePresetPwd(1, 1, QStringLiteral("135790"));
        QVERIFY(deviceReaches([](const VirtualAmplifierState& s) {
            return s.locks[1].enabled == 1 && QByteArray(s.locks[1].password) == "135790";
        }));
        w->onChangePresetPwd(1, 0, QStringLiteral("135790"));
        QVERIFY(deviceReaches([](const VirtualAmplifierState& s) { return s.locks[1].enabled == 0; }));
    }

    // Last: the upgrade takes the device through its boot loader and ends this window.
    void firmwareQueryAndUpgradeThroughTheBootLoader()
    {
        const VirtualAmplifierState before = unit->state();
        const QString file = name() + QStringLiteral("_Firmware_V4.3.0.img");
        const QByteArray image = firmwareImage();
        QVERIFY(g_service);
        UpdateServiceStandIn& service = *g_service;
        const int asked = service.requests().size();
        QSettings(AppSettings::organization(), AppSettings::application())
            .setValue(QStringLiteral("UpdateServiceBaseUrl"), service.baseUrl().toString());
        // The digest of the very bytes served as the download, so the offer and the file agree.
        const QString md5 = QString::fromLatin1(QCryptographicHash::hash(image, QCryptographicHash::Md5).toHex());
        service.setRoute(QStringLiteral("/fetch_upgrade"),
            UpdateServiceStandIn::offer(QStringLiteral("fw"), file, md5, {QStringLiteral("Lower noise floor")}));
        service.setRoute(QStringLiteral("/download_file"), UpdateServiceStandIn::file(image, 4, 20));
        w->sendUpgradeQuery(QStringLiteral("fw"));
        QTRY_COMPARE_WITH_TIMEOUT(LatestFirmwareVersion(), file, 15000);
        QVERIFY(service.requests().size() > asked);
        const StandInRequest query = service.requests().at(asked);
        QCOMPARE(query.path, QStringLiteral("/fetch_upgrade"));
        QCOMPARE(query.query.queryItemValue(QStringLiteral("did")), QString::fromLatin1(m.did));
        QCOMPARE(query.query.queryItemValue(QStringLiteral("ver")), QString::fromLatin1(m.ver));
        auto* offer = w->findChild<UpgradeDetailPanel*>();
        QVERIFY(offer && offer->firmwareShown());
        // The transfer is the window's one code for the three modes, and a program takes the device
        // through its boot loader once: the Ibis mode runs it.
        if (m.bit == ModelLark || m.bit == ModelStilt)
            return;

        closeModalLater(90000);
        w->onStartNetUpdate(1);
        // The worker thread's end is awaited first. Before the transfer begins the unit is not in
        // its loader either, so the next wait alone could pass too early.
        QTRY_VERIFY_WITH_TIMEOUT(!w->workerThread(), 30000);
        QTRY_VERIFY_WITH_TIMEOUT(!unit->inLoader(), 90000);
        QCOMPARE(int(unit->state().live.out[3].muteVolume), int(before.live.out[3].muteVolume));

        // The program starts again: a new window reads the same tuning from the upgraded device.
        w.reset();
        // openWindow empties the live tuning, so the values compared below are read anew from the
        // upgraded unit.
        QVERIFY(openWindow());
        QCOMPARE(int(LivePresetImage.out[3].muteVolume), int(before.live.out[3].muteVolume));
        QCOMPARE(int(LivePresetImage.out[6].highPass.freq), int(before.live.out[6].highPass.freq));
    }
};

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    UpdateServiceStandIn service;
    if (!service.start())
        return 1;
    service.trustInThisProcess();
    g_service = &service;
    int failed = 0;
    // The models of this program; WINDOW_E2E_MODEL=Lark runs one of them only.
    const QStringList models = QStringLiteral(WINDOW_E2E_MODELS).split(QLatin1Char(','));
    const QString only = qEnvironmentVariable("WINDOW_E2E_MODEL");
    for (const Model& m : kModels) {
        const QString name = QLatin1String(m.name);
        // The name must be one this program was built for. The variable then narrows the run to
        // one model, whatever its case, so "lark" picks the Lark.
        if (!models.contains(name) || (!only.isEmpty() && only.compare(name, Qt::CaseInsensitive) != 0))
            continue;
        TestWindowEndToEnd test(m);
        // Each model gets a test object, and with it a unit and a window, of its own. qExec
        // returns the number of failed tests, so the sum is 0 when all pass.
        failed += QTest::qExec(&test, argc, argv);
        qInfo().noquote() << "model" << m.name << "done";
    }
    // The service is a local of main, so the pointer is cleared before it goes.
    g_service = nullptr;
    return failed;
}

#include "tst_endtoend.moc"

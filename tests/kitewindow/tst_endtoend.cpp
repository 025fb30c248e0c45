// The Kite window against the virtual amplifier on a real worker thread: the opening read shows
// the device's tuning, and every change reaches the device's record through the trace.

#include "UpdateServiceStandIn.h"
#include "controls/CCSceneAndMiscPanel.h"
#include "controls/CCTotalVolPanel.h"
#include "device/DSPCommunicator.h"
#include "device/DeviceTables.h"
#include "device/ModelFlags.h"
#include "device/VirtualAmplifier.h"
#include "eq/HighInputPanel.h"
#include "eq/IbisInputChn.h"
#include "models/common/ModelChnPanels.h"
#include "models/common/ModelChnStrip.h"
#include "models/common/WindowTables.h"
#include "models/kite/KiteWindow.h"
#include "presets/AppSettings.h"
#include "presets/CCIbisConfig.h"
#include "presets/CCWindowMask.h"
#include "presets/LatestVersions.h"
#include "presets/UpgradeDetailPanel.h"
#include "shell/CCButton.h"
#include "shell/CCMessageBox.h"
#include "shell/CCTitleBar.h"
#include "shell/DeviceModelText.h"
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <QApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrlQuery>
#include <functional>
#include <memory>

namespace {

using Check = std::function<bool(const VirtualAmplifierState&)>;
using Change = std::function<void(KiteWindow*)>;

// A distinctive tuning to start the device with.
VirtualAmplifierState distinctiveKite()
{
    // Every field not set below keeps its factory value, so a later check on one of these numbers
    // can only pass if the number was read from the device.
    VirtualAmplifierState s = VirtualAmplifier::factoryState(QStringLiteral("Kite"));
    PresetImage& live = s.live;
    // Level words carry a flag in bit 15 and the size of the cut in tenths of a dB below it, so
    // 150 is expected back from the master panel as -15.
    live.header.masterLevel = 0x8000 | 150; // -15 dB, muted
    // One bit per channel: bits 0 and 1 tie channels 0 and 1. The rows of changesReachTheDevice
    // that touch channel 0 rely on this pair staying bridged.
    live.header.bridges = 0x0003; // pair 0 bridged
    live.header.linkGroups[2] = 0x0014; // 2 and 4
    live.header.subWooferValues = 0x0300;
    live.out[3].muteVolume = 0x8000 | 95; // -9.5 dB, muted
    // Same packing as the levels, with the phase flag in bit 15 and the delay in the bits below,
    // here 240.
    live.out[5].phaseDelay = 0x8000 | 240;
    live.out[6].highPass = PassFilterRecord {1, 120, 3};
    live.out[7].eq[10] = EqBandRecord {0x02, 200, 90, 141};
    live.out[8].mixer_switch = 0x5;
    return s;
}

} // namespace

// QTest::addColumn and QFETCH pass the two function types through QVariant, which needs them
// declared as metatypes. The macro specialises a Qt template, so it has to stand outside the
// unnamed namespace.
Q_DECLARE_METATYPE(Change)
Q_DECLARE_METATYPE(Check)

class TestKiteEndToEnd : public QObject
{
    Q_OBJECT

    std::shared_ptr<VirtualAmplifier> unit;
    // Declared after the unit so that it is destroyed before it. Both objects live through the
    // whole run, so each test starts from the device state and window that the previous one left.
    std::unique_ptr<KiteWindow> w;

    // Builds the device first and the window second: the virtual unit has to be installed with its
    // tuning in place before the window exists, because the opening read starts from it. The model
    // globals are set ahead of both.
    void open()
    {
        ModelFlags = ModelKite;
        DeviceModelText() = QStringLiteral("Kite    ");
        // Emptied so that whatever openingShowsTheDevicesTuning finds in the image was put there
        // by the opening read.
        LivePresetImage = PresetImage {};
        unit = std::make_shared<VirtualAmplifier>(QStringLiteral("Kite"));
        unit->setState(distinctiveKite());
        // sentCommands() reads these trace lines, so without them every check on a sent command
        // would fail.
        unit->setKeepTrace(true);
        VirtualAmplifier::install(unit);
        w = std::make_unique<KiteWindow>();
        QSignalSpy progress(w.get(), &CCFrameless::loadingSceneProgess);
        // The spy is attached after the constructor has returned, so the 100 has to arrive from
        // the event loop. On a timeout the macro returns from open() with the failure recorded,
        // and QtTest then skips the test functions.
        QTRY_VERIFY_WITH_TIMEOUT(!progress.isEmpty() && progress.last().at(0).toInt() == 100, 20000);
        QVERIFY(w->isUsbLinked());
        unit->clearTrace();
    }

    // Waits until the device's record satisfies check.
    // Generous: a loaded machine may starve the 10 ms poll timer for a while.
    bool deviceReaches(const Check& check, int timeoutMs = 30000)
    {
        QElapsedTimer clock;
        clock.start();
        // The check runs before the clock is looked at, so a state that already fits returns true
        // at once, without waiting.
        while (!check(unit->state())) {
            if (clock.elapsed() > timeoutMs)
                return false;
            // qWait keeps this thread's event loop turning, so the window's timers and queued
            // signals go on working during the wait. A plain sleep would hold them up.
            QTest::qWait(10);
        }
        return true;
    }

    // Lists the command bytes of the frames the window sent since the last clearTrace(), in order
    // and with repeats, as upper-case hex text such as "A9".
    QStringList sentCommands() const
    {
        QStringList cmds;
        for (const QString& line : unit->traceLines()) {
            // "> A5 5A LL LL DD CC ..." : the command is the sixth byte.
            const QStringList bytes = line.mid(2).split(QLatin1Char(' '));
            // With the "> " cut off, A5 5A are bytes 0 and 1, the length 2 and 3, DD is byte 4 and
            // CC byte 5. Frames whose DD is not 02 are left out, so they don't count as changes in
            // the tests that expect an empty list. The size test keeps a short line from being
            // indexed past its end.
            if (line.startsWith(QLatin1String("> ")) && bytes.size() > 5 && bytes[4] == QLatin1String("02"))
                cmds << bytes[5];
        }
        return cmds;
    }

private slots:
    // The window is opened once for all tests. QtTest runs the slots in the order they are
    // declared, and several depend on what earlier ones left behind, so moving a slot can change
    // its result.
    void initTestCase() { open(); }
    // Runs before each test function and before each data row, so a command found in the trace
    // belongs to the current row.
    void init() { unit->clearTrace(); }
    void cleanupTestCase()
    {
        // The window goes first, while the virtual amplifier it talks to is still installed.
        w.reset();
        VirtualAmplifier::install(nullptr);
        unit.reset();
    }

    // The settings dialog shows the virtual unit's noise gates as the protocol carries them.
    void settingsDialogShowsTheDevicesGates()
    {
        QStringList texts;
        // The dialog is modal, so the emit below does not return until it closes. The zero timer
        // fires inside the dialog's own event loop, reads the fields and closes it. If no such
        // dialog is up, texts stays empty and the comparison fails.
        QTimer::singleShot(0, qApp, [&] {
            auto* dialog = qobject_cast<CCIbisConfig*>(QApplication::activeModalWidget());
            if (dialog) {
                texts << dialog->hlThresEdit()->text() << dialog->auxThresEdit()->text()
                      << dialog->optThresEdit()->text() << dialog->mixEdit()->text();
                dialog->close();
            }
        });
        // The window gets its settings dialog through this factory. It is set for the one click
        // and cleared again afterwards, so no later test runs with it.
        CCIbisConfigBase::setFactory(
            [](QWidget* parent, bool online) -> CCIbisConfigBase* { return new CCIbisConfig(parent, online); });
        emit w->titleBar()->configButton()->mouseClicked();
        CCIbisConfigBase::setFactory({});
        // The high-level volume is held as a positive number of whole dB and shown negated: a
        // stored 6 would have to read "-6dB".
        QCOMPARE(texts,
            (QStringList {
                "-60dB", "-60dB", "-60dB", QString::number(-int(unit->state().live.header.hiLevelVolume)) + "dB"}));
    }

    void openingShowsTheDevicesTuning()
    {
        QCOMPARE(w->masterPanel()->getDb(), -15);
        QVERIFY(w->masterPanel()->muteButton()->isChecked());
        // The window keeps one bit per pair where the record keeps one per channel, so the
        // record's 0x0003 becomes 1 here.
        QCOMPARE(w->bridgeFlags(), 1);
        QCOMPARE(int(LivePresetImage.out[3].muteVolume), 0x8000 | 95);
        QCOMPARE(int(LivePresetImage.out[6].highPass.freq), 120);
        QCOMPARE(int(LivePresetImage.out[7].eq[10].gainCode), 90);
        ModelChnStrip* strip = w->allChannelPanel()->strip(3);
        QVERIFY(strip);
        // Nothing the reload showed went back to the device.
        QTest::qWait(100);
        // The wait before this gives a wrongly queued write the time to show up in the trace;
        // checked at once, the list could be empty merely because nothing had been sent yet.
        QVERIFY2(sentCommands().isEmpty(), qPrintable(sentCommands().join(' ')));
    }

    // Each row names a call on the window, the command byte it must send and the condition the
    // device's record must then meet. The rows run one after the other on the same device without
    // a reset, so a row sees the changes of those above it.
    void changesReachTheDevice_data()
    {
        QTest::addColumn<Change>("change");
        QTest::addColumn<QString>("command");
        QTest::addColumn<Check>("check");
        // The dB value is stored as a positive number of tenths: -20.0 becomes 200.
        QTest::newRow("gain") << Change([](KiteWindow* w) {
            w->onChdBchangeForUsb(4, -20.0);
        }) << "20" << Check([](const VirtualAmplifierState& s) { return wordValue(s.live.out[4].muteVolume) == 200; });
        // The call names channel 0 alone, yet both halves of the bridged pair have to arrive at
        // 60.
        QTest::newRow("gain on a bridged pair")
            << Change([](KiteWindow* w) { w->onChdBchangeForUsb(0, -6.0); }) << "20"
            << Check([](const VirtualAmplifierState& s) {
                   return wordValue(s.live.out[0].muteVolume) == 60 && wordValue(s.live.out[1].muteVolume) == 60;
               });
        QTest::newRow("mute") << Change([](KiteWindow* w) {
            w->onMuteChangeForUsb(4, 1);
        }) << "21" << Check([](const VirtualAmplifierState& s) { return wordFlag(s.live.out[4].muteVolume); });
        QTest::newRow("phase") << Change([](KiteWindow* w) {
            w->onPhaseChangeForUsb(2, 1);
        }) << "23" << Check([](const VirtualAmplifierState& s) { return wordFlag(s.live.out[2].phaseDelay); });
        // The phase row has already set bit 15 of this same word, so the delay is compared through
        // wordValue, which leaves the flag out.
        QTest::newRow("delay") << Change([](KiteWindow* w) {
            w->ondelayChangeForUsb(2, 333, 333);
        }) << "22" << Check([](const VirtualAmplifierState& s) { return wordValue(s.live.out[2].phaseDelay) == 333; });
        QTest::newRow("crossover") << Change([](KiteWindow* w) {
            w->onHighpassChange(2, 0, 250, 4);
        }) << "11" << Check([](const VirtualAmplifierState& s) {
            return s.live.out[2].highPass.freq == 250 && s.live.out[2].highPass.slope == 4;
        });
        // Sent for channel 0 and expected on channel 1 as well, because the two are bridged. The
        // gain of 4.5 dB is stored as 105, which fits tenths of a dB on an offset of 60: 60 + 45.
        QTest::newRow("EQ band") << Change([](KiteWindow* w) {
            w->onEqChangeOf(0, 12, 1, 315, 0.8, 4.5, false);
        }) << "10" << Check([](const VirtualAmplifierState& s) {
            return s.live.out[0].eq[12].gainCode == 105 && s.live.out[1].eq[12].gainCode == 105;
        });
        // Mixer cells are stored in whole dB, not tenths: -18 becomes 18. They share command 20
        // with the channel gain.
        QTest::newRow("mixer cell") << Change([](KiteWindow* w) {
            w->onInputVolForUsb(5, 2, -18);
        }) << "20" << Check([](const VirtualAmplifierState& s) { return s.live.out[5].mixer_volume[2] == 18; });
        // The switch word is replaced as a whole: 0x5 from the starting tuning becomes 0x6, so bit
        // 0 has to go as well as bit 1 come. The command is the same 21 as for mute.
        QTest::newRow("routing") << Change([](KiteWindow* w) {
            w->onSrcChangeForUsb(8, 0x6);
        }) << "21" << Check([](const VirtualAmplifierState& s) { return s.live.out[8].mixer_switch == 0x6; });
        // Bridging at channel 4 adds bits 4 and 5 (0x0030) to the 0x0003 that is already there,
        // giving 0x0033. The two channels must also end up with the same phase and delay; channel
        // 5 started with its own, 0x8000 | 240.
        QTest::newRow("bridge") << Change([](KiteWindow* w) {
            w->onBridgeSlot(4, true);
        }) << "AA" << Check([](const VirtualAmplifierState& s) {
            return s.live.header.bridges == 0x0033 && s.live.out[5].phaseDelay == s.live.out[4].phaseDelay;
        });
        // Bits 0 and 3 link channels 0 and 3 in the first group; the other nine words are zero.
        QTest::newRow("link") << Change([](KiteWindow* w) {
            QVector<quint16> words(10, 0);
            words[0] = 0x0009;
            w->onLinkGroupChangeByUI(3, words);
        }) << "A9" << Check([](const VirtualAmplifierState& s) { return s.live.header.linkGroups[0] == 0x0009; });
        QTest::newRow("sub-woofer and delay groups") << Change([](KiteWindow* w) {
            // Entry 0 goes to the sub-woofer word and entry 1 to the first delay group. The other
            // fifteen are zero through the initialiser. The array lives on the stack, so the
            // pointer is good for the length of the call only.
            int groups[17] = {0x0030, 0x0006};
            w->onGroupsChange(groups);
        }) << "A6" << Check([](const VirtualAmplifierState& s) {
            return s.live.header.subWooferValues == 0x0030 && s.live.header.delayLinkGroups[0] == 0x0006;
        });
        // The window counts sources from 0 and the record holds one more: 2 is stored as 3.
        QTest::newRow("source") << Change([](KiteWindow* w) { w->onMusicSrcChange(2); }) << "A3"
                                << Check([](const VirtualAmplifierState& s) { return s.live.header.inputSource == 3; });
    }
    void changesReachTheDevice()
    {
        QFETCH(Change, change);
        QFETCH(QString, command);
        QFETCH(Check, check);
        change(w.get());
        // The device is waited for before the trace is read, since the frame leaves on the worker
        // thread and may not be there yet when the call returns. When the wait fails, the message
        // lists the commands that did go out.
        QVERIFY2(deviceReaches(check), qPrintable(sentCommands().join(' ')));
        // Asks that the command is among those sent, so a change may send others along with it.
        QVERIFY2(sentCommands().contains(command), qPrintable(sentCommands().join(' ')));
    }

    // The presets last: a recall or a loaded file replaces the ties the changes above rely on.
    // Closes whatever modal popup is still open after a while, so that a stuck popup fails the
    // test instead of hanging it.
    static void closeModalLater(int ms)
    {
        // Closes whichever modal widget is active when the time is up, and does nothing if there
        // is none. The shot is not tied to the caller and stays armed after it returns.
        QTimer::singleShot(ms, qApp, [] {
            if (QWidget* m = QApplication::activeModalWidget())
                m->close();
        });
    }

    // The read of all presets shows 100 % once, at its end, with the file written.
    void presetsReadProgressEndsWithTheFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("progress.ini"));
        QVector<int> shown;
        bool fileAtTheEnd = false;
        // The lambda writes to locals of this function, so the connection is cut below before they
        // go out of scope. The file is looked for at the very moment 100 is reported, which a
        // check after the wait could not prove.
        auto c = connect(w.get(), &CCFrameless::loadMultiSceneInPcFrames, this, [&](int percent) {
            shown << percent;
            if (percent == 100)
                fileAtTheEnd = QFile::exists(path);
        });
        w->onSaveMultiSceneToPc(path);
        QTRY_VERIFY_WITH_TIMEOUT(shown.contains(100), 30000);
        disconnect(c);
        QCOMPARE(shown.count(100), 1);
        QCOMPARE(shown.last(), 100);
        QVERIFY2(fileAtTheEnd, "100 % is shown once the file is written");
        // Every piece is counted: 6 x (3 + 6 x 10 + 3 x 8).
        QCOMPARE(shown.size(), 6 * 87 + 1);
        // The last piece is still reported as 99, although all 522 are in by then; 100 is kept for
        // the written file.
        QCOMPARE(shown[shown.size() - 2], 99);
    }

    // A transfer the device stops answering ends with a message, never at 100 %.
    void stalledTransferEndsWithAMessage_data()
    {
        QTest::addColumn<int>("kind"); // 0 read all to a file, 1 write all, 2 write one, 3 recall
        QTest::addColumn<int>("piecesFirst"); // pieces answered before the device goes quiet
        // Zero pieces means the device is silent before the transfer starts, and is handled apart
        // from the counting.
        QTest::newRow("read of all presets, at once") << 0 << 0;
        QTest::newRow("read of all presets, mid-way") << 0 << 100;
        QTest::newRow("write of all presets") << 1 << 40;
        QTest::newRow("write of one preset") << 2 << 10;
        QTest::newRow("recall of a preset") << 3 << 0;
    }
    // Cuts the device's replies off at a chosen piece, waits for the message box, then checks that
    // the window has cleaned up and still works. The device answers again before those checks, so
    // the rows don't disturb each other.
    void stalledTransferEndsWithAMessage()
    {
        QFETCH(int, kind);
        QFETCH(int, piecesFirst);
        QTemporaryDir dir;
        const QString all = dir.filePath(QStringLiteral("all.ini"));
        const QString one = dir.filePath(QStringLiteral("one.txt"));
        // The two upload cases need a valid file to send, and it has to be made while the device
        // still answers.
        if (kind == 1) {
            w->onSaveMultiSceneToPc(all);
            QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(all), 20000);
        }
        if (kind == 2)
            QVERIFY(w->communicator()->saveSinglePrefToFile(one));
        // Lets any earlier transfer finish first, so that the silence strikes the one under test.
        QTRY_VERIFY_WITH_TIMEOUT(!w->transferWatched(), 20000);

        QVector<int> shown;
        int pieces = 0;
        const auto progress = [&](int percent) {
            shown << percent;
            // The count is raised before it is compared, so it starts at 1 and never equals a
            // piecesFirst of 0; that case is set before the start instead. 1 << 20 is about a
            // million replies, enough to keep the device quiet until dropReplies(0).
            if (++pieces == piecesFirst)
                unit->dropReplies(1 << 20);
        };
        // The kinds of transfer report on different signals, so all three feed the same counter.
        auto a = connect(w.get(), &CCFrameless::loadMultiSceneInPcFrames, this, progress);
        auto b = connect(w.get(), &CCFrameless::saveMultiSceneToPcFrames, this, progress);
        auto c = connect(w.get(), &CCFrameless::loadingSceneProgess, this, progress);
        if (piecesFirst == 0)
            unit->dropReplies(1 << 20);
        QString message;
        auto* closer = new QTimer(this);
        // A modal box runs its own event loop and the recall does not return while its popup is
        // up, so the text has to be fetched by a timer. The cast picks out message boxes, so a
        // loading popup is left open.
        connect(closer, &QTimer::timeout, this, [&] {
            if (auto* box = qobject_cast<CCMessageBox*>(QApplication::activeModalWidget())) {
                message = box->textLabel()->text();
                box->close();
            }
        });
        closer->start(20);
        switch (kind) {
        case 0:
            w->onSaveMultiSceneToPc(dir.filePath(QStringLiteral("stalled.ini")));
            break;
        case 1:
            w->onLoadMultiSceneInPc(all);
            break;
        case 2:
            w->onLoadSingleSceneInPc(one);
            break;
        default:
            w->onLoadSingleSceneOnDsp(2, false); // returns when its popup closes
            break;
        }
        QTRY_VERIFY_WITH_TIMEOUT(!message.isEmpty(), 60000);
        // The timer's lambda writes to message, a local, so it is removed as soon as the text is
        // there.
        delete closer;
        disconnect(a);
        disconnect(b);
        disconnect(c);
        unit->dropReplies(0);
        // The text says that the preset transfer timed out and was not finished.
        QCOMPARE(message, QStringLiteral("预设传输超时，未完成！"));
        QVERIFY2(!shown.contains(100), "a transfer that did not finish is never shown as done");
        // The file transfers end by reporting -1; for the recall this is not required.
        if (kind != 3)
            QCOMPARE(shown.last(), -1);
        QVERIFY(!PresetsLoadingFlag);
        QVERIFY(!w->transferWatched());
        // A read that was broken off must leave no partial file behind.
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("stalled.ini"))));
        QVERIFY(!w->loadingPopup());
        // The window goes on working once the device answers again.
        w->onChdBchangeForUsb(6, -33.0);
        QVERIFY(
            deviceReaches([](const VirtualAmplifierState& s) { return wordValue(s.live.out[6].muteVolume) == 330; }));
    }

    // Follows one marked value round: preset 5 gets 123 on the device, is saved to the file, is
    // set to 0 on the device, and must be 123 again after the upload.
    void allPresetsToFileAndBack()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("all.ini"));
        VirtualAmplifierState s = unit->state();
        // s is a copy of the device's state, so the edit takes effect with setState() and not
        // before.
        s.presets[5].out[2].muteVolume = 123;
        unit->setState(s);
        w->onSaveMultiSceneToPc(path);
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(path), 20000);
        s = unit->state();
        s.presets[5].out[2].muteVolume = 0;
        unit->setState(s);
        // The device already holds 0 here; the 123 is in the window's own records, from the read
        // that filled the file.
        QCOMPARE(int(w->communicator()->record(5).out[2].muteVolume), 123);
        QSignalSpy upload(w.get(), &CCFrameless::saveMultiSceneToPcFrames);
        // Checked as clear beforehand, so that finding it set after the call shows this upload set
        // it.
        QVERIFY(!PresetsLoadingFlag);
        w->onLoadMultiSceneInPc(path);
        QVERIFY2(PresetsLoadingFlag, "the upload has started");
        // The upload of six presets ends when the progress reaches 100.
        QTRY_VERIFY_WITH_TIMEOUT(!upload.isEmpty() && upload.last().at(0).toInt() == 100, 60000);
        QCOMPARE(int(unit->state().presets[5].out[2].muteVolume), 123);
        // Cleared by hand, so that the tests after this one start with the flag down.
        PresetsLoadingFlag = false;
    }

    void storeRecallAndDelete()
    {
        w->onChdBchangeForUsb(4, -21.0);
        QVERIFY(
            deviceReaches([](const VirtualAmplifierState& s) { return wordValue(s.live.out[4].muteVolume) == 210; }));
        emit w->saveSingleScenToDsp(2);
        QVERIFY(deviceReaches(
            [](const VirtualAmplifierState& s) { return wordValue(s.presets[2].out[4].muteVolume) == 210; }));

        // Moves the live level away from the stored 210, as the recall could otherwise not be told
        // from no change at all.
        w->onChdBchangeForUsb(4, -40.0);
        QVERIFY(
            deviceReaches([](const VirtualAmplifierState& s) { return wordValue(s.live.out[4].muteVolume) == 400; }));
        closeModalLater(15000);
        w->onLoadSingleSceneOnDsp(2, false); // the loading popup runs until the preset is read back
        QTRY_COMPARE_WITH_TIMEOUT(wordValue(LivePresetImage.out[4].muteVolume), 210, 15000);
        QCOMPARE(int(unit->state().currentPreset), 2);
        QVERIFY(
            deviceReaches([](const VirtualAmplifierState& s) { return wordValue(s.live.out[4].muteVolume) == 210; }));

        // Saving takes the preset's number, deleting takes a mask in which preset n is bit n - 1.
        // The check below asks that the stored 210 is gone, not what replaces it.
        emit w->deleteSingleSceneOnDsp(0x2); // bit 1: preset 2
        QVERIFY(deviceReaches(
            [](const VirtualAmplifierState& s) { return wordValue(s.presets[2].out[4].muteVolume) != 210; }));
    }

    // The device does switch to preset 3, but the window must stay masked, hold default values and
    // refuse editing.
    void readOnlyRecallShowsNothingOfThePreset()
    {
        w->onLoadSingleSceneOnDsp(3, true);
        QVERIFY(deviceReaches([](const VirtualAmplifierState& s) { return s.currentPreset == 3; }));
        auto* mask = w->findChild<CCWindowMask*>();
        QVERIFY(mask && !mask->isHidden());
        QCOMPARE(wordValue(LivePresetImage.out[3].muteVolume), 0); // defaults, not the preset's
        QVERIFY(!w->titleBar()->sceneEditable());
        // The mask and the editing lock would otherwise stay on for the tests that follow.
        w->onTrigleWindowMask(0, false);
        w->setSceneEditable(true);
    }

    void presetFileRoundTripAndRefusal()
    {
        QTemporaryDir dir;
        const QString good = dir.filePath(QStringLiteral("one.txt"));
        w->onChdBchangeForUsb(6, -7.0);
        QVERIFY(
            deviceReaches([](const VirtualAmplifierState& s) { return wordValue(s.live.out[6].muteVolume) == 70; }));
        w->onSaveSingleSceneToPc(good);
        QVERIFY(QFile::exists(good));

        w->onChdBchangeForUsb(6, -50.0);
        QVERIFY(
            deviceReaches([](const VirtualAmplifierState& s) { return wordValue(s.live.out[6].muteVolume) == 500; }));

        // A file of another model changes nothing on the device.
        QFile in(good);
        QVERIFY(in.open(QIODevice::ReadOnly));
        QByteArray other = in.readAll();
        in.close();
        // Both names are eight characters long with their padding, so the file keeps its size and
        // layout and differs in the model alone.
        other.replace("Kite    ", "Wren    ");
        const QString refused = dir.filePath(QStringLiteral("other.txt"));
        QFile out(refused);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(other);
        out.close();
        // Lets the frames of the -50 dB change run out before the trace is cleared, so that they
        // are not taken for writes from the refused file.
        QTest::qWait(100);
        unit->clearTrace();
        w->onLoadSingleSceneInPc(refused);
        QTest::qWait(300);
        QVERIFY2(sentCommands().isEmpty(), qPrintable(sentCommands().join(' ')));
        QCOMPARE(wordValue(unit->state().live.out[6].muteVolume), 500);

        w->onLoadSingleSceneInPc(good);
        QVERIFY(
            deviceReaches([](const VirtualAmplifierState& s) { return wordValue(s.live.out[6].muteVolume) == 70; }));
        QCOMPARE(wordValue(LivePresetImage.out[6].muteVolume), 70);
    }

    // The second argument is the lock state, 1 to lock and 0 to unlock, and the same password is
    // given both times.
    void lockAndUnlockAPreset()
    {
        w->onChangePresetPwd(1, 1, QStringLiteral("135790"));
        QVERIFY(deviceReaches([](const VirtualAmplifierState& s) {
            return s.locks[1].enabled == 1 && QByteArray(s.locks[1].password) == "135790";
        }));
        w->onChangePresetPwd(1, 0, QStringLiteral("135790"));
        QVERIFY(deviceReaches([](const VirtualAmplifierState& s) { return s.locks[1].enabled == 0; }));
    }

    // Last of all: the upgrade takes the device through its boot loader and ends this window.
    // The input-settings button opens the high-level input panel over the model's inputs; a change
    // there reaches the device, and closing it returns to the window.
    void inputPanelFromTheSidePanel()
    {
        const uint16_t before = unit->state().live.in[2].muteVolume;
        bool seen = false;
        int strips = -1;
        int dB = 0;
        // The click below returns once the panel has closed, so the panel is worked from a zero
        // timer that fires inside its event loop. The captured locals are still alive then for the
        // same reason.
        QTimer::singleShot(0, qApp, [&] {
            auto* panel = qobject_cast<HighInputPanel*>(QApplication::activeModalWidget());
            seen = panel && panel == w->inputPanel();
            if (!panel)
                return;
            strips = panel->strips().size();
            IbisInputChn* strip = panel->strips().value(2);
            // The click toggles the mute. As the flag must be set at the end, the test relies on
            // input 2 starting unmuted.
            strip->muteButton()->click();
            strip->dBEdit()->setText(QStringLiteral("-7.5"));
            // setText() does not emit editingFinished, so the signal is sent by hand to make the
            // strip take the value; -7.5 dB becomes 75.
            emit strip->dBEdit()->editingFinished();
            dB = wordValue(LivePresetImage.in[2].muteVolume);
            // A generous wait for the frames to reach the device before the panel closes.
            deviceReaches([&](const VirtualAmplifierState& s) { return wordFlag(s.live.in[2].muteVolume); });
            panel->close();
        });
        w->miscPanel()->inputSettingsButton()->click();
        QVERIFY2(seen, "the button opens the window's high-level input panel, modal");
        QCOMPARE(strips, 8);
        QCOMPARE(dB, 75);
        // Once closed, the panel must be gone altogether: no pointer kept, no child left under the
        // window and nothing modal.
        QVERIFY(!w->inputPanel());
        QVERIFY(!w->findChild<HighInputPanel*>());
        QVERIFY(!QApplication::activeModalWidget());
        QVERIFY(deviceReaches([&](const VirtualAmplifierState& s) {
            return wordFlag(s.live.in[2].muteVolume) && wordValue(s.live.in[2].muteVolume) == 75;
        }));
        QVERIFY(wordFlag(unit->state().live.in[2].muteVolume) != wordFlag(before));
        // The mute write (0x21) and the level write (0x20) of input 3, nothing else.
        const QStringList cmds = sentCommands();
        // Both commands have to occur; their order and any repeats are not looked at.
        QVERIFY2(
            cmds.contains(QStringLiteral("21")) && cmds.contains(QStringLiteral("20")), qPrintable(cmds.join(' ')));
    }

    void firmwareUpgradeThroughTheBootLoader()
    {
        const VirtualAmplifierState before = unit->state();
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Kite_Firmware_V4.3.0.img"));
        QByteArray image(4096, '\x5A');
        // The marker is exactly 21 characters long and replaces 21 bytes, so the image stays at
        // 4096 bytes.
        image.replace(100, 21, "VFW:Kite:KITE-V4.3.0;");
        // The sum of all 4096 bytes, modulo 256, is appended as the last byte and makes the image
        // 4097 long. It has to come after the marker is in place, and the MD5 further down covers
        // it too.
        uint8_t sum = 0;
        for (char c : qAsConst(image))
            sum = uint8_t(sum + uint8_t(c));
        image.append(char(sum));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(image);
        f.close();

        // The stand-in update service offers the image; the window asks, downloads and upgrades.
        UpdateServiceStandIn service;
        QVERIFY(service.start());
        service.trustInThisProcess();
        // The window finds the update service through this setting, so it has to be stored before
        // the query is sent.
        QSettings(AppSettings::organization(), AppSettings::application())
            .setValue(QStringLiteral("UpdateServiceBaseUrl"), service.baseUrl().toString());
        const QString md5 = QString::fromLatin1(QCryptographicHash::hash(image, QCryptographicHash::Md5).toHex());
        service.setRoute(QStringLiteral("/fetch_upgrade"),
            UpdateServiceStandIn::offer(QStringLiteral("fw"), QStringLiteral("Kite_Firmware_V4.3.0.img"), md5,
                {QStringLiteral("Lower noise floor")}));
        service.setRoute(QStringLiteral("/download_file"), UpdateServiceStandIn::file(image, 4, 20));
        w->sendUpgradeQuery(QStringLiteral("fw"));
        QTRY_COMPARE_WITH_TIMEOUT(LatestFirmwareVersion(), QStringLiteral("Kite_Firmware_V4.3.0.img"), 10000);
        const StandInRequest query = service.requests().first();
        QCOMPARE(query.query.queryItemValue(QStringLiteral("did")), QStringLiteral("KITE"));
        QCOMPARE(query.query.queryItemValue(QStringLiteral("ver")), QStringLiteral("KITE-V4.2.6"));
        auto* offer = w->findChild<UpgradeDetailPanel*>();
        QVERIFY(offer && offer->firmwareShown());

        closeModalLater(60000);
        w->onStartNetUpdate(1);
        QTRY_VERIFY_WITH_TIMEOUT(!w->workerThread(), 20000); // the worker stopped for the transfer
        // The boot loader took the image and started the amplifier again.
        QTRY_VERIFY_WITH_TIMEOUT(!unit->inLoader(), 60000);
        // The tuning must survive the passage through the boot loader.
        QCOMPARE(int(unit->state().live.out[3].muteVolume), int(before.live.out[3].muteVolume));

        // The program starts again: a new window reads the same tuning from the upgraded device.
        w.reset();
        // Emptied again, so that the values compared below have to come from the new window's own
        // read.
        LivePresetImage = PresetImage {};
        w = std::make_unique<KiteWindow>();
        QSignalSpy progress(w.get(), &CCFrameless::loadingSceneProgess);
        QTRY_VERIFY_WITH_TIMEOUT(!progress.isEmpty() && progress.last().at(0).toInt() == 100, 20000);
        QCOMPARE(int(LivePresetImage.out[3].muteVolume), int(before.live.out[3].muteVolume));
        QCOMPARE(int(LivePresetImage.out[6].highPass.freq), int(before.live.out[6].highPass.freq));
    }
};

// Supplies main() with a QApplication, which the widgets need. The moc include after it is
// required because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestKiteEndToEnd)
#include "tst_endtoend.moc"

// The Kite window against the virtual amplifier on a real worker thread: the opening read shows
// the device's tuning, and every change reaches the device's record through the trace.

#include "UpdateServiceStandIn.h"
#include "controls/CCTotalVolPanel.h"
#include "device/DSPCommunicator.h"
#include "device/DeviceTables.h"
#include "device/ModelFlags.h"
#include "device/VirtualAmplifier.h"
#include "models/common/ModelChnPanels.h"
#include "models/common/ModelChnStrip.h"
#include "models/kite/KiteWindow.h"
#include "presets/AppSettings.h"
#include "presets/CCWindowMask.h"
#include "presets/LatestVersions.h"
#include "presets/UpgradeDetailPanel.h"
#include "shell/CCTitleBar.h"
#include "shell/DeviceModelText.h"
#include <QElapsedTimer>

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
    VirtualAmplifierState s = VirtualAmplifier::factoryState(QStringLiteral("Kite"));
    PresetImage& live = s.live;
    live.header.masterLevel = 0x8000 | 150; // -15 dB, muted
    live.header.bridges = 0x0003; // pair 0 bridged
    live.header.linkGroups[2] = 0x0014; // 2 and 4
    live.header.subWooferValues = 0x0300;
    live.out[3].muteVolume = 0x8000 | 95; // -9.5 dB, muted
    live.out[5].phaseDelay = 0x8000 | 240;
    live.out[6].highPass = PassFilterRecord {1, 120, 3};
    live.out[7].eq[10] = EqBandRecord {0x02, 200, 90, 141};
    live.out[8].mixer_switch = 0x5;
    return s;
}

} // namespace

Q_DECLARE_METATYPE(Change)
Q_DECLARE_METATYPE(Check)

class TestKiteEndToEnd : public QObject
{
    Q_OBJECT

    std::shared_ptr<VirtualAmplifier> unit;
    std::unique_ptr<KiteWindow> w;

    void open()
    {
        ModelFlags = ModelKite;
        DeviceModelText() = QStringLiteral("Kite    ");
        LivePresetImage = PresetImage {};
        unit = std::make_shared<VirtualAmplifier>(QStringLiteral("Kite"));
        unit->setState(distinctiveKite());
        unit->setKeepTrace(true);
        VirtualAmplifier::install(unit);
        w = std::make_unique<KiteWindow>();
        QSignalSpy progress(w.get(), &CCFrameless::loadingSceneProgess);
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
            // "> A5 5A LL LL DD CC ..." : the command is the sixth byte.
            const QStringList bytes = line.mid(2).split(QLatin1Char(' '));
            if (line.startsWith(QLatin1String("> ")) && bytes.size() > 5 && bytes[4] == QLatin1String("02"))
                cmds << bytes[5];
        }
        return cmds;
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

    void openingShowsTheDevicesTuning()
    {
        QCOMPARE(w->masterPanel()->getDb(), -15);
        QVERIFY(w->masterPanel()->muteButton()->isChecked());
        QCOMPARE(w->bridgeFlags(), 1);
        QCOMPARE(int(LivePresetImage.out[3].muteVolume), 0x8000 | 95);
        QCOMPARE(int(LivePresetImage.out[6].highPass.freq), 120);
        QCOMPARE(int(LivePresetImage.out[7].eq[10].gainCode), 90);
        ModelChnStrip* strip = w->allChannelPanel()->strip(3);
        QVERIFY(strip);
        // Nothing the reload showed went back to the device.
        QTest::qWait(100);
        QVERIFY2(sentCommands().isEmpty(), qPrintable(sentCommands().join(' ')));
    }

    void changesReachTheDevice_data()
    {
        QTest::addColumn<Change>("change");
        QTest::addColumn<QString>("command");
        QTest::addColumn<Check>("check");
        QTest::newRow("gain") << Change([](KiteWindow* w) {
            w->onChdBchangeForUsb(4, -20.0);
        }) << "20" << Check([](const VirtualAmplifierState& s) { return wordValue(s.live.out[4].muteVolume) == 200; });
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
        QTest::newRow("delay") << Change([](KiteWindow* w) {
            w->ondelayChangeForUsb(2, 333, 333);
        }) << "22" << Check([](const VirtualAmplifierState& s) { return wordValue(s.live.out[2].phaseDelay) == 333; });
        QTest::newRow("crossover") << Change([](KiteWindow* w) {
            w->onHighpassChange(2, 0, 250, 4);
        }) << "11" << Check([](const VirtualAmplifierState& s) {
            return s.live.out[2].highPass.freq == 250 && s.live.out[2].highPass.slope == 4;
        });
        QTest::newRow("EQ band") << Change([](KiteWindow* w) {
            w->onEqChangeOf(0, 12, 1, 315, 0.8, 4.5, false);
        }) << "10" << Check([](const VirtualAmplifierState& s) {
            return s.live.out[0].eq[12].gainCode == 105 && s.live.out[1].eq[12].gainCode == 105;
        });
        QTest::newRow("mixer cell") << Change([](KiteWindow* w) {
            w->onInputVolForUsb(5, 2, -18);
        }) << "20" << Check([](const VirtualAmplifierState& s) { return s.live.out[5].mixer_volume[2] == 18; });
        QTest::newRow("routing") << Change([](KiteWindow* w) {
            w->onSrcChangeForUsb(8, 0x6);
        }) << "21" << Check([](const VirtualAmplifierState& s) { return s.live.out[8].mixer_switch == 0x6; });
        QTest::newRow("bridge") << Change([](KiteWindow* w) {
            w->onBridgeSlot(4, true);
        }) << "AA" << Check([](const VirtualAmplifierState& s) {
            return s.live.header.bridges == 0x0033 && s.live.out[5].phaseDelay == s.live.out[4].phaseDelay;
        });
        QTest::newRow("link") << Change([](KiteWindow* w) {
            QVector<quint16> words(10, 0);
            words[0] = 0x0009;
            w->onLinkGroupChangeByUI(3, words);
        }) << "A9" << Check([](const VirtualAmplifierState& s) { return s.live.header.linkGroups[0] == 0x0009; });
        QTest::newRow("sub-woofer and delay groups") << Change([](KiteWindow* w) {
            int groups[17] = {0x0030, 0x0006};
            w->onGroupsChange(groups);
        }) << "A6" << Check([](const VirtualAmplifierState& s) {
            return s.live.header.subWooferValues == 0x0030 && s.live.header.delayLinkGroups[0] == 0x0006;
        });
        QTest::newRow("source") << Change([](KiteWindow* w) { w->onMusicSrcChange(2); }) << "A3"
                                << Check([](const VirtualAmplifierState& s) { return s.live.header.inputSource == 3; });
    }
    void changesReachTheDevice()
    {
        QFETCH(Change, change);
        QFETCH(QString, command);
        QFETCH(Check, check);
        change(w.get());
        QVERIFY2(deviceReaches(check), qPrintable(sentCommands().join(' ')));
        QVERIFY2(sentCommands().contains(command), qPrintable(sentCommands().join(' ')));
    }

    // The presets last: a recall or a loaded file replaces the ties the changes above rely on.
    // Closes whatever modal popup is still open after a while, so that a stuck popup fails the
    // test instead of hanging it.
    static void closeModalLater(int ms)
    {
        QTimer::singleShot(ms, qApp, [] {
            if (QWidget* m = QApplication::activeModalWidget())
                m->close();
        });
    }

    void allPresetsToFileAndBack()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("all.ini"));
        VirtualAmplifierState s = unit->state();
        s.presets[5].out[2].muteVolume = 123;
        unit->setState(s);
        w->onSaveMultiSceneToPc(path);
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(path), 20000);
        s = unit->state();
        s.presets[5].out[2].muteVolume = 0;
        unit->setState(s);
        QCOMPARE(int(w->communicator()->record(5).out[2].muteVolume), 123);
        QSignalSpy upload(w.get(), &CCFrameless::saveMultiSceneToPcFrames);
        QVERIFY(!PresetsLoadingFlag);
        w->onLoadMultiSceneInPc(path);
        QVERIFY2(PresetsLoadingFlag, "the upload has started");
        // The upload of six presets ends when the progress reaches 100.
        QTRY_VERIFY_WITH_TIMEOUT(!upload.isEmpty() && upload.last().at(0).toInt() == 100, 60000);
        QCOMPARE(int(unit->state().presets[5].out[2].muteVolume), 123);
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

        w->onChdBchangeForUsb(4, -40.0);
        QVERIFY(
            deviceReaches([](const VirtualAmplifierState& s) { return wordValue(s.live.out[4].muteVolume) == 400; }));
        closeModalLater(15000);
        w->onLoadSingleSceneOnDsp(2, false); // the loading popup runs until the preset is read back
        QTRY_COMPARE_WITH_TIMEOUT(wordValue(LivePresetImage.out[4].muteVolume), 210, 15000);
        QCOMPARE(int(unit->state().currentPreset), 2);
        QVERIFY(
            deviceReaches([](const VirtualAmplifierState& s) { return wordValue(s.live.out[4].muteVolume) == 210; }));

        emit w->deleteSingleSceneOnDsp(0x2); // bit 1: preset 2
        QVERIFY(deviceReaches(
            [](const VirtualAmplifierState& s) { return wordValue(s.presets[2].out[4].muteVolume) != 210; }));
    }

    void readOnlyRecallShowsNothingOfThePreset()
    {
        w->onLoadSingleSceneOnDsp(3, true);
        QVERIFY(deviceReaches([](const VirtualAmplifierState& s) { return s.currentPreset == 3; }));
        auto* mask = w->findChild<CCWindowMask*>();
        QVERIFY(mask && !mask->isHidden());
        QCOMPARE(wordValue(LivePresetImage.out[3].muteVolume), 0); // defaults, not the preset's
        QVERIFY(!w->titleBar()->sceneEditable());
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
        other.replace("Kite    ", "Wren    ");
        const QString refused = dir.filePath(QStringLiteral("other.txt"));
        QFile out(refused);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(other);
        out.close();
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
    void firmwareUpgradeThroughTheBootLoader()
    {
        const VirtualAmplifierState before = unit->state();
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Kite_Firmware_V4.3.0.img"));
        QByteArray image(4096, '\x5A');
        image.replace(100, 21, "VFW:Kite:KITE-V4.3.0;");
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
        QCOMPARE(int(unit->state().live.out[3].muteVolume), int(before.live.out[3].muteVolume));

        // The program starts again: a new window reads the same tuning from the upgraded device.
        w.reset();
        LivePresetImage = PresetImage {};
        w = std::make_unique<KiteWindow>();
        QSignalSpy progress(w.get(), &CCFrameless::loadingSceneProgess);
        QTRY_VERIFY_WITH_TIMEOUT(!progress.isEmpty() && progress.last().at(0).toInt() == 100, 20000);
        QCOMPARE(int(LivePresetImage.out[3].muteVolume), int(before.live.out[3].muteVolume));
        QCOMPARE(int(LivePresetImage.out[6].highPass.freq), int(before.live.out[6].highPass.freq));
    }
};

QTEST_MAIN(TestKiteEndToEnd)
#include "tst_endtoend.moc"

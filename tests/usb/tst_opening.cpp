// The whole opening conversation: the worker on its thread, the virtual Kite, the protocol object
// on this thread, wired as a model window wires them.

#include "usb_tests.h"

#include "device/DSPCommunicator.h"
#include "device/DeviceTables.h"
#include "device/ModelFlags.h"
#include "device/UsbWorkerHost.h"
#include "tests/support/LogCapture.h"

#include <QCoreApplication>
#include <QTimer>
#include <QtTest>

#include <cstring>

namespace {

const QString kHeartbeat = QStringLiteral("A5 5A 02 00 01 66 39 D2");

// The requests of one whole opening read of a fresh virtual Kite (heartbeats left out: where they
// fall depends on how fast this thread answers), driven step by step or by the worker's own clock.
struct OpeningRun
{
    QStringList requests;
    int progress = 0;
    bool last = false;
};

// The protocol object on this thread and the worker, wired as a model window wires them.
void wire(UsbWorkerHost& host, DSPCommunicator& comm)
{
    QObject::connect(&comm, &DSPCommunicator::eqParams_0x16, host.worker(), &UsbThread::onInputMatric);
    QObject::connect(host.worker(), &UsbThread::readData, &comm, [&comm](uint8_t* t) {
        comm.dispatchReply(t);
        delete[] t;
    });
    QObject::connect(host.worker(), &UsbThread::requestWritten, &comm,
        [&comm](QByteArray frame) { comm.requestSent(reinterpret_cast<const unsigned char*>(frame.constData())); });
}

OpeningRun runOpening(bool ownClock)
{
    OpeningRun run;
    InstalledUnit installed(QStringLiteral("Kite"));
    ModelFlags = ModelKite;
    PresetUnlockPending = true;
    UsbWorkerHost host;
    DSPCommunicator comm(10, 8);
    wire(host, comm);
    QObject::connect(&comm, &DSPCommunicator::loadingProgressUpdated, [&run](bool l) {
        ++run.progress;
        run.last = l;
    });
    if (ownClock) {
        // As a window would: nothing open yet, the clock's first step opens the device.
        host.run([](UsbThread& w) { w.startPolling(10); });
        if (!QTest::qWaitFor([&run] { return run.last; }, 60000))
            qWarning("the clocked opening read did not end");
        host.run([](UsbThread& w) { w.stopPolling(); });
    } else {
        host.open();
        for (int i = 0; i < 3000 && !run.last; ++i) {
            host.step();
            QCoreApplication::processEvents();
        }
    }
    host.stop();
    QCoreApplication::processEvents();
    for (const QString& line : installed.sent())
        if (line != kHeartbeat)
            run.requests << line;
    return run;
}

// A timer touched from another thread than its own warns "Timers cannot ...".
int timerWarnings()
{
    return LogCapture::count(QStringLiteral("Timers cannot"));
}

} // namespace

class TestOpening : public QObject
{
    Q_OBJECT
private slots:
    void readsTheWholeDevice()
    {
        InstalledUnit installed(QStringLiteral("Kite"));
        VirtualAmplifierState s = installed.unit->state();
        s.live.out[4].muteVolume = 0x8123;
        s.live.in[7].eq[9].freq = 12345;
        writeNameField(s.names[5], 20, QByteArray("Evening"));
        s.thresholds[2] = -42;
        s.locks[2].enabled = 1;
        std::memcpy(s.locks[2].password, "246810", 7);
        installed.unit->setState(s);

        ModelFlags = ModelKite;
        UsbWorkerHost host;
        DSPCommunicator comm(10, 8);
        wire(host, comm);
        int progress = 0;
        bool last = false;
        // Once the device has named itself, reading its tuning never blanks its identity.
        bool named = false;
        bool blanked = false;
        QObject::connect(&comm, &DSPCommunicator::loadingProgressUpdated, [&](bool l) {
            ++progress;
            last = l;
            const bool hasName = LivePresetImage.info.deviceModel[0] != 0;
            named = named || hasName;
            blanked = blanked || (named && !hasName) || LivePresetImage.info.numOut != 10;
        });
        QCOMPARE(host.open(), 0);
        for (int i = 0; i < 3000 && !last; ++i) {
            host.step();
            QCoreApplication::processEvents();
        }
        QVERIFY(last);
        QVERIFY(named);
        QVERIFY(!blanked);
        QCOMPARE(progress, 87 + 7 + 3 + 1);
        QCOMPARE(std::memcmp(&LivePresetImage.out, &s.live.out, 10 * sizeof s.live.out[0]), 0);
        QCOMPARE(std::memcmp(&LivePresetImage.in, &s.live.in, 8 * sizeof s.live.in[0]), 0);
        QCOMPARE(presetName(5), QByteArray("Evening"));
        QCOMPARE(LivePresetImage.info.thresholds[2], -42);
        QCOMPARE(int(PresetLockTable[2].enabled), 1);
        QCOMPARE(presetLockPassword(2), QByteArray("246810"));
        QCOMPARE(int(PresetLockTable[1].enabled), 0);
        QCOMPARE(QByteArray(LivePresetImage.info.deviceModel), QByteArray("Kite    "));
        QCOMPARE(QByteArray(LivePresetImage.info.deviceVersion), s.version);
        QCOMPARE(QByteArray(LivePresetImage.info.deviceNo), s.serial);
        QCOMPARE(int(LivePresetImage.info.deviceId[1]), int(s.deviceId[0]));

        // A later read of the live tuning (as after a recall) keeps the identity all through.
        last = false;
        comm.resetInitDone();
        comm.dsp_read_preset_chunk(0, 0, 0, 0);
        for (int i = 0; i < 3000 && !last; ++i) {
            host.step();
            QCoreApplication::processEvents();
        }
        QVERIFY(last);
        QVERIFY(!blanked);
        QCOMPARE(QByteArray(LivePresetImage.info.deviceVersion), s.version);
        host.stop();
        QCoreApplication::processEvents();
    }

    // The worker's own clock keeps the cadence of the stepped read: the same requests in the same
    // order, the whole device read, every 10 ms on a precise timer.
    void ownClockReadsAsTheStepsDo()
    {
        const OpeningRun stepped = runOpening(false);
        OpeningRun clocked;
        int warnings = 0;
        {
            LogCapture log;
            clocked = runOpening(true);
            warnings = timerWarnings();
        }
        QVERIFY(stepped.last);
        QCOMPARE(stepped.progress, 87 + 7 + 3 + 1);
        QCOMPARE(clocked.progress, stepped.progress);
        QCOMPARE(clocked.requests.size(), 105);
        QCOMPARE(clocked.requests, stepped.requests);
        QCOMPARE(warnings, 0);
    }

    void ownClockSettings()
    {
        InstalledUnit installed(QStringLiteral("Kite"));
        LogCapture log;
        {
            UsbWorkerHost host;
            QVERIFY(!host.run([](UsbThread& w) { return w.isPolling(); }));
            host.run([](UsbThread& w) { w.startPolling(18); });
            QVERIFY(host.run([](UsbThread& w) { return w.isPolling(); }));
            QCOMPARE(host.run([](UsbThread& w) { return w.pollIntervalMs(); }), 18);
            QCOMPARE(host.run([](UsbThread& w) { return w.findChild<QTimer*>()->timerType(); }), Qt::PreciseTimer);
            QTRY_VERIFY_WITH_TIMEOUT(host.run([](UsbThread& w) { return w.isOpen(); }), 30000);
            host.run([](UsbThread& w) { w.stopPolling(); });
            QVERIFY(!host.run([](UsbThread& w) { return w.isPolling(); }));
            host.run([](UsbThread& w) { w.startPolling(10); });
            // Ended while polling: the clock stops on its own thread.
        }
        QCOMPARE(timerWarnings(), 0);
    }
};

DSP_TEST(TestOpening);

#include "tst_opening.moc"

// The whole opening conversation: the worker on its thread, the virtual Kite, the protocol object
// on this thread, wired as a model window wires them.

#include "usb_tests.h"

#include "device/DSPCommunicator.h"
#include "device/DeviceTables.h"
#include "device/ModelFlags.h"
#include "device/UsbWorkerHost.h"

#include <QCoreApplication>
#include <QtTest>

#include <cstring>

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
        QObject::connect(&comm, &DSPCommunicator::eqParams_0x16, host.worker(), &UsbThread::onInputMatric);
        QObject::connect(host.worker(), &UsbThread::readData, &comm, [&comm](uint8_t* t) {
            comm.dispatchReply(t);
            delete[] t;
        });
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
};

DSP_TEST(TestOpening);

#include "tst_opening.moc"

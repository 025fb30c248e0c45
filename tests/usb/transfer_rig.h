#pragma once

// The worker on its own clock and thread, a virtual unit, the protocol object on the test's
// thread, wired as a model window wires them (the opening read begun when the worker has opened
// the unit, every transfer given up when the worker reports the link lost). What the installer
// is told is collected.

#include "usb_tests.h"

#include "device/DSPCommunicator.h"
#include "device/DeviceTables.h"
#include "device/DeviceUiHooks.h"
#include "device/ModelFlags.h"
#include "device/UsbWorkerHost.h"

#include <QCoreApplication>
#include <QtTest>

// Short enough for many rows, long against the worker's 10 ms steps.
constexpr int kTimeoutMs = 1000;

// Set before the protocol object writes the model's defaults.
struct RigModel
{
    RigModel(uint32_t bit) { ModelFlags = bit; }
};

struct Rig
{
    using T = DSPCommunicator::Transfer;

    explicit Rig(
        const QString& model = QStringLiteral("Kite"), uint32_t bit = ModelKite, int numOut = 10, int numIn = 8)
        : modelBit(bit)
        , installed(model)
        , comm(numOut, numIn)
    {
        PasswordSupportFlag = true;
        PresetUnlockPending = false;
        DeviceUiHooks hooks;
        hooks.savedNotice = [this] { ++saved; };
        hooks.deletedNotice = [this] { ++deleted; };
        hooks.message = [this](const QString&, const QString& text, DeviceUiHooks::Icon) { words << text; };
        installDeviceUiHooks(hooks);
        UsbThread* w = host.worker();
        // The worker's clock, on its 10 ms steps.
        host.run([](UsbThread& u) { UsbThreadProbe::setRequestBudget(u, kTimeoutMs / 10); });
        QObject::connect(&comm, &DSPCommunicator::eqParams_0x16, w, &UsbThread::onInputMatric);
        QObject::connect(w, &UsbThread::readData, &comm, [this](uint8_t* t) {
            comm.dispatchReply(t);
            delete[] t;
        });
        QObject::connect(w, &UsbThread::requestWritten, &comm,
            [this](QByteArray f) { comm.requestSent(reinterpret_cast<const unsigned char*>(f.constData())); });
        QObject::connect(w, &UsbThread::requestDropped, &comm, [this](QByteArray f) {
            ++dropped;
            comm.requestDropped(reinterpret_cast<const unsigned char*>(f.constData()));
        });
        QObject::connect(w, &UsbThread::requestUnanswered, &comm,
            [this](QByteArray f) { comm.requestUnanswered(reinterpret_cast<const unsigned char*>(f.constData())); });
        QObject::connect(w, &UsbThread::usbInitFinish, &comm, [this] { comm.beginTransfer(T::OpeningRead); });
        QObject::connect(w, &UsbThread::usbError, &comm, [this] { comm.abandonTransfers(); });
        QObject::connect(&comm, &DSPCommunicator::transferAbandoned, &comm, [this](T kind) { abandoned << kind; });
        QObject::connect(&comm, &DSPCommunicator::loadingProgressUpdated, &comm, [this](bool last) { opened |= last; });
        QObject::connect(&comm, &DSPCommunicator::fetchPrefsUpdated, &comm, [this](bool last) { fetched |= last; });
    }
    ~Rig()
    {
        host.stop();
        QCoreApplication::processEvents();
        installDeviceUiHooks({});
    }
    VirtualAmplifier& unit() { return *installed.unit; }
    // The worker on its own 10 ms clock; its first step opens the unit.
    void run()
    {
        host.run([](UsbThread& w) { w.startPolling(10); });
    }
    bool openAndRead()
    {
        run();
        return QTest::qWaitFor([this] { return opened && !comm.transferRunning(); }, 30000);
    }
    // Nothing waits in the worker's queue and nothing is out.
    bool idle()
    {
        return host.run([](UsbThread& w) { return UsbThreadProbe::idle(w); });
    }
    // Whether the unit has heard a request that begins with these trace bytes.
    bool heard(const QString& start) const { return timesHeard(start) > 0; }
    int timesHeard(const QString& start) const
    {
        int n = 0;
        for (const QString& line : installed.sent())
            n += line.startsWith(start) ? 1 : 0;
        return n;
    }
    // A recall as the window asks for it: the transfer first, then its request.
    void recall(int preset, bool readOnly)
    {
        QVERIFY(comm.beginTransfer(T::Recall));
        if (readOnly)
            comm.setSuppressPresetReread(true);
        UsbThread* w = host.worker();
        QMetaObject::invokeMethod(w, [w, preset] { w->onLoadSingleScene(preset); });
    }

    RigModel modelBit;
    InstalledUnit installed;
    UsbWorkerHost host;
    DSPCommunicator comm;
    QStringList words;
    QList<T> abandoned;
    bool opened = false;
    bool fetched = false;
    int saved = 0;
    int deleted = 0;
    int dropped = 0; // requests the worker's queue could not take
};

// Begins a transfer of kind as the window does: the transfer first, then its request (the
// presets read into file, a store or a delete of preset 2, a password write, a factory reset).
inline void beginAsTheWindowDoes(Rig& rig, DSPCommunicator::Transfer kind, const QString& file)
{
    using T = DSPCommunicator::Transfer;
    UsbThread* w = rig.host.worker();
    if (kind == T::PresetsRead) {
        QVERIFY(rig.comm.fetchPrefsToFile(file));
        return;
    }
    QVERIFY(rig.comm.beginTransfer(kind));
    switch (kind) {
    case T::Store: {
        const QByteArray name = UsbThread::presetStoreName(2);
        QMetaObject::invokeMethod(w, [w, name] { w->onSaveSingleScene(2, name); });
        break;
    }
    case T::Delete:
        QMetaObject::invokeMethod(w, [w] { w->onDeleteSingleScene(0x02); });
        break;
    case T::PasswordWrite:
        rig.comm.dsp_send_preset_pwd_para(1, 1, "123456");
        break;
    case T::FactoryReset:
        QMetaObject::invokeMethod(w, [w] { w->onResetDSP(); });
        break;
    default:
        break;
    }
}

#pragma once

// The worker that owns the amplifier's HID device in normal operation. It lives on a thread of
// its own and is reached only through queued calls: it queues complete reports in TxRing, writes
// at most one per poll step and waits for that request's own answer before the next
// (stop-and-wait), sends a heartbeat about once a second when idle, queues the first read of the
// live tuning half a second after each open, and hands every received report up. A request whose
// answer does not come within a short wait is written again, a few times, when sending it twice
// does no harm; its request budget is the one clock of a request: when it runs out the worker
// stops waiting and says so.

#include "device/DeviceFrame.h"
#include "device/HidTransport.h"
#include "device/RequestFrames.h"
#include "device/TxRing.h"

#include <QByteArray>
#include <QMetaType>
#include <QObject>
#include <QString>
#include <QVector>

#include <array>
#include <cstdint>
#include <memory>

class DeviceFrame;
class QTimer;

// Subwoofer mask, then the 16 delay-link group words (each sent as its low 16 bits).
using GroupValues = std::array<int, 17>;
// The same as read from the device: 17 big-endian 16-bit words.
using GroupBlock = std::array<uint8_t, 34>;
Q_DECLARE_METATYPE(GroupValues)
Q_DECLARE_METATYPE(GroupBlock)

// Registers the argument types of the worker's queued signals and slots (buffers, group values).
void registerUsbMetaTypes();

class UsbThread : public QObject
{
    Q_OBJECT
public:
    static constexpr int kStepsPerCycle = 101; // counter 0 to 100
    static constexpr int kFirstReadStep = 50;
    static constexpr int kHandshakeSteps = 5; // counter 0 to 4
    static constexpr int kHeartbeatBudget = 10;
    static constexpr int kRequestBudget = 500;
    // Poll steps an answer is waited for before the request is written again: the unit answers
    // within a step or two, so this is a lost answer (or request), not a slow one.
    static constexpr int kAnswerWaitSteps = 10;
    // Writes of one request at most, the first included, all within its request budget.
    static constexpr int kRequestTries = 4;
    static constexpr int kEnterLoaderRetryMs = 20;
    static constexpr int kEnterLoaderTries = 50; // about one second, then usbError

    // Without a transport the program's own is taken (HidTransport::create).
    explicit UsbThread(QObject* parent = nullptr);
    explicit UsbThread(std::unique_ptr<HidTransport> transport, QObject* parent = nullptr);
    ~UsbThread() override;

    // The 20-byte name entry a store carries, copied from PresetNameTable on the GUI thread.
    static QByteArray presetStoreName(int sn);

    bool isOpen() const { return m_transport && m_transport->isOpen(); }
    bool isPolling() const;
    int pollIntervalMs() const;

public slots:
    // Opens 0x048E/0x5752, non-blocking; resets the counters and the queue. 0, or -1 when no
    // device answers (then nothing changes).
    int usbInit();
    void usbClose();
    // 0 when a device answers in its boot-loader identity; keeps no handle.
    int usbInitBoot();

    void UsbReadAnd(); // one poll step
    void UsbReadAndHandshake(); // one detection step

    // The poll on the worker's own thread: the step an owner's timer asks for (UsbReadAnd, then
    // an open while the device is closed), every intervalMs, so that a busy owner's thread (a window
    // being built, a reload into its panels) no longer delays the device's cadence. Stopped by
    // stopPolling or when the thread ends.
    void startPolling(int intervalMs);
    void stopPolling();
    void pollStep();

    // A 64-byte frame on the heap: queued behind report id 0, then freed.
    void onInputMatric(const unsigned char* data);
    // 64-byte frames, queued in their order.
    void queueFrames(const QVector<QByteArray>& frames);
    void onChnRename(QByteArray name, char chn);
    // A 3-byte block on the heap: auto-mute seconds, power-save low byte, high bits; freed here.
    void onAutoMuteAndLp(unsigned char* data);
    void onGroupsChange(GroupValues groups);
    void onGroupsChangeEnv(GroupBlock gp);
    void onSrcChange(int src);
    void onLoadSingleScene(int sn);
    // name: the 20-byte entry of preset sn (presetStoreName).
    void onSaveSingleScene(int sn, QByteArray name);
    void onDeleteSingleScene(int flgs);
    void onResetDSP();
    void onUpdateFire(QString fileName);
    // Runs on the caller's (GUI) thread: only renames PresetNameTable entry scene.
    void onSetSingleSceneName(char* name, int scene);

signals:
    // A received 64-byte report on the heap; the receiver frees it with delete[].
    void readData(uint8_t* t);
    // A queued request has gone out to the device: its 64-byte frame (heartbeats are not told).
    void requestWritten(QByteArray frame);
    // The queue was full: this 64-byte request never goes out.
    void requestDropped(QByteArray frame);
    // No answer to this 64-byte request came within the request budget: the worker has stopped
    // waiting for it, and whatever waited for its answer is given up.
    void requestUnanswered(QByteArray frame);
    void usbError();
    void usbInitFinish();
    void UpdateFire_14Cmd();

private:
    // Tests look at the queue, the counters and the wait for an answer, and set the request
    // budget, through this (tests/support/UsbThreadProbe.h), on the worker's thread.
    friend struct UsbThreadProbe;

    // Step 1 of both steps: one non-blocking read; false after a read error (usbError emitted).
    bool readStep();
    bool writeReport(const uint8_t report[TxRing::kSlotSize]);
    void pushFrame(const uint8_t frame[64]);
    void pushRequest(const DeviceFrame& frame);

    std::unique_ptr<HidTransport> m_transport;
    TxRing m_ring;
    int m_startup = 0;
    int m_step = 0;
    bool m_inFlight = false;
    int m_heartbeatBudget = 0;
    int m_requestBudget = 0;
    int m_requestBudgetSteps = kRequestBudget; // the poll steps a request's answer is waited for
    int m_answerWaitSteps = kAnswerWaitSteps;
    int m_answerWait = 0; // steps left before the request in flight is written again
    int m_triesLeft = 0; // writes of it still allowed
    bool m_requestOut = false; // the request in flight is a queued one (else the heartbeat)
    uint8_t m_requestFrame[kFrameSize] = {}; // the queued request in flight
    AnswerKey m_awaited; // what the answer of the request in flight (or the heartbeat) carries
    QTimer* m_pollClock = nullptr;
};

#include "device/UsbThread.h"

#include "device/DeviceFrame.h"
#include "device/DeviceTables.h"
#include "device/LoaderFrame.h"
#include "device/RequestFrames.h"

#include <QCoreApplication>
#include <QDebug>
#include <QMetaMethod>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <cstring>

void registerUsbMetaTypes()
{
    static const bool done = [] {
        qRegisterMetaType<uint8_t*>("uint8_t*");
        qRegisterMetaType<unsigned char*>("unsigned char*");
        qRegisterMetaType<const unsigned char*>("const unsigned char*");
        qRegisterMetaType<unsigned char*>("uchar*");
        qRegisterMetaType<GroupValues>("GroupValues");
        qRegisterMetaType<GroupBlock>("GroupBlock");
        return true;
    }();
    Q_UNUSED(done)
}

namespace {
// Stores that belong to the GUI thread's tables are handed to it; the worker never touches them.
template <class F> void onGuiThread(F f)
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || QThread::currentThread() == app->thread())
        f();
    else
        QMetaObject::invokeMethod(app, f, Qt::QueuedConnection);
}
} // namespace

UsbThread::UsbThread(QObject* parent)
    : UsbThread(HidTransport::create(), parent)
{ }

UsbThread::UsbThread(std::unique_ptr<HidTransport> transport, QObject* parent)
    : QObject(parent)
    , m_transport(std::move(transport))
{
    registerUsbMetaTypes();
}

UsbThread::~UsbThread()
{
    if (m_transport)
        m_transport->close();
}

QByteArray UsbThread::presetStoreName(int sn)
{
    if (sn < 0 || sn >= kPresetCount)
        return QByteArray(kPresetNameSize, '\0');
    return QByteArray(PresetNameTable[sn], kPresetNameSize);
}

int UsbThread::usbInit()
{
    if (!m_transport || !m_transport->open(kDeviceVendorId, kDeviceProductId))
        return -1;
    qDebug() << "[UsbInit] open successful";
    m_transport->setNonBlocking();
    m_startup = 0;
    m_step = 0;
    m_inFlight = false;
    m_requestOut = false;
    m_ring.clear();
    emit usbInitFinish();
    return 0;
}

void UsbThread::usbClose()
{
    qDebug() << "UsbThread::usbClose";
    if (m_transport)
        m_transport->close();
}

int UsbThread::usbInitBoot()
{
    if (!m_transport || !m_transport->probe(kDeviceVendorId, kLoaderProductId))
        return -1;
    qDebug() << "[UsbInit] open boot successful";
    return 0;
}

bool UsbThread::readStep()
{
    // Most steps find nothing: read on the stack and allocate only for a report that is handed up.
    uint8_t report[kInReportSize] = {};
    const int n = m_transport->read(report, kInReportSize);
    if (n < 0) {
        qDebug() << "UsbThread::readStep read failed";
        m_inFlight = false;
        m_requestOut = false;
        emit usbError();
        return false;
    }
    if (n == 0)
        return true;
    // A request, the heartbeat too, is released by its own answer only: a late answer to one
    // given up, or a report nobody asked for, must not let the next request out early, nor stand
    // for its answer. A short report is handed up zero-padded to the full 64 bytes receivers rely on.
    if (m_inFlight && (report[4] & 0x80) != 0 && answerKey(report) == m_awaited) {
        m_inFlight = false;
        m_requestOut = false;
    }
    static const QMetaMethod signal = QMetaMethod::fromSignal(&UsbThread::readData);
    if (shouldHandUpReport(report) && isSignalConnected(signal)) {
        auto* buffer = new uint8_t[kInReportSize];
        std::memcpy(buffer, report, kInReportSize);
        emit readData(buffer);
    }
    return true;
}

bool UsbThread::writeReport(const uint8_t report[TxRing::kSlotSize])
{
    return m_transport->write(report, TxRing::kSlotSize) >= 0;
}

void UsbThread::UsbReadAnd()
{
    if (!isOpen())
        return;

    if (!readStep())
        return;

    // The request's budget runs on every step from its going out.
    if (m_requestOut && --m_requestBudget <= 0) {
        qDebug() << "UsbThread::UsbReadAnd no answer to the request in flight, given up";
        m_inFlight = false;
        m_requestOut = false;
        emit requestUnanswered(QByteArray(reinterpret_cast<const char*>(m_requestFrame), kFrameSize));
    }

    // A lost answer (or a lost request) costs a write of the same request: the answer of any try
    // carries the same key, so whichever comes first releases it, and later ones are strays.
    if (m_requestOut && m_triesLeft > 0 && --m_answerWait <= 0) {
        uint8_t report[TxRing::kSlotSize];
        report[0] = 0;
        std::memcpy(report + 1, m_requestFrame, kFrameSize);
        qDebug() << "UsbThread::UsbReadAnd no answer yet, the request is written again";
        if (!writeReport(report)) {
            qDebug() << "UsbThread::UsbReadAnd write failed";
            emit usbError();
            return;
        }
        --m_triesLeft;
        m_answerWait = m_answerWaitSteps;
    }

    if (m_step == 0) {
        if (!m_inFlight) {
            uint8_t report[TxRing::kSlotSize];
            heartbeatRequest().toHidReport(report);
            if (!writeReport(report)) {
                qDebug() << "UsbThread::UsbReadAnd heartbeat write failed";
                emit usbError();
                return;
            }
            m_inFlight = true;
            m_awaited = answerKey(report + 1);
            m_heartbeatBudget = kHeartbeatBudget;
        }
        if (!m_requestOut && --m_heartbeatBudget <= 0)
            m_inFlight = false;
    } else if (m_step == kFirstReadStep) {
        if (m_startup == 0) {
            m_startup = 4;
            qDebug() << "Start Read DSP infomations!";
            pushRequest(presetPieceReadRequest(0, 0, 0, 0));
        }
    } else if (!m_ring.isEmpty()) {
        if (m_inFlight) {
            // The heartbeat is out: a lost answer of it holds the queue a few steps at most.
            if (!m_requestOut && --m_heartbeatBudget <= 0)
                m_inFlight = false;
        } else {
            uint8_t report[TxRing::kSlotSize];
            m_ring.pop(report);
            if (!writeReport(report)) {
                qDebug() << "UsbThread::UsbReadAnd write failed";
                emit usbError();
                return;
            }
            m_inFlight = true;
            m_requestOut = true;
            std::memcpy(m_requestFrame, report + 1, kFrameSize);
            m_awaited = answerKey(m_requestFrame);
            m_requestBudget = m_requestBudgetSteps;
            m_answerWait = m_answerWaitSteps;
            m_triesLeft = mayRepeat(m_requestFrame) ? kRequestTries - 1 : 0;
            static const QMetaMethod written = QMetaMethod::fromSignal(&UsbThread::requestWritten);
            if (isSignalConnected(written))
                emit requestWritten(QByteArray(reinterpret_cast<const char*>(report + 1), kFrameSize));
        }
    }

    if (++m_step >= kStepsPerCycle)
        m_step = 0;
}

void UsbThread::UsbReadAndHandshake()
{
    if (!isOpen())
        return;
    if (!readStep())
        return;
    if (m_step == kHandshakeSteps - 1) {
        uint8_t report[TxRing::kSlotSize];
        modelQueryRequest().toHidReport(report);
        if (!writeReport(report)) {
            qDebug() << "UsbThread::UsbReadAndHandshake write failed";
            emit usbError();
            return;
        }
    }
    if (++m_step >= kHandshakeSteps)
        m_step = 0;
}

void UsbThread::pollStep()
{
    UsbReadAnd();
    if (!isOpen())
        usbInit();
}

void UsbThread::startPolling(int intervalMs)
{
    if (!m_pollClock) {
        m_pollClock = new QTimer(this);
        // Coarse timers of 20 ms and less are precise anyway; said here so that it stays so.
        m_pollClock->setTimerType(Qt::PreciseTimer);
        connect(m_pollClock, &QTimer::timeout, this, &UsbThread::pollStep);
        // Stopped on its own thread before that thread's loop is gone, wherever the worker is deleted.
        connect(QThread::currentThread(), &QThread::finished, m_pollClock, &QTimer::stop, Qt::DirectConnection);
    }
    m_pollClock->start(intervalMs);
}

void UsbThread::stopPolling()
{
    if (m_pollClock)
        m_pollClock->stop();
}

bool UsbThread::isPolling() const
{
    return m_pollClock && m_pollClock->isActive();
}

int UsbThread::pollIntervalMs() const
{
    return m_pollClock ? m_pollClock->interval() : 0;
}

void UsbThread::pushFrame(const uint8_t frame[64])
{
    uint8_t report[TxRing::kSlotSize];
    report[0] = 0;
    std::memcpy(report + 1, frame, kFrameSize);
    if (m_ring.push(report))
        return;
    qDebug() << "UsbThread::pushFrame queue full, report dropped";
    // A transfer would wait for ever for a request that never goes out: its owner is told.
    static const QMetaMethod dropped = QMetaMethod::fromSignal(&UsbThread::requestDropped);
    if (isSignalConnected(dropped))
        emit requestDropped(QByteArray(reinterpret_cast<const char*>(frame), kFrameSize));
}

void UsbThread::pushRequest(const DeviceFrame& frame)
{
    if (frame.isValid())
        pushFrame(frame.data());
}

void UsbThread::onInputMatric(const unsigned char* data)
{
    if (!data)
        return;
    pushFrame(data);
    delete[] data;
}

void UsbThread::queueFrames(const QVector<QByteArray>& frames)
{
    for (const QByteArray& frame : frames) {
        uint8_t bytes[kFrameSize] {};
        std::memcpy(bytes, frame.constData(), size_t(std::min<int>(frame.size(), kFrameSize)));
        pushFrame(bytes);
    }
}

void UsbThread::onChnRename(QByteArray name, char chn)
{
    const int out = static_cast<unsigned char>(chn);
    qDebug() << "UsbThread::onChnRename"
             << " chn: " << out;
    // The record's field holds 14 bytes and a terminator: send what the device can keep, cut at
    // a character boundary, so that the device and LivePresetImage agree.
    constexpr int kStoredNameBytes = int(sizeof(OutputChannelRecord::name)) - 1;
    const int kept = utf8Prefix(name.constData(), name.size(), kStoredNameBytes);
    const QByteArray stored = name.left(kept);
    pushRequest(channelNameRequest(0, out, stored, kStoredNameBytes));
    if (out >= 1 && out <= kMaxOutputs) {
        onGuiThread([stored, out] {
            auto& field = LivePresetImage.out[out - 1].name;
            writeNameField(field, int(sizeof field), stored);
        });
    }
}

void UsbThread::onAutoMuteAndLp(unsigned char* data)
{
    if (!data)
        return;
    qDebug() << "UsbThread::onAutoMuteAndLp"
             << " autoMute: " << data[0] << " powerSave: " << data[1] << data[2];
    pushRequest(autoMuteRequest(data[0]));
    pushRequest(powerSaveRequest(data[1], data[2]));
    delete[] data;
}

void UsbThread::onGroupsChange(GroupValues groups)
{
    qDebug() << "UsbThread::onGroupsChange"
             << " sub: " << groups[0];
    uint16_t words[16];
    for (int i = 0; i < 16; ++i)
        words[i] = uint16_t(groups[size_t(i) + 1]);
    pushRequest(subwooferRequest(uint16_t(groups[0])));
    pushRequest(delayGroupsRequest(words));
}

void UsbThread::onGroupsChangeEnv(GroupBlock gp)
{
    const uint16_t mask = uint16_t(gp[0] << 8 | gp[1]);
    qDebug() << "UsbThread::onGroupsChangeEnv"
             << " sub: " << mask;
    uint16_t words[16];
    for (int i = 0; i < 16; ++i)
        words[i] = uint16_t(gp[size_t(2 + 2 * i)] << 8 | gp[size_t(3 + 2 * i)]);
    pushRequest(subwooferRequest(mask));
    pushRequest(delayGroupsRequest(words));
}

void UsbThread::onSrcChange(int src)
{
    const int source = titleSourceToDevice(src);
    qDebug() << "UsbThread::onSrcChange"
             << " src: " << src << " device: " << source;
    pushRequest(inputSourceRequest(source));
    onGuiThread([source] { LivePresetImage.header.inputSource = uint8_t(source); });
}

void UsbThread::onLoadSingleScene(int sn)
{
    qDebug() << "UsbThread::onLoadSingleScene"
             << " sn: " << sn;
    pushRequest(presetRecallRequest(sn));
}

void UsbThread::onSaveSingleScene(int sn, QByteArray name)
{
    qDebug() << "UsbThread::onSaveSingleScene"
             << " sn: " << sn;
    char entry[kPresetNameFieldSize] = {};
    std::memcpy(entry, name.constData(), size_t(qMin(name.size(), kPresetNameFieldSize)));
    pushRequest(presetStoreRequest(sn, entry));
}

void UsbThread::onDeleteSingleScene(int flgs)
{
    qDebug() << "UsbThread::onDeleteSingleScene"
             << " mask: " << flgs;
    pushRequest(presetDeleteRequest(flgs));
}

void UsbThread::onResetDSP()
{
    qDebug() << "UsbThread::onResetDSP";
    pushRequest(factoryResetRequest());
}

void UsbThread::onUpdateFire(QString fileName)
{
    Q_UNUSED(fileName)
    qDebug() << "UsbThread::onUpdateFire";
    if (!isOpen()) {
        emit usbError();
        return;
    }
    const QByteArray report = LoaderFrame::toOutReport(LoaderFrame::build(LoaderFrame::EnterLoader));
    const auto* bytes = reinterpret_cast<const uint8_t*>(report.constData());
    // A device that never takes the report must not hold the thread: after about a second the
    // worker gives up and reports a USB error.
    for (int attempt = 0; attempt < kEnterLoaderTries; ++attempt) {
        if (m_transport->write(bytes, report.size()) == report.size()) {
            emit UpdateFire_14Cmd();
            return;
        }
        QThread::msleep(kEnterLoaderRetryMs);
    }
    qDebug() << "UsbThread::onUpdateFire the device did not take the command";
    emit usbError();
}

void UsbThread::onSetSingleSceneName(char* name, int scene)
{
    if (!name || scene < 0 || scene >= kPresetCount)
        return;
    setPresetName(scene, QByteArray(name));
}

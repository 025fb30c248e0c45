// The one preset transfer that runs: begun through one call, ended by its last step, its
// time-out or a lost link, never cut into by another. Each short write waits for its own answer.

#include "device/DSPCommunicator.h"
#include "device/DeviceUiHooks.h"
#include "device/RequestFrames.h"

#include <QDebug>
#include <QTimer>
#include <algorithm>

namespace {

using T = DSPCommunicator::Transfer;

bool shortWrite(T kind)
{
    return kind == T::Store || kind == T::Delete || kind == T::PasswordWrite;
}

bool readsFromDevice(T kind)
{
    return kind == T::OpeningRead || kind == T::Recall || kind == T::PresetsRead || kind == T::FactoryReset;
}

// Presets 1 to 6 as bits 0 to 5, as a delete addresses them.
constexpr int kAllPresetBits = 0x3F;

int presetBit(int id)
{
    return id >= 1 && id < kPresetCount ? 1 << (id - 1) : 0;
}

// Requests carry their parameters from [6], answers from [7]; both begin with the direction.
constexpr int kRequestParams = 6;
constexpr int kAnswerParams = 7;

// The short write a request (or its acknowledgement) belongs to; None for any other frame.
T shortWriteOf(const unsigned char* params, bool write, int command)
{
    if (!write)
        return T::None;
    if (command == Cmd::PresetPiece && params[1] == kAllChannels && params[2] == kAllChannels)
        return T::Store;
    if (command == Cmd::PresetDelete)
        return T::Delete;
    if (command == Cmd::PresetLock)
        return T::PasswordWrite;
    return T::None;
}

} // namespace

DSPCommunicator::Transfer DSPCommunicator::transfer() const
{
    if (m_running.kind != Transfer::None)
        return m_running.kind;
    return m_shortWrites.isEmpty() ? Transfer::None : m_shortWrites.first().kind;
}

bool DSPCommunicator::refuseIfTransferRuns()
{
    // Short writes queue: the worker sends them in order, each before whatever is asked after it.
    if (m_running.kind == Transfer::None)
        return false;
    qDebug() << "DSPCommunicator::refuseIfTransferRuns"
             << " running: " << m_running.kind;
    showDeviceMessage(tr("提示"),
        readsFromDevice(m_running.kind) ? tr("场景正在读取,请稍候！") : tr("场景正在写入,请稍候！"),
        DeviceUiHooks::WarningIcon);
    return true;
}

bool DSPCommunicator::beginTransfer(Transfer kind)
{
    if (kind == Transfer::None)
        return false;
    if (refuseIfTransferRuns()) {
        qDebug() << "DSPCommunicator::beginTransfer"
                 << " refused: " << kind;
        return false;
    }
    // The device would leave for its boot loader before a queued short write reached it, or
    // before its answer came back.
    if (kind == Transfer::Firmware && !m_shortWrites.isEmpty()) {
        qDebug() << "DSPCommunicator::beginTransfer"
                 << " refused behind " << m_shortWrites.size() << " short writes: " << kind;
        showDeviceMessage(tr("提示"), tr("场景正在写入,请稍候！"), DeviceUiHooks::WarningIcon);
        return false;
    }
    qDebug() << "DSPCommunicator::beginTransfer"
             << " kind: " << kind;
    Waiter w;
    w.kind = kind;
    if (shortWrite(kind)) {
        m_shortWrites.append(w);
        return true;
    }
    m_running = w;
    // The live tuning these bring is read again, so its pieces must be taken.
    if (kind == Transfer::OpeningRead || kind == Transfer::Recall || kind == Transfer::FactoryReset)
        m_initDone = false;
    return true;
}

bool DSPCommunicator::readingLiveTuning() const
{
    return m_running.kind == Transfer::OpeningRead || m_running.kind == Transfer::Recall
        || m_running.kind == Transfer::FactoryReset;
}

bool DSPCommunicator::ownsFrame(const unsigned char* params, bool write, int command) const
{
    const bool everyChannel = params[1] == kAllChannels && params[2] == kAllChannels;
    switch (m_running.kind) {
    case Transfer::OpeningRead:
    case Transfer::Recall:
    case Transfer::FactoryReset:
        if (write)
            return command == Cmd::FactoryReset && m_running.kind == Transfer::FactoryReset;
        if (command == Cmd::PresetPiece)
            return everyChannel ? m_running.kind == Transfer::Recall : params[0] == 0;
        return command == Cmd::PresetName || command == Cmd::PresetLock || command == Cmd::MuteThreshold
            || (command >= Cmd::DeviceId && command <= Cmd::DeviceVersion);
    case Transfer::PresetsRead:
        return !write && command == Cmd::PresetPiece && !everyChannel && params[0] != 0;
    case Transfer::PresetWrite:
    case Transfer::PresetsWrite:
        return write && command == Cmd::PresetPiece && !everyChannel;
    default:
        return false;
    }
}

int DSPCommunicator::shortWriteFor(Transfer kind, const AnswerKey& key) const
{
    // An answer never comes before its request has gone out.
    for (int i = 0; i < m_shortWrites.size(); ++i) {
        const Waiter& w = m_shortWrites.at(i);
        if (w.kind == kind && w.sent && w.key == key)
            return i;
    }
    return -1;
}

int DSPCommunicator::lateAnswerFor(Transfer kind, const AnswerKey& key) const
{
    for (int i = 0; i < m_givenUp.size(); ++i) {
        if (m_givenUp.at(i).kind == kind && m_givenUp.at(i).key == key)
            return i;
    }
    return -1;
}

bool DSPCommunicator::recallAnswerIsOurs(const AnswerKey& key) const
{
    return m_running.kind == Transfer::Recall && m_running.sent && !m_running.answered && m_running.key == key;
}

bool DSPCommunicator::answersRequestInFlight(const AnswerKey& key)
{
    if (!m_awaitingAnswer || key != m_inFlight)
        return false;
    m_awaitingAnswer = false;
    m_givenUp.clear();
    return true;
}

void DSPCommunicator::requestSent(const unsigned char* frame)
{
    if (!frame || !isDeviceFrame(frame))
        return;
    const unsigned char* params = frame + kRequestParams;
    const bool write = frame[4] == FrameWrite;
    const int command = frame[5];
    m_editDropTold = false;
    // The worker waits for the answer that carries this key, and so does whatever asked for it.
    m_requestsTold = true;
    m_inFlight = answerKey(frame);
    m_awaitingAnswer = true;
    // A newer request is out: a late answer of one given up could now come after what the newer
    // one changes (a store's name after a file load), so it changes nothing; its key tells it
    // from the newer one's answer.
    m_givenUp.clear();
    const T s = shortWriteOf(params, write, command);
    if (s != Transfer::None) {
        // The first of its kind not yet sent: the worker sends them in the order they were asked.
        for (Waiter& w : m_shortWrites) {
            if (w.kind == s && !w.sent) {
                w.sent = true;
                w.key = m_inFlight;
                if (s == Transfer::Store) {
                    w.name = QByteArray(reinterpret_cast<const char*>(params + 4), kPresetNameFieldSize);
                    w.presets = presetBit(params[0]);
                } else if (s == Transfer::Delete) {
                    w.presets = params[3] & kAllPresetBits;
                }
                break;
            }
        }
    } else if (ownsFrame(params, write, command)) {
        // Only the answer that names the recalled preset is the recall's.
        if (m_running.kind == Transfer::Recall && !write && command == Cmd::PresetPiece && params[1] == kAllChannels
            && params[2] == kAllChannels && !m_running.key.isValid())
            m_running.key = m_inFlight;
        if (m_running.kind == Transfer::PresetsWrite)
            m_piecesOutOf = params[0];
        m_running.sent = true;
    }
}

void DSPCommunicator::requestDropped(const unsigned char* frame)
{
    if (!frame || !isDeviceFrame(frame))
        return;
    const bool write = frame[4] == FrameWrite;
    const Waiter* w = waiterOf(frame, false);
    if (w && w->kind != Transfer::None) {
        qDebug() << "DSPCommunicator::requestDropped"
                 << " the worker dropped a request of " << w->kind;
        giveUp(*w, EndCause::NotQueued);
    } else if (write && !m_editDropTold) {
        // An edit the unit never got: the screen now shows what the unit does not hold. Told once
        // until a request goes out again, as a flood drops many.
        qDebug() << "DSPCommunicator::requestDropped"
                 << " the worker dropped an edit, command: " << frame[5];
        m_editDropTold = true;
        showDeviceMessage(tr("提示"), tr("发送队列已满，修改未发送到设备！"), DeviceUiHooks::WarningIcon);
    }
}

const DSPCommunicator::Waiter* DSPCommunicator::waiterOf(const unsigned char* frame, bool sent) const
{
    const unsigned char* params = frame + kRequestParams;
    const bool write = frame[4] == FrameWrite;
    const int command = frame[5];
    const T s = shortWriteOf(params, write, command);
    if (s != Transfer::None) {
        // Out: the oldest sent that carried it. Not out: waiters of one kind differ only in what
        // their requests carry once out, so the newest not yet out stands for it.
        if (sent) {
            const AnswerKey key = answerKey(frame);
            for (const Waiter& w : m_shortWrites) {
                if (w.kind == s && w.sent && w.key == key)
                    return &w;
            }
            return nullptr;
        }
        for (int i = m_shortWrites.size() - 1; i >= 0; --i) {
            if (m_shortWrites.at(i).kind == s && !m_shortWrites.at(i).sent)
                return &m_shortWrites.at(i);
        }
        return nullptr;
    }
    return ownsFrame(params, write, command) ? &m_running : nullptr;
}

void DSPCommunicator::requestUnanswered(const unsigned char* frame)
{
    if (!frame || !isDeviceFrame(frame))
        return;
    // The worker no longer waits for it: an answer that comes now is late.
    if (m_awaitingAnswer && answerKey(frame) == m_inFlight)
        m_awaitingAnswer = false;
    const Waiter* w = waiterOf(frame, true);
    if (!w || w->kind == Transfer::None) {
        if (frame[4] == FrameWrite) {
            editUnanswered(frame);
        } else if (m_readingBack && frame[5] == Cmd::PresetPiece && frame[kRequestParams] == 0) {
            // The read-back itself went unanswered: the next block, if any.
            const auto b = m_readBacks.takeFirst();
            m_readingBack = false;
            emit liveBlockReadBackFailed(b.first, b.second);
            readBackNext();
        }
        return;
    }
    qDebug() << "DSPCommunicator::requestUnanswered"
             << " the unit did not answer a request of " << w->kind;
    giveUp(*w, EndCause::TimedOut);
}

void DSPCommunicator::editUnanswered(const unsigned char* frame)
{
    const unsigned char* params = frame + kRequestParams;
    const int in = params[1];
    const int out = params[2];
    // The block that holds what it set: an output's (a mix's too), an input's, or the header's
    // (the master level and mute among it); an edit of every channel at once, every block of that side.
    const bool master = out == kAllChannels && (frame[5] == Cmd::Volume || frame[5] == Cmd::Mute);
    QVector<QPair<int, int>> blocks;
    if (master) {
        blocks.append({0, 0});
    } else if (out == kAllChannels) {
        for (int o = 1; o <= m_numOut; ++o)
            blocks.append({0, o});
    } else if (out >= 1 && out <= m_numOut) {
        blocks.append({0, out});
    } else if (in == kAllChannels) {
        for (int i = 1; i <= m_numIn; ++i)
            blocks.append({i, 0});
    } else if (in >= 1 && in <= m_numIn) {
        blocks.append({in, 0});
    } else {
        blocks.append({0, 0});
    }
    qDebug() << "DSPCommunicator::editUnanswered"
             << " the unit did not answer an edit, command: " << frame[5] << " in: " << in << " out: " << out;
    if (!m_editLostTold) {
        // A drag sends many: told once until the unit answers a write again.
        m_editLostTold = true;
        showDeviceMessage(
            tr("提示"), tr("设备未应答，修改可能未生效，已读回设备中的设置！"), DeviceUiHooks::WarningIcon);
    }
    for (const auto& b : blocks) {
        if (!m_readBacks.contains(b))
            m_readBacks.append(b);
    }
    readBackNext();
}

void DSPCommunicator::readBackNext()
{
    if (m_readingBack || m_readBacks.isEmpty())
        return;
    // A transfer brings its own record; the blocks it would overlap are not read beside it.
    if (m_running.kind != Transfer::None) {
        m_readBacks.clear();
        return;
    }
    m_readingBack = true;
    const auto b = m_readBacks.constFirst();
    dsp_read_preset_chunk(0, uint8_t(b.first), uint8_t(b.second), 0);
}

void DSPCommunicator::stepTaken()
{
    if (m_running.kind == Transfer::None || m_running.kind == Transfer::Firmware)
        return;
    m_running.sent = true;
}

void DSPCommunicator::endTransfer()
{
    qDebug() << "DSPCommunicator::endTransfer"
             << " kind: " << m_running.kind;
    clearTransferState();
}

DSPCommunicator::AnswerOf DSPCommunicator::endShortWrite(Transfer kind, const AnswerKey& key, Waiter* ended)
{
    // An answer that does not answer the request in flight is a given-up write's, come late: it
    // ends nothing that waits.
    const int late = m_replyInFlight ? -1 : lateAnswerFor(kind, key);
    if (late >= 0) {
        qDebug() << "DSPCommunicator::endShortWrite"
                 << " late answer of a " << kind << " given up";
        if (ended)
            *ended = m_givenUp.at(late);
        m_givenUp.remove(late);
        return AnswerOf::GivenUp;
    }
    const int i = m_replyInFlight ? shortWriteFor(kind, key) : -1;
    if (i < 0) {
        qDebug() << "DSPCommunicator::endShortWrite"
                 << " no " << kind << " waits for this answer";
        return AnswerOf::Nobody;
    }
    qDebug() << "DSPCommunicator::endShortWrite"
             << " kind: " << kind;
    if (ended)
        *ended = m_shortWrites.at(i);
    m_shortWrites.remove(i);
    return AnswerOf::Waiting;
}

void DSPCommunicator::adoptStoredName(const Waiter& store)
{
    if (store.name.isEmpty())
        return;
    // The unit names its live tuning after the preset it stored; a one-preset file saved next
    // carries that name.
    const QByteArray name = readNameField(store.name.constData(), int(store.name.size()));
    writeNameField(LivePresetImage.header.name, int(sizeof LivePresetImage.header.name), name);
    writeNameField(PresetNameTable[0], kPresetNameSize, name);
}

void DSPCommunicator::clearTransferState()
{
    m_running = {};
    m_pendingWrite = {};
    m_lastMultiPreset = 0;
    m_piecesOutOf = 0;
    m_targetFile.clear();
}

QString DSPCommunicator::giveUpWords(Transfer kind, EndCause cause) const
{
    const bool linkLost = cause == EndCause::LinkLost;
    // Its request never left the program: nothing timed out, and the unit did nothing of it.
    if (cause == EndCause::NotQueued) {
        switch (kind) {
        case Transfer::OpeningRead:
            return tr("发送队列已满，连接时读取设备数据的请求未发出，未完成！");
        case Transfer::Store:
            return tr("发送队列已满，保存场景到机器的请求未发出，未完成！");
        case Transfer::Delete:
            return tr("发送队列已满，删除机器上的场景的请求未发出，未完成！");
        case Transfer::PasswordWrite:
            return tr("发送队列已满，场景密码修改的请求未发出，未完成！");
        case Transfer::FactoryReset:
            return tr("发送队列已满，恢复出厂设置的请求未发出，未完成！");
        default:
            return tr("发送队列已满，预设传输的请求未发出，未完成！");
        }
    }
    switch (kind) {
    case Transfer::OpeningRead:
        return linkLost ? tr("设备连接已断开，连接时读取设备数据未完成！") : tr("连接时读取设备数据超时，未完成！");
    case Transfer::Store:
        return linkLost ? tr("设备连接已断开，保存场景到机器未完成！") : tr("保存场景到机器超时，未完成！");
    case Transfer::Delete:
        return linkLost ? tr("设备连接已断开，删除机器上的场景未完成！") : tr("删除机器上的场景超时，未完成！");
    case Transfer::PasswordWrite:
        return linkLost ? tr("设备连接已断开，场景密码修改未完成！") : tr("场景密码修改超时，未完成！");
    case Transfer::FactoryReset:
        return linkLost ? tr("设备连接已断开，恢复出厂设置未完成！") : tr("恢复出厂设置超时，未完成！");
    case Transfer::Firmware:
        // Nothing times a firmware update out here: the boot loader's transfer has its own end.
        return tr("设备连接已断开，固件升级未完成！");
    default:
        return linkLost ? tr("设备连接已断开，预设传输未完成！") : tr("预设传输超时，未完成！");
    }
}

void DSPCommunicator::giveUp(const Waiter& w, EndCause cause)
{
    const bool linkLost = cause == EndCause::LinkLost;
    const Transfer kind = w.kind;
    if (kind == Transfer::None)
        return;
    qDebug() << "DSPCommunicator::giveUp"
             << " kind: " << kind << " cause: " << int(cause);
    // Its answer may still come over a link that stays, before any newer request goes out.
    if (!linkLost && w.sent && w.key.isValid() && !w.answered && (shortWrite(kind) || kind == Transfer::Recall))
        m_givenUp.append(w);
    // The flag belongs to the recall given up: the next one reads what it recalls.
    if (kind == Transfer::Recall)
        m_suppressPresetReread = false;
    QString words = giveUpWords(kind, cause);
    int half = 0;
    if (kind == Transfer::PresetsWrite && &w == &m_running) {
        half = presetCutHalfWritten();
        words += cutPresetsWords(half);
    }
    if (&w == &m_running) {
        clearTransferState();
    } else {
        for (int i = 0; i < m_shortWrites.size(); ++i) {
            if (&m_shortWrites.at(i) == &w) {
                m_shortWrites.remove(i);
                break;
            }
        }
    }
    // The window first takes back what it shows of the transfer, then the installer is told.
    emit transferAbandoned(kind);
    // Kept before the installer is told: a lost link restarts the program after the message.
    if (half != 0)
        emit presetsLeftHalfWritten(presetBit(half));
    showDeviceMessage(tr("提示"), words, DeviceUiHooks::WarningIcon);
}

QString DSPCommunicator::presetLabel(int id)
{
    const QByteArray name
        = id >= 0 && id < kPresetCount ? readNameField(PresetNameTable[id], kPresetNameSize) : QByteArray();
    return name.isEmpty() ? QString::number(id) : tr("%1“%2”").arg(id).arg(QString::fromUtf8(name));
}

int DSPCommunicator::presetCutHalfWritten() const
{
    // The presets before the one in flight are acknowledged whole. The one in flight is half
    // written once any piece of it went out, even its last: its answer may be what was lost.
    const int pending = m_pendingWrite.id;
    return pending >= 1 && pending <= m_lastMultiPreset && m_piecesOutOf == pending ? pending : 0;
}

QString DSPCommunicator::cutPresetsWords(int half) const
{
    const int pending = m_pendingWrite.id;
    if (pending < 1 || pending > m_lastMultiPreset)
        return QString();
    const int firstUntouched = half != 0 ? half + 1 : pending;
    QString words;
    if (half != 0)
        words += QLatin1Char('\n') + tr("场景 %1 只写入了一部分，请重新加载整机场景！").arg(presetLabel(half));
    if (firstUntouched == m_lastMultiPreset)
        words += QLatin1Char('\n') + tr("场景 %1 未写入。").arg(firstUntouched);
    else if (firstUntouched < m_lastMultiPreset)
        words += QLatin1Char('\n') + tr("场景 %1 至 %2 未写入。").arg(firstUntouched).arg(m_lastMultiPreset);
    return words;
}

void DSPCommunicator::abandonTransfers()
{
    // In the order they were asked: the short writes went out before the piecewise transfer.
    m_givenUp.clear();
    m_awaitingAnswer = false;
    m_readBacks.clear();
    m_readingBack = false;
    while (!m_shortWrites.isEmpty())
        giveUp(m_shortWrites.constFirst(), EndCause::LinkLost);
    giveUp(m_running, EndCause::LinkLost);
}

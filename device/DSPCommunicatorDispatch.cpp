// The replies of the device protocol and the piecewise preset transfers they drive.

#include "device/DSPCommunicator.h"
#include "device/DeviceUiHooks.h"
#include "device/PresetJson.h"
#include "device/RequestFrames.h"
#include "device/SourceCodes.h"

#include <QDebug>
#include <QScopeGuard>
#include <QTimer>
#include <algorithm>
#include <cstring>

namespace {

// Reply layout: [4] direction, [5] status, [6] command, content from [7].
constexpr int kDirection = 4;
constexpr int kStatus = 5;
constexpr int kCommand = 6;
constexpr int kContent = 7;
// Preset pieces: [7] preset, [8] in, [9] out, [10] piece, 48 bytes from [11].
constexpr int kPieceData = 11;
// Names (0x86, 0x50) carry their text from [10].
constexpr int kNameData = 10;

int frameLength(const unsigned char* f)
{
    return f[2] | (f[3] << 8);
}

// How many bytes of text a reply holds from offset start: the length field says
// length - (start - 4), but never less than 0 nor more than the report holds.
int textBytes(const unsigned char* f, int start)
{
    return std::clamp(frameLength(f) - (start - kDirection), 0, kFrameSize - start);
}

const char* textAt(const unsigned char* f, int start)
{
    return reinterpret_cast<const char*>(f + start);
}

int le16(const unsigned char* p)
{
    return p[0] | (p[1] << 8);
}

// Pieces of a block: the header and inputs 3, outputs 6.
int lastPiece(int blockSize)
{
    return presetPieceCount(blockSize) - 1;
}

// The mute thresholds the opening read asks after the names: 1 high-level, 2 AUX, 3 optical.
constexpr int kMuteThresholdTypes = 3;

int swapSource(int s)
{
    return swappedSourceCode(s);
}

} // namespace

int DSPCommunicator::presetPieces(int numOut, int numIn)
{
    return presetPieceCount(int(sizeof(PresetHeader))) + numOut * presetPieceCount(int(sizeof(OutputChannelRecord)))
        + numIn * presetPieceCount(int(sizeof(InputChannelRecord)));
}

int DSPCommunicator::openingReadSteps(int numOut, int numIn)
{
    return presetPieces(numOut, numIn) + kPresetCount + kMuteThresholdTypes + 1;
}

void DSPCommunicator::dispatchReply(const unsigned char* frame)
{
    if (!frame || !isDeviceFrame(frame))
        return;
    LivePresetImage.info.numOut = uint8_t(m_numOut);
    LivePresetImage.info.numIn = uint8_t(m_numIn);

    const int direction = frame[kDirection];
    const int command = frame[kCommand];
    // Which request it answers: only the answer to the request in flight moves a transfer on (the
    // worker releases that request on the same key); any other is a given-up request's, come
    // late, or one nobody asked for.
    const AnswerKey key = answerKey(frame);
    m_replyInFlight = answersRequestInFlight(key) || !m_requestsTold;
    // The unit answers writes again: a later unanswered edit is told anew.
    if (m_replyInFlight && direction == FrameWriteAck)
        m_editLostTold = false;
    // Only the running transfer's own answers are its steps; taken once the answer has asked for
    // what follows it.
    const Transfer running = m_running.kind;
    bool step = m_replyInFlight && ownsFrame(frame + kContent, direction == FrameWriteAck, command);
    // A recall's answer is its own only when it names the preset recalled.
    if (direction == FrameReadReply && command == Cmd::PresetPiece && frame[8] == kAllChannels
        && frame[9] == kAllChannels)
        step = step && recallAnswerIsOurs(key);
    const auto stepAfter = qScopeGuard([this, running, step] {
        if (step && m_running.kind == running)
            stepTaken();
    });
    if (direction == FrameReadReply) {
        switch (command) {
        case Cmd::PresetPiece:
            onPresetPiece(frame);
            break;
        case Cmd::PresetName:
            onPresetName(frame);
            break;
        case Cmd::MuteThreshold:
            onMuteThreshold(frame);
            break;
        case Cmd::PresetLock:
            onPresetLock(frame);
            break;
        case Cmd::Heartbeat:
            onHeartbeat(frame);
            break;
        case Cmd::ChannelName:
            onChannelName(frame);
            break;
        case Cmd::DeviceId:
        case Cmd::DeviceModel:
        case Cmd::DeviceSerial:
        case Cmd::DeviceDate:
        case Cmd::DeviceVersion:
            onIdentity(frame);
            break;
        default:
            break;
        }
    } else if (direction == FrameWriteAck) {
        switch (command) {
        case Cmd::PresetPiece:
            onPieceWritten(frame);
            break;
        case Cmd::PresetDelete: {
            qDebug() << "DSPCommunicator::dispatchReply"
                     << " presets deleted";
            // The notice only for a delete that waits for it; the names are the unit's either way.
            Waiter deleted;
            const AnswerOf of = endShortWrite(Transfer::Delete, key, &deleted);
            if (of == AnswerOf::Waiting && deviceUiHooks().deletedNotice)
                deviceUiHooks().deletedNotice();
            if (of != AnswerOf::Nobody && deleted.presets != 0)
                emit presetsMadeWhole(deleted.presets);
            emit sceneNameUpadted();
            break;
        }
        case Cmd::FactoryReset:
            qDebug() << "DSPCommunicator::dispatchReply"
                     << " DSP_FACTORY: " << frame[kContent];
            // The read it brings would cut into another transfer.
            if (transferRunning() && m_running.kind != Transfer::FactoryReset) {
                qDebug() << "DSPCommunicator::dispatchReply"
                         << " factory reset answer during another transfer, ignored";
                break;
            }
            dsp_read_preset_chunk(0, 0, 0, 0);
            m_initDone = false;
            break;
        case Cmd::PresetLock:
            qDebug() << "DSPCommunicator::dispatchReply"
                     << " PRESET_PWD_WRITE ACK: " << frame[kStatus];
            endShortWrite(Transfer::PasswordWrite, key);
            break;
        default:
            break;
        }
    }
}

bool DSPCommunicator::onReadBackPiece(const unsigned char* f)
{
    if (!m_readingBack || m_readBacks.isEmpty() || m_running.kind != Transfer::None || f[7] != 0)
        return false;
    const auto b = m_readBacks.constFirst();
    if (f[8] != b.first || f[9] != b.second)
        return false;
    // A second answer of a piece already taken asks for nothing more.
    if (!m_replyInFlight)
        return true;
    const int k = f[10];
    int size = 0;
    uint8_t* block = presetBlock(LivePresetImage, b.first, b.second, &size);
    const int pieces = block ? presetPieceCount(size) : 0;
    if (k < pieces) {
        std::memcpy(block + k * kPieceBytes, f + kPieceData, size_t(presetPieceBytes(size, k)));
        if (k + 1 < pieces) {
            dsp_read_preset_chunk(0, uint8_t(b.first), uint8_t(b.second), uint8_t(k + 1));
            return true;
        }
        emit liveBlockReadBack(b.first, b.second);
    }
    m_readBacks.removeFirst();
    m_readingBack = false;
    readBackNext();
    return true;
}

void DSPCommunicator::onPresetPiece(const unsigned char* f)
{
    if (onReadBackPiece(f))
        return;
    const int preset = f[7];
    if (preset == 0 && m_initDone) {
        qDebug() << "DSPCommunicator::onPresetPiece"
                 << " ignore multple init data recv";
        return;
    }
    if (f[8] == kAllChannels && f[9] == kAllChannels) {
        // The device made preset f[7] the live tuning: read it unless the user chose not to.
        qDebug() << "DSPCommunicator::onPresetPiece"
                 << " recall answer: " << preset << " suppressed: " << m_suppressPresetReread;
        const AnswerKey key = answerKey(f);
        const int late = m_replyInFlight ? -1 : lateAnswerFor(Transfer::Recall, key);
        if (late >= 0) {
            qDebug() << "DSPCommunicator::onPresetPiece"
                     << " late answer of a recall given up, ignored";
            m_givenUp.remove(late);
            return;
        }
        // Nothing is read for an answer of no recall that waits: it could open a locked preset.
        if (!m_replyInFlight || !recallAnswerIsOurs(key)) {
            qDebug() << "DSPCommunicator::onPresetPiece"
                     << " recall answer of no recall that waits, ignored";
            return;
        }
        m_running.answered = true;
        const bool reread = !m_suppressPresetReread;
        m_suppressPresetReread = false;
        if (reread)
            dsp_read_preset_chunk(0, 0, 0, 0);
        else
            endTransfer(); // the preset opens read-only: nothing more to read
        emit loadingProgressUpdated(false);
        return;
    }
    // A late piece of a read given up would start a second walk through the record beside the
    // one that runs.
    if (!m_replyInFlight) {
        qDebug() << "DSPCommunicator::onPresetPiece"
                 << " not the answer to the request in flight, piece of preset " << preset << " ignored";
        return;
    }
    if (preset != 0) {
        // Records 1 to 6 belong to a write or to a read into a file; a piece nobody asked for
        // must not replace a preset about to be written.
        if (preset >= kPresetCount || m_running.kind != Transfer::PresetsRead) {
            qDebug() << "DSPCommunicator::onPresetPiece"
                     << " no read of presets running, piece of preset " << preset << " ignored";
            return;
        }
    } else if (!readingLiveTuning()) {
        if (transferRunning()) {
            qDebug() << "DSPCommunicator::onPresetPiece"
                     << " piece of the live tuning during another transfer, ignored";
            return;
        }
        // The worker began the opening read before anyone told this object (a harness without
        // a window): it runs from this piece on.
        m_running = {};
        m_running.kind = Transfer::OpeningRead;
        m_running.sent = true;
        stepTaken();
    }
    if (f[8] == 0)
        onOutputPiece(f);
    else
        onInputPiece(f);
    // Only the read of the live tuning counts its pieces here; presets 1 to 6 count their own.
    if (preset == 0)
        emit loadingProgressUpdated(false);
}

void DSPCommunicator::onOutputPiece(const unsigned char* f)
{
    const int p = f[7];
    const int out = f[9];
    const int k = f[10];
    if (out > m_numOut) {
        qDebug() << "DSPCommunicator::_output_data_handle"
                 << " invalid input chn no: " << out;
        return;
    }
    if (p >= kPresetCount) {
        qDebug() << "DSPCommunicator::_output_data_handle"
                 << " invalid preset id: " << p;
        return;
    }
    PresetImage& record = m_records[p];
    int size = 0;
    uint8_t* block = presetBlock(record, 0, out, &size);
    if (!block || k > lastPiece(size)) {
        qDebug() << "DSPCommunicator::_output_data_handle"
                 << " invalid piece no: " << k << " chn: " << out;
        return;
    }
    if (p != 0)
        emit fetchPrefsUpdated(false);
    std::memcpy(block + k * kPieceBytes, f + kPieceData, size_t(presetPieceBytes(size, k)));

    if (k < lastPiece(size)) {
        dsp_read_preset_chunk(uint8_t(p), 0, uint8_t(out), uint8_t(k + 1));
        return;
    }
    if (out == 0) {
        PresetHeader& h = record.header;
        // The password itself never reaches the log.
        qDebug() << "DSPCommunicator::_output_data_handle"
                 << " startup preset id: " << h.currentSoundEffect << " pwd flag: " << h.passwordEn;
        if (h.currentSoundEffect < kFirstLockablePreset || h.currentSoundEffect > kLastLockablePreset) {
            h.passwordEn = 0;
            std::memset(h.password, 0, sizeof h.password);
        }
        if (PresetUnlockPending && h.passwordEn != 0) {
            qDebug() << "DSPCommunicator::_output_data_handle"
                     << " preset: " << h.currentSoundEffect << " is locked, please unlock first!";
            emit presetAskUnlock(h.currentSoundEffect);
        }
        PresetUnlockPending = false;
        dsp_read_preset_chunk(uint8_t(p), 0, 1, 0);
    } else if (out < m_numOut) {
        dsp_read_preset_chunk(uint8_t(p), 0, uint8_t(out + 1), 0);
    } else {
        dsp_read_preset_chunk(uint8_t(p), 1, 0, 0);
    }
}

void DSPCommunicator::onInputPiece(const unsigned char* f)
{
    const int p = f[7];
    const int in = f[8];
    const int k = f[10];
    if (p >= kPresetCount) {
        qDebug() << "DSPCommunicator::_input_data_handle"
                 << " invalid preset id: " << p;
        return;
    }
    if (in > m_numIn) {
        qDebug() << "DSPCommunicator::_input_data_handle"
                 << " invalid input chn no: " << in;
        return;
    }
    PresetImage& record = m_records[p];
    int size = 0;
    uint8_t* block = presetBlock(record, in, 0, &size);
    if (!block || k > lastPiece(size)) {
        qDebug() << "DSPCommunicator::_input_data_handle"
                 << " invalid piece no: " << k << " chn: " << in;
        return;
    }
    if (p != 0)
        emit fetchPrefsUpdated(false);
    std::memcpy(block + k * kPieceBytes, f + kPieceData, size_t(presetPieceBytes(size, k)));

    if (k < lastPiece(size)) {
        dsp_read_preset_chunk(uint8_t(p), uint8_t(in), 0, uint8_t(k + 1));
        return;
    }
    if (in < m_numIn) {
        dsp_read_preset_chunk(uint8_t(p), uint8_t(in + 1), 0, 0);
        return;
    }
    // The whole preset is in.
    qDebug() << "DSPCommunicator::_input_data_handle"
             << " preset complete: " << p;
    if (p == kPresetCount - 1) {
        const QString target = m_targetFile;
        if (target.isEmpty())
            qDebug() << "DSPCommunicator::_input_data_handle"
                     << " no file asked for, presets not saved";
        else
            savePrefsToFile(target);
        // The transfer ends once the file is written, not before.
        endTransfer();
        emit fetchPrefsUpdated(true);
    } else if (p == 0) {
        // The live tuning ends here, whatever else is under way. The pieces carry no identity: the
        // device's model, serial, date, version and thresholds stay as they were read.
        record.info = LivePresetImage.info;
        LivePresetImage = record;
        dsp_read_preset_name(0);
        dsp_read_preset_pwd(1);
    } else {
        dsp_read_preset_chunk(uint8_t(p + 1), 0, 0, 0);
    }
}

void DSPCommunicator::onPresetName(const unsigned char* f)
{
    // The next step of a read follows only the answer to the request in flight.
    if (!m_replyInFlight)
        return;
    const int index = f[7];
    qDebug() << "DSPCommunicator::_preset_name_handle"
             << " has new preset name head! index: " << index;
    // A short reply leaves an empty name, a long one is cut; either way the entry is terminated.
    if (index < kPresetCount)
        writeNameField(PresetNameTable[index], kPresetNameSize, textAt(f, kNameData), textBytes(f, kNameData));
    if (index < kPresetCount - 1) {
        dsp_read_preset_name(uint8_t(index + 1));
    } else {
        for (int type = 1; type <= kMuteThresholdTypes; ++type)
            dsp_read_mute_thres(type);
    }
    emit loadingProgressUpdated(false);
}

void DSPCommunicator::onMuteThreshold(const unsigned char* f)
{
    if (!m_replyInFlight)
        return;
    emit loadingProgressUpdated(false);
    const int type = f[7];
    if (frameLength(f) - 6 == 2) {
        if (type >= 1 && type <= 3) {
            LivePresetImage.info.thresholds[type - 1] = int16_t(le16(f + 10));
            qDebug() << "DSPCommunicator::_mute_thres_handle"
                     << " type: " << type << " value: " << LivePresetImage.info.thresholds[type - 1];
        } else {
            qDebug() << "DSPCommunicator::_mute_thres_handle"
                     << QString::asprintf(" Received unknown parameter type: 0x%02X", type);
        }
    }
    if (type == kMuteThresholdTypes) {
        m_initDone = true;
        emit initUsbReady();
        for (uint8_t c : {Cmd::DeviceId, Cmd::DeviceModel, Cmd::DeviceSerial, Cmd::DeviceDate, Cmd::DeviceVersion})
            dsp_read_device_info(c);
    }
}

void DSPCommunicator::onPresetLock(const unsigned char* f)
{
    // The next step of a read follows only the answer to the request in flight.
    if (!m_replyInFlight)
        return;
    const int id = f[7];
    if (id < kFirstLockablePreset || id > kLastLockablePreset)
        return;
    PresetLockEntry& e = PresetLockTable[id];
    e.id = uint8_t(id);
    e.enabled = f[8];
    std::memcpy(e.password, f + 10, sizeof e.password);
    e.terminator = 0;
    qDebug() << "DSPCommunicator::_preset_pwd_handle"
             << " id: " << id << " enabled: " << e.enabled;
    if (id < kLastLockablePreset)
        dsp_read_preset_pwd(uint8_t(id + 1));
}

void DSPCommunicator::onHeartbeat(const unsigned char* f)
{
    const int length = frameLength(f);
    if (length < 10)
        return;
    LivePresetImage.header.inputSource = f[8];
    LivePresetImage.header.masterLevel = uint16_t(le16(f + 9));
    // The power-save word is content only in a reply of 12 bytes or more; a shorter one keeps
    // the last word reported rather than reading the CRC.
    if (length >= 12)
        m_powerSave = le16(f + 14);
    qDebug() << "DSPCommunicator::_heartbeat_handle"
             << " preset: " << f[7] << " source: " << f[8] << " master: " << le16(f + 9);
    emit heartbeat(f[7], swapSource(f[8]), f[13], m_powerSave, le16(f + 9), 0);
}

void DSPCommunicator::onChannelName(const unsigned char* f)
{
    const int in = f[8];
    const int out = f[9];
    qDebug() << "DSPCommunicator::_chn_name_data_handler"
             << " in: " << in << " out: " << out;
    const int n = textBytes(f, kNameData);
    if (out >= 1 && out <= m_numOut) {
        char* name = LivePresetImage.out[out - 1].name;
        writeNameField(name, int(sizeof LivePresetImage.out[0].name), textAt(f, kNameData), n);
    } else if (in >= 1 && in <= m_numIn) {
        char* name = LivePresetImage.in[in - 1].name;
        writeNameField(name, int(sizeof LivePresetImage.in[0].name), textAt(f, kNameData), n);
    }
}

void DSPCommunicator::onIdentity(const unsigned char* f)
{
    if (!m_replyInFlight)
        return;
    const int n = textBytes(f, kContent);
    if (n == 0)
        return;
    PresetDeviceInfo& info = LivePresetImage.info;
    const char* text = textAt(f, kContent);
    switch (f[kCommand]) {
    case Cmd::DeviceId:
        if (n == 2) {
            info.deviceId[1] = f[7];
            info.deviceId[0] = f[8];
        }
        break;
    case Cmd::DeviceModel:
        writeNameField(info.deviceModel, int(sizeof info.deviceModel), text, n);
        break;
    case Cmd::DeviceSerial:
        writeNameField(info.deviceNo, int(sizeof info.deviceNo), text, n);
        break;
    case Cmd::DeviceDate:
        writeNameField(info.deviceDate, int(sizeof info.deviceDate), text, n);
        qDebug() << "DSPCommunicator::_device_data_handle"
                 << " size: " << n << " stored: " << std::strlen(info.deviceDate);
        break;
    case Cmd::DeviceVersion: {
        writeNameField(info.deviceVersion, int(sizeof info.deviceVersion), text, n);
        const QByteArray version = readNameField(info.deviceVersion, int(sizeof info.deviceVersion));
        if (!version.isEmpty() && firmwareOlderThanPasswordSupport(version))
            PasswordSupportFlag = false;
        qDebug() << "DSPCommunicator::_device_data_handle"
                 << " version: " << version << " passwords: " << PasswordSupportFlag;
        // The version ends the read of the live tuning. The answer to a read given up (its
        // last requests still went out) ends nothing: the window has closed what it showed of it.
        const bool opening = m_running.kind == Transfer::OpeningRead;
        if (readingLiveTuning())
            endTransfer();
        else if (m_requestsTold)
            break;
        emit loadingProgressUpdated(true);
        if (opening)
            emit openingReadEnded();
        break;
    }
    default:
        break;
    }
}

void DSPCommunicator::onPieceWritten(const unsigned char* f)
{
    const int id = f[7];
    const int in = f[8];
    const int out = f[9];
    const int k = f[10];
    qDebug() << "DSPCommunicator::_preset_write_handle"
             << " PRESET write request id: " << id << " in: " << in << " out: " << out << " piece: " << k;
    // Only the acknowledgement of the piece in flight moves a write on: a stray one would write a record
    // nobody asked for over a stored preset, a repeated one would run the rest of the transfer twice.
    if (in == kAllChannels && out == kAllChannels) {
        // The answer to a store: no piece of any write. The notice only for a store that waits
        // for it; the names are the unit's either way.
        Waiter store;
        const AnswerOf of = endShortWrite(Transfer::Store, answerKey(f), &store);
        if (of != AnswerOf::Nobody) {
            adoptStoredName(store);
            if (store.presets != 0)
                emit presetsMadeWhole(store.presets);
            emit sceneNameUpadted();
        }
        if (of == AnswerOf::Waiting && deviceUiHooks().savedNotice)
            deviceUiHooks().savedNotice();
        return;
    }
    const PieceAddress& w = m_pendingWrite;
    if (!m_replyInFlight || w.id != id || w.in != in || w.out != out || w.piece != k) {
        qDebug() << "DSPCommunicator::_preset_write_handle"
                 << " not the piece in flight, ignored";
        return;
    }
    if (id == 0)
        emit UploadSinglePcToDsp(false);
    else
        emit uploadPrefsUpdated(false);

    if (in == 0) {
        if (out > m_numOut) {
            qDebug() << "DSPCommunicator::_output_write_handle"
                     << " invalid output chn no: " << out;
            return;
        }
        if (id >= kPresetCount) {
            qDebug() << "DSPCommunicator::_output_write_handle"
                     << " invalid pref id no: " << id;
            return;
        }
        int size = 0;
        presetBlock(m_records[id], 0, out, &size);
        if (k > lastPiece(size)) {
            qDebug() << "DSPCommunicator::_output_write_handle"
                     << " invalid piece no: " << k;
            return;
        }
        if (k < lastPiece(size))
            sendPresetPiece(id, 0, out, k + 1);
        else if (out < m_numOut)
            sendPresetPiece(id, 0, out + 1, 0);
        else if (m_numIn > 0)
            sendPresetPiece(id, 1, 0, 0);
        else
            onPresetWritten(id);
        return;
    }
    if (in > m_numIn) {
        qDebug() << "DSPCommunicator::_input_write_handle"
                 << " invalid input chn no: " << in;
        return;
    }
    if (id >= kPresetCount) {
        qDebug() << "DSPCommunicator::_input_write_handle"
                 << " invalid pref id no: " << id;
        return;
    }
    int size = 0;
    presetBlock(m_records[id], in, 0, &size);
    if (k > lastPiece(size)) {
        qDebug() << "DSPCommunicator::_input_write_handle"
                 << " invalid piece no: " << k;
        return;
    }
    qDebug() << "DSPCommunicator::_input_write_handle"
             << " send pref end: " << id;
    if (k < lastPiece(size))
        sendPresetPiece(id, in, 0, k + 1);
    else if (in < m_numIn)
        sendPresetPiece(id, in + 1, 0, 0);
    else
        onPresetWritten(id);
}

void DSPCommunicator::onPresetWritten(int id)
{
    m_pendingWrite = {};
    qDebug() << "DSPCommunicator::onPresetWritten"
             << " id: " << id << " last of transfer: " << m_lastMultiPreset;
    const bool presets = m_running.kind == Transfer::PresetsWrite;
    if (presets && id >= 1)
        emit presetsMadeWhole(1 << (id - 1));
    if (presets && id < m_lastMultiPreset) {
        dsp_upload_preset(uint8_t(id + 1));
        return;
    }
    if (presets || m_running.kind == Transfer::PresetWrite)
        endTransfer();
    // The file's headers may have changed the device's locks: the table holds what it holds now.
    if (presets)
        dsp_read_preset_pwd(kFirstLockablePreset);
    if (id == 0)
        emit UploadSinglePcToDsp(true);
    else
        emit uploadPrefsUpdated(true);
}

bool DSPCommunicator::fetchPrefsToFile(const QString& path)
{
    qDebug() << "DSPCommunicator::fetchPrefsToFile"
             << " path: " << path;
    // Presets half written would go into the file as they stand.
    if (!beginTransfer(Transfer::PresetsRead))
        return false;
    m_targetFile = path;
    dsp_read_preset_chunk(1, 0, 0, 0);
    return true;
}

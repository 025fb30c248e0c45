/*
 * Builds reply frames, fills preset records with repeatable data and plays the device's half of a
 * conversation. Recorder queues the frames the protocol object emits; runConversation takes them
 * in order, lets ScriptedDevice::answer build a reply from its own records and dispatches it,
 * which may queue more frames. The record makers build on each other: fillPattern supplies raw
 * bytes, carriedRecord overwrites what a preset file cannot hold, and tuningRecord folds the rest
 * into range. resetDeviceTables and HookRecorder change process-wide state, so tests using them
 * depend on it being reset between runs.
 */
#include "DispatchSupport.h"
#include "device/EqBandCodes.h"
#include "device/ModelFlags.h"
#include "device/RequestFrames.h"

#include <cstring>

// The slot takes over the emitted buffer, so the frame is copied before delete[]. A second
// Recorder on the same object would free the buffer twice. The connection has no context object to
// end it, so the Recorder must still exist whenever c emits.
Recorder::Recorder(DSPCommunicator& c)
{
    QObject::connect(&c, &DSPCommunicator::eqParams_0x16, [this](unsigned char* data) {
        frames << QByteArray(reinterpret_cast<char*>(data), kFrameSize);
        delete[] data;
    });
}

// The length counts direction, status and command besides the content, low byte first: five
// content bytes give 8, stored as 08 00. A reply has its command at byte 6, behind the status,
// while a request has it at byte 5.
QByteArray replyFrame(uint8_t direction, uint8_t command, const QByteArray& content, int length)
{
    QByteArray f(kFrameSize, '\0');
    f[0] = char(kFrameSync1);
    f[1] = char(kFrameSync2);
    const int len = length >= 0 ? length : 3 + int(content.size());
    f[2] = char(len & 0xFF);
    f[3] = char(len >> 8);
    f[4] = char(direction);
    f[5] = 0;
    f[6] = char(command);
    // Content that does not fit is cut at the frame's end, but the length bytes still count all of
    // it. Shorter content leaves zeros behind it.
    const int n = std::min(int(content.size()), kFrameSize - 7);
    std::memcpy(f.data() + 7, content.constData(), size_t(n));
    return f;
}

QByteArray pieceReply(int p, int in, int out, int k, const QByteArray& data48)
{
    QByteArray content = bytes({p, in, out, k});
    content += data48.left(kPieceBytes);
    // Short data is padded with zeros, so the last piece of a block travels in a frame as full as
    // the others.
    content += QByteArray(kPieceBytes - std::min(int(data48.size()), kPieceBytes), '\0');
    return replyFrame(FrameReadReply, Cmd::PresetPiece, content);
}

QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray b;
    for (int v : values)
        b += char(v);
    return b;
}

// Unsigned arithmetic wraps the same way everywhere, so a seed gives the same bytes on each run.
void fillPattern(PresetImage& image, uint32_t seed)
{
    uint32_t x = seed * 2654435761u + 1;
    for (size_t i = 0; i < sizeof image; ++i) {
        x = x * 1103515245u + 12345u;
        // Takes bits 16 to 23, because the low bits of such a generator repeat after a few steps.
        image.bytes()[i] = uint8_t(x >> 16);
    }
}

void clearRecord(PresetImage& image)
{
    std::memset(static_cast<void*>(&image), 0, sizeof image);
}

PresetImage carriedRecord(uint32_t seed, int numOut, int numIn)
{
    PresetImage r;
    fillPattern(r, seed);
    PresetHeader& h = r.header;
    writeNameField(h.name, 20, QByteArray("Preset Ü") + QByteArray::number(seed));
    h.flags &= HeaderHiLevelMix;
    // The file has one entry for each pair of outputs, so both bits of a pair must agree to
    // survive a round trip. The lower bit decides: 0x0006 becomes 0x000C, since pair 0 has its
    // lower bit clear and pair 1 has it set.
    for (int k = 0; k < 8; ++k)
        h.bridges = uint16_t(((h.bridges >> (2 * k)) & 1) ? h.bridges | (3u << (2 * k)) : h.bridges & ~(3u << (2 * k)));
    std::memset(h.reserved99, 0, sizeof h.reserved99);
    h.reserved104 = 0;
    std::memset(h.reserved113, 0, sizeof h.reserved113);
    h.passwordEn = 1;
    std::memset(h.password, 0, sizeof h.password);
    std::memcpy(h.password, "092817", 6);
    // Channel names stay within the nine bytes a file's reader keeps: "Out15éx" takes eight in
    // UTF-8.
    for (int c = 0; c < kMaxOutputs; ++c)
        writeNameField(r.out[c].name, 15, "Out" + QByteArray::number(c) + "éx");
    for (int c = 0; c < kMaxInputs; ++c)
        writeNameField(r.in[c].name, 54, "Input" + QByteArray::number(c));
    PresetDeviceInfo& info = r.info;
    info.numOut = uint8_t(numOut);
    info.numIn = uint8_t(numIn);
    // Units first, each a single digit, because the file joins both numbers into one text: seed 12
    // stores 2 and 1.
    info.deviceId[0] = uint8_t(seed % 10);
    info.deviceId[1] = uint8_t((seed / 10) % 10);
    writeNameField(info.deviceModel, 20, "Kite    ");
    writeNameField(info.deviceNo, 20, "SN-1234567890123456");
    writeNameField(info.deviceDate, 20, "2025-06-30");
    writeNameField(info.deviceVersion, 30, "DSP_V4.10.1_build_2025_06_30");
    writeNameField(info.softwareVersion, 30, "V1.2.1-251203");
    std::memset(info.thresholds, 0, sizeof info.thresholds);
    return r;
}

namespace {
// Folds a band into range by remainders and keeps bit 7 of the kind byte. The kind is settled
// first because it selects the highest Q. The gain goes through uint16_t, as a negative remainder
// would leave the range 0 to 300: -1 becomes 65535 % 301 = 218.
EqBandRecord bandInRange(EqBandRecord b, int lowestQ)
{
    b.kindByte = uint8_t((b.kindByte & 0x80) | (b.kind() % 6));
    b.freq = uint16_t(20 + b.freq % 19981);
    // A shelf holds its Q to what its editor takes.
    const int highestQ = b.kind() == LowShelf || b.kind() == HighShelf ? qToCode(kShelfQMax) : qToCode(kBandQMax);
    b.qCode = uint16_t(lowestQ + b.qCode % (highestQ + 1 - lowestQ));
    b.gainCode = int16_t(uint16_t(b.gainCode) % 301);
    return b;
}

// The type is folded before the slope, whose rule depends on it: slope 7 becomes 6 for
// Linkwitz-Riley.
PassFilterRecord filterInRange(PassFilterRecord f)
{
    f.type = uint8_t(f.type % 3);
    f.freq = uint16_t(20 + f.freq % 19981);
    f.slope = uint8_t(f.slope % 9);
    // A Linkwitz-Riley filter comes in even orders only.
    if (f.type == LinkwitzRiley)
        f.slope = uint8_t(f.slope & ~1u);
    return f;
}

// The flag bit is kept apart from the value: with highest 600, a value of 1000 becomes 399 and its
// flag stays.
uint16_t wordInRange(uint16_t w, int highest)
{
    return uint16_t((w & kWordFlag) | (wordValue(w) % (highest + 1)));
}
} // namespace

PresetImage tuningRecord(uint32_t seed, int numOut, int numIn)
{
    PresetImage r = carriedRecord(seed, numOut, numIn);
    PresetHeader& h = r.header;
    h.currentSoundEffect = uint8_t(h.currentSoundEffect % kPresetCount);
    h.masterLevel = wordInRange(h.masterLevel, 600);
    h.hiLevelVolume = uint8_t(h.hiLevelVolume % 61);
    const uint16_t outputs = uint16_t((1u << numOut) - 1);
    for (int k = 0; k < 16; ++k) {
        h.linkGroups[k] &= outputs;
        h.delayLinkGroups[k] &= outputs;
    }
    // Sub-woofers and bridges on outputs of the record only.
    h.subWooferValues &= outputs;
    // Rounds down to whole pairs, so a bridge is kept or dropped with both its bits: 7 outputs
    // leave the mask 0x3F.
    h.bridges &= uint16_t((1u << (numOut / 2 * 2)) - 1);
    for (int c = 0; c < kMaxOutputs; ++c) {
        OutputChannelRecord& o = r.out[c];
        for (EqBandRecord& b : o.eq)
            b = bandInRange(b, 10);
        o.highPass = filterInRange(o.highPass);
        o.lowPass = filterInRange(o.lowPass);
        o.muteVolume = wordInRange(o.muteVolume, 600);
        o.phaseDelay = wordInRange(o.phaseDelay, 1000);
        for (uint8_t& v : o.mixer_volume)
            v = uint8_t(v % 61);
    }
    for (int c = 0; c < kMaxInputs; ++c) {
        InputChannelRecord& i = r.in[c];
        for (EqBandRecord& b : i.eq)
            b = bandInRange(b, 20);
        i.muteVolume = wordInRange(i.muteVolume, 600);
        i.phaseDelay = wordInRange(i.phaseDelay, kInputDelayMost);
    }
    return r;
}

// Each record gets a seed of its own, so a piece stored in the wrong preset shows up in a
// comparison. Locks use ids 1 to 3; entry 0 stays unused.
ScriptedDevice::ScriptedDevice()
{
    for (int p = 0; p < kPresetCount; ++p) {
        fillPattern(records[p], uint32_t(p + 1));
        names[p] = "Preset " + QByteArray::number(p);
    }
    lockPassword[1] = "111111";
    lockPassword[2] = "222222";
    lockPassword[3] = "333333";
}

QByteArray ScriptedDevice::answer(const QByteArray& q)
{
    const auto* r = reinterpret_cast<const uint8_t*>(q.constData());
    const int dir = r[4];
    const int cmd = r[5];
    // The request's length counts direction and command, hence the 2 taken off to get the
    // parameters.
    const QByteArray params = q.mid(6, (r[2] | (r[3] << 8)) - 2);
    if (dir == FrameRead) {
        switch (cmd) {
        case Cmd::PresetPiece: {
            const int p = r[6], in = r[7], out = r[8], k = r[9];
            // With both block numbers 0xFF the request is no piece read: it recalls preset p into
            // record 0, the running one.
            if (in == 0xFF && out == 0xFF) {
                records[0] = records[p];
                return replyFrame(FrameReadReply, cmd, params);
            }
            int size = 0;
            const uint8_t* block = p < kPresetCount ? presetBlock(records[p], in, out, &size) : nullptr;
            const int n = presetPieceBytes(size, k);
            if (!block || n == 0)
                return {};
            return pieceReply(p, in, out, k, QByteArray(reinterpret_cast<const char*>(block) + k * kPieceBytes, n));
        }
        case Cmd::PresetName: {
            const int i = r[6];
            return replyFrame(FrameReadReply, cmd, bytes({i, 0, 0}) + names[std::min(i, kPresetCount - 1)]);
        }
        case Cmd::PresetLock: {
            const int id = r[6];
            if (id < 1 || id > 3)
                return {};
            return replyFrame(FrameReadReply, cmd, bytes({id, lockEnabled[id], 0}) + lockPassword[id].left(6));
        }
        case Cmd::MuteThreshold: {
            const int t = r[6];
            // Thresholds go out as two's complement, low byte first: -40 becomes D8 FF.
            const int v = t >= 1 && t <= 3 ? thresholds[t - 1] : 0;
            return replyFrame(FrameReadReply, cmd, bytes({t, 0, 0, v & 0xFF, (v >> 8) & 0xFF}));
        }
        case Cmd::DeviceId:
        case Cmd::DeviceModel:
        case Cmd::DeviceSerial:
        case Cmd::DeviceDate:
        case Cmd::DeviceVersion:
            // The five identity commands must keep consecutive codes, in the order of the identity
            // array.
            return replyFrame(FrameReadReply, cmd, identity[cmd - Cmd::DeviceId]);
        default:
            return {};
        }
    }
    if (dir == FrameWrite) {
        if (cmd == Cmd::PresetPiece) {
            const int p = r[6], in = r[7], out = r[8], k = r[9];
            int size = 0;
            uint8_t* block = p < kPresetCount ? presetBlock(records[p], in, out, &size) : nullptr;
            const int n = presetPieceBytes(size, k);
            // Stores just the bytes that belong to the block, so the last piece's padding never
            // reaches the next one. The acknowledgement is sent even when nothing was stored.
            if (block && n > 0)
                std::memcpy(block + k * kPieceBytes, r + 10, size_t(n));
        }
        return replyFrame(FrameWriteAck, cmd, params.left(4));
    }
    return {};
}

int runConversation(DSPCommunicator& dsp, Recorder& rec, ScriptedDevice& device, int maxSteps,
    std::function<QByteArray(const QByteArray&, const QByteArray&)> onReply)
{
    int steps = 0;
    while (!rec.frames.isEmpty() && steps < maxSteps) {
        const QByteArray request = rec.takeFirst();
        QByteArray reply = device.answer(request);
        if (onReply)
            reply = onReply(request, reply);
        // An unanswered request is used up without counting as a step, so the loop still ends.
        if (reply.isEmpty())
            continue;
        ++steps;
        dsp.dispatchReply(reinterpret_cast<const unsigned char*>(reply.constData()));
    }
    return steps;
}

// Names count from 1 while the table counts from 0: entry 0 becomes "SCENE1".
void resetDeviceTables()
{
    clearRecord(LivePresetImage);
    for (int i = 0; i < kPresetCount; ++i) {
        setPresetName(i, "SCENE" + QByteArray::number(i + 1));
        std::memset(&PresetLockTable[i], 0, sizeof PresetLockTable[i]);
        PresetLockTable[i].id = uint8_t(i);
    }
    PasswordSupportFlag = true;
    PresetUnlockPending = true;
}

HookRecorder::HookRecorder()
{
    DeviceUiHooks h;
    h.savedNotice = [this] { ++saved; };
    h.deletedNotice = [this] { ++deleted; };
    h.message = [this](const QString& title, const QString& text, DeviceUiHooks::Icon icon) {
        messages << QStringLiteral("%1|%2|%3").arg(title, text).arg(int(icon));
    };
    h.unlockPreset = [this](const QString& title, const QString& password) {
        unlockTitles << title;
        unlockPasswords << password;
        return unlockAnswer;
    };
    installDeviceUiHooks(h);
}

// The hooks point into this object, so they are taken out before it goes. This also removes hooks
// a second HookRecorder may have installed since.
HookRecorder::~HookRecorder()
{
    installDeviceUiHooks({});
}

/*
 * Builds request frames from plain values and, in the other direction, reads raw frame bytes back
 * to classify them. The builders append parameters in a fixed order, mostly selector or preset,
 * input, output, then a band, piece or value. The classifiers depend on that order: they take the
 * same offsets to decide whether a queued write can be replaced, which outputs it touches, and
 * which request an answer belongs to. Changing a builder's leading bytes therefore means changing
 * the classifiers with it. No state is kept between calls.
 */
#include "device/RequestFrames.h"
#include "device/PresetImage.h"

#include <algorithm>
#include <cstring>

// Falls back to all 32 bits whenever the write can't be pinned to one output, including output 0
// or 0xFF. The range check also keeps the shift below 32, past which it would be undefined. Output
// 3 gives 1u << 2, so 4. The direction byte is not examined, so the caller must pass a write.
uint32_t outputsWritten(const uint8_t frame[kFrameSize])
{
    // A band or a crossover of one output: its number after two zero bytes.
    const uint8_t command = frame[5];
    const bool oneOutput
        = (command == Cmd::Eq || command == Cmd::HighPass || command == Cmd::LowPass) && frame[6] == 0 && frame[7] == 0;
    const int out = frame[8];
    return oneOutput && out >= 1 && out <= 32 ? 1u << (out - 1) : ~0u;
}

// Packs the naming bytes into one integer, so equal targets compare equal with a single test.
// Commands not listed in the switch return 0, so a new command is never merged until it is added
// here.
uint64_t queueTarget(const uint8_t frame[kFrameSize])
{
    if (frame[0] != kFrameSync1 || frame[1] != kFrameSync2 || frame[4] != FrameWrite)
        return 0;
    const uint8_t command = frame[5];
    const uint8_t* p = frame + 6;
    switch (command) {
    case Cmd::Eq:
    case Cmd::HighPass:
    case Cmd::LowPass:
    case Cmd::Volume:
    case Cmd::Mute:
    case Cmd::Delay:
    case Cmd::Phase:
    case Cmd::ChannelName:
        // 0xFF names the master for a level or a mute, every channel elsewhere.
        if (!((command == Cmd::Volume || command == Cmd::Mute) && p[0] == 0xFF)
            && (p[1] == kAllChannels || p[2] == kAllChannels))
            return 0;
        break;
    case Cmd::HiLevelVolume:
    case Cmd::HiLevelSwitch:
    case Cmd::AutoMute:
    case Cmd::PowerSave:
    case Cmd::DisplayMask:
    case Cmd::MuteThreshold:
        break;
    default:
        return 0;
    }
    // Only an EQ write has a band in its fourth parameter; for the other commands that byte is
    // part of the value, and including it would stop a newer value from replacing an older one.
    const uint8_t band = command == Cmd::Eq ? p[3] : 0;
    // Bit 48 is a marker that keeps a real target from ever being 0. EQ on input 0, output 3, band
    // 5 gives 0x1001000000305.
    return uint64_t(1) << 48 | uint64_t(command) << 32 | uint64_t(p[0]) << 24 | uint64_t(p[1]) << 16
        | uint64_t(p[2]) << 8 | band;
}

bool AnswerKey::operator==(const AnswerKey& o) const
{
    // The count is compared before the bytes, so memcmp covers only bytes both keys hold. Two
    // invalid keys compare equal, which is why callers test isValid() first.
    return direction == o.direction && command == o.command && count == o.count
        && std::memcmp(bytes, o.bytes, count) == 0;
}

AnswerKey answerKey(const uint8_t frame[kFrameSize])
{
    AnswerKey key;
    if (frame[0] != kFrameSync1 || frame[1] != kFrameSync2)
        return key;
    // Dropping the top bit gives a request and its answer the same direction: 0x81 becomes 0x01.
    const uint8_t direction = frame[4] & 0x7F;
    if (direction != FrameRead && direction != FrameWrite)
        return key;
    // A request: command, then its parameters; an answer: status, command, then the echo.
    const bool answer = (frame[4] & 0x80) != 0;
    const uint8_t command = answer ? frame[6] : frame[5];
    const int start = answer ? 7 : 6;
    int naming = 0;
    if (direction == FrameWrite) {
        // What every write names (selector or preset, input, output), and the one byte more that
        // picks a band, a piece or the presets a delete clears.
        naming = command == Cmd::Eq || command == Cmd::PresetPiece || command == Cmd::PresetDelete ? 4 : 3;
    } else {
        switch (command) {
        case Cmd::PresetPiece:
            naming = 4;
            break;
        case Cmd::ChannelName:
            naming = 3;
            break;
        case Cmd::PresetName:
        case Cmd::PresetLock:
        case Cmd::MuteThreshold:
            naming = 1;
            break;
        default:
            break;
        }
    }
    // No more than the frame carries (a factory reset names two bytes).
    const int carried = int(frame[2] | frame[3] << 8) - (start - 4);
    // The length field counts from byte 4, so direction and command, plus status in an answer,
    // come off first. A request of length 4 carries 2 parameters, and a write that would name 3 is
    // cut to 2. The lower bound of 0 matters for a length too short for its header: a negative
    // count would become a huge size in memcpy.
    naming = std::clamp(std::min(naming, carried), 0, kFrameSize - start);
    key.direction = direction;
    key.command = command;
    key.count = uint8_t(naming);
    std::memcpy(key.bytes, frame + start, size_t(naming));
    return key;
}

bool answersRequest(const uint8_t report[kFrameSize], const uint8_t request[kFrameSize])
{
    // Since the key ignores the top bit, the roles are checked here; otherwise a request would
    // match itself.
    if ((report[4] & 0x80) == 0 || (request[4] & 0x80) != 0)
        return false;
    const AnswerKey key = answerKey(report);
    return key.isValid() && key == answerKey(request);
}

bool mayRepeat(const uint8_t frame[kFrameSize])
{
    const AnswerKey key = answerKey(frame);
    if (!key.isValid() || (frame[4] & 0x80) != 0)
        return false;
    return key.command != Cmd::FactoryReset && key.command != Cmd::EqReset;
}

DeviceFrame channelValueRequest(uint8_t command, int selector, int in, int out, int value)
{
    DeviceFrame f(FrameWrite, command);
    f.u8(selector).u8(in).u8(out).u16(value);
    return f;
}

DeviceFrame eqBandRequest(int in, int out, int band, const EqBandRecord& r)
{
    // The band must stay the fourth parameter, where queueTarget and answerKey read it.
    // outputsWritten narrows the write to one output only when the input is 0.
    DeviceFrame f(FrameWrite, Cmd::Eq);
    f.u8(0).u8(in).u8(out).u8(band).u8(r.kindByte).u16(r.freq).u16(r.qCode).u16(r.gainCode);
    return f;
}

DeviceFrame passFilterRequest(uint8_t command, int out, const PassFilterRecord& r)
{
    // Selector and input are both 0, which outputsWritten needs to recognise a write to a single
    // output.
    DeviceFrame f(FrameWrite, command);
    f.u8(0).u8(0).u8(out).u8(r.type).u16(r.freq).u8(r.slope);
    return f;
}

DeviceFrame channelNameRequest(int in, int out, const QByteArray& utf8Name, int maxBytes)
{
    char field[kChannelNameFieldSize];
    writeNameField(field, kChannelNameFieldSize, utf8Name, maxBytes);
    DeviceFrame f(FrameWrite, Cmd::ChannelName);
    f.u8(0).u8(in).u8(out).bytes(field, kChannelNameFieldSize);
    return f;
}

DeviceFrame heartbeatRequest()
{
    return DeviceFrame(FrameRead, Cmd::Heartbeat);
}

DeviceFrame modelQueryRequest()
{
    return DeviceFrame(FrameRead, Cmd::DeviceModel);
}

DeviceFrame identityRequest(uint8_t command)
{
    DeviceFrame f(FrameRead, command);
    // The zeros do not enter the answer key, as reads of this kind are matched by direction and
    // command alone.
    f.zeros(3);
    return f;
}

DeviceFrame muteThresholdReadRequest(int type)
{
    DeviceFrame f(FrameRead, Cmd::MuteThreshold);
    f.u8(type).zeros(2);
    return f;
}

DeviceFrame presetNameReadRequest(int index)
{
    DeviceFrame f(FrameRead, Cmd::PresetName);
    f.u8(index).zeros(2);
    return f;
}

DeviceFrame presetLockReadRequest(int id)
{
    DeviceFrame f(FrameRead, Cmd::PresetLock);
    // With the id this makes 11 parameter bytes, the same length as the lock write: id, enable,
    // size and an 8-byte field.
    f.u8(id).zeros(10);
    return f;
}

DeviceFrame presetLockWriteRequest(int id, int enable, const char* password)
{
    char field[kPasswordFieldSize];
    // A null password is given length 0, so strlen never sees a null pointer.
    writeNameField(field, kPasswordFieldSize, password, password ? int(std::strlen(password)) : 0);
    DeviceFrame f(FrameWrite, Cmd::PresetLock);
    f.u8(id).u8(enable).u8(kPasswordFieldSize).bytes(field, kPasswordFieldSize);
    return f;
}

DeviceFrame presetPieceReadRequest(int preset, int in, int out, int piece)
{
    DeviceFrame f(FrameRead, Cmd::PresetPiece);
    f.u8(preset).u8(in).u8(out).u8(piece);
    return f;
}

DeviceFrame presetRecallRequest(int preset)
{
    // A recall is a read of piece 0 with input and output 0xFF. Preset 3 sends 3, 0xFF, 0xFF, 0,
    // and its answer has to echo all four bytes to match.
    return presetPieceReadRequest(preset, 0xFF, 0xFF, 0);
}

DeviceFrame presetPieceWriteRequest(int preset, int in, int out, int piece, const uint8_t* data, int n)
{
    DeviceFrame f(FrameWrite, Cmd::PresetPiece);
    f.u8(preset).u8(in).u8(out).u8(piece);
    // Four parameters are already in the frame, so a full frame's worth of zeros is sure to
    // overflow it. A null pointer is accepted only when n is 0.
    if (n < 0 || n > kMaxPieceData || (n > 0 && !data))
        f.zeros(kMaxFrameParams); // marks the frame invalid
    else
        f.bytes(data, n);
    return f;
}

DeviceFrame presetStoreRequest(int preset, const char name[kPresetNameFieldSize])
{
    DeviceFrame f(FrameWrite, Cmd::PresetPiece);
    f.u8(preset).u8(0xFF).u8(0xFF).u8(0).bytes(name, kPresetNameFieldSize);
    return f;
}

DeviceFrame presetDeleteRequest(int mask)
{
    DeviceFrame f(FrameWrite, Cmd::PresetDelete);
    // The mask sits in the fourth byte, which answerKey includes for this command, so deletes with
    // different masks are told apart.
    f.u8(0xFF).u8(0).u8(0xFF).u8(mask).zeros(20);
    return f;
}

DeviceFrame factoryResetRequest()
{
    DeviceFrame f(FrameWrite, Cmd::FactoryReset);
    f.u8(1).u8(0);
    return f;
}

DeviceFrame inputSourceRequest(int deviceSource)
{
    return channelValueRequest(Cmd::InputSource, 0, 0, 0, deviceSource & 0xFF);
}

DeviceFrame subwooferRequest(int mask)
{
    return channelValueRequest(Cmd::Subwoofer, 0, 0, 0, mask);
}

namespace {

DeviceFrame groupWordsRequest(uint8_t command, const uint16_t words[16])
{
    DeviceFrame f(FrameWrite, command);
    // These fill the places of selector, input and output. The answer key covers only them, so two
    // writes of the same group command share a key whatever their words.
    f.zeros(3);
    for (int k = 0; k < 16; ++k)
        f.u16(words[k]);
    return f;
}

} // namespace

DeviceFrame delayGroupsRequest(const uint16_t words[16])
{
    return groupWordsRequest(Cmd::DelayGroups, words);
}

DeviceFrame linkGroupsRequest(const uint16_t words[16])
{
    return groupWordsRequest(Cmd::LinkGroups, words);
}

DeviceFrame autoMuteRequest(int seconds)
{
    return channelValueRequest(Cmd::AutoMute, 0, 0, 0, seconds & 0xFF);
}

DeviceFrame powerSaveRequest(int lowByte, int highBits)
{
    // Both halves are masked before joining, so stray high bits in lowByte cannot leak into the
    // upper byte. 0x1E and 1 give 0x011E.
    return channelValueRequest(Cmd::PowerSave, 0, 0, 0, (lowByte & 0xFF) | ((highBits & 0xFF) << 8));
}

int titleSourceToDevice(int index)
{
    // Sources 2 and 3 trade places and the rest map to themselves.
    static const int map[6] = {0, 1, 3, 2, 4, 5};
    return (index >= 0 && index < 6) ? map[index] : 0;
}

int deviceSourceToTitle(int source)
{
    // Undoes the swap, as 5 - 2 is 3 and 5 - 3 is 2. Unlike titleSourceToDevice, it passes values
    // outside 0 to 5 through unchanged, so a caller using the result as an index must check it.
    return (source == 2 || source == 3) ? 5 - source : source;
}

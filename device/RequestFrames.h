#pragma once

// The requests of the device protocol as frames, one function a command, from plain values.
// DSPCommunicator fills them from LivePresetImage; the USB worker builds its own few from the
// values its slots receive. Channel numbers here are 1-based device numbers (0 none, 0xFF all).

#include "device/DeviceFrame.h"
#include "device/PresetImage.h"

#include <QByteArray>

namespace Cmd {
enum : uint8_t {
    Eq = 0x10,
    HighPass = 0x11,
    LowPass = 0x12,
    Volume = 0x20,
    Mute = 0x21,
    Delay = 0x22,
    Phase = 0x23,
    ChannelName = 0x50,
    Heartbeat = 0x66,
    PresetPiece = 0x80,
    PresetDelete = 0x81,
    PresetName = 0x86,
    EqBypass = 0xA0,
    EqReset = 0xA1,
    HiLevelVolume = 0xA2,
    InputSource = 0xA3,
    HiLevelSwitch = 0xA4,
    Subwoofer = 0xA5,
    DelayGroups = 0xA6,
    AutoMute = 0xA7,
    PowerSave = 0xA8,
    LinkGroups = 0xA9,
    Bridge = 0xAA,
    DisplayMask = 0xAD,
    MuteThreshold = 0xB1,
    FactoryReset = 0xC0,
    PresetLock = 0xC8,
    DeviceId = 0xF0,
    DeviceModel = 0xF1,
    DeviceSerial = 0xF2,
    DeviceDate = 0xF3,
    DeviceVersion = 0xF4,
};
} // namespace Cmd

constexpr uint8_t kAllChannels = 0xFF;
constexpr int kChannelNameFieldSize = 20;
constexpr int kPasswordFieldSize = 8;
constexpr int kPresetNameFieldSize = 20;
constexpr int kMaxPieceData = kMaxFrameParams - 4; // after preset, in, out, piece

// Write with selector, in, out and a 16-bit value (0x20 to 0x23, 0xA0 to 0xAD, 0xB1 ...).
// A flag byte followed by 0 is the same as a 16-bit value below 256.
DeviceFrame channelValueRequest(uint8_t command, int selector, int in, int out, int value);

DeviceFrame eqBandRequest(int in, int out, int band, const EqBandRecord& r); // Q before gain
DeviceFrame passFilterRequest(uint8_t command, int out, const PassFilterRecord& r);

// Write 0x50: the name in a 20-byte field, cut at a character boundary after at most maxBytes.
DeviceFrame channelNameRequest(int in, int out, const QByteArray& utf8Name, int maxBytes);

DeviceFrame heartbeatRequest();
DeviceFrame modelQueryRequest();
DeviceFrame identityRequest(uint8_t command); // 0xF0 to 0xF4 with 0, 0, 0
DeviceFrame muteThresholdReadRequest(int type);
DeviceFrame presetNameReadRequest(int index);
DeviceFrame presetLockReadRequest(int id);
// Write 0xC8: id, enable, 8, the password in an 8-byte field (at most 7 bytes, zero-terminated).
DeviceFrame presetLockWriteRequest(int id, int enable, const char* password);

DeviceFrame presetPieceReadRequest(int preset, int in, int out, int piece);
DeviceFrame presetRecallRequest(int preset);
// Write 0x80 with n bytes of a block; invalid (and so never sent) when n exceeds the frame.
DeviceFrame presetPieceWriteRequest(int preset, int in, int out, int piece, const uint8_t* data, int n);
// Write 0x80 sn, FF, FF, 0 and the 20-byte name entry: store the live tuning as preset sn.
DeviceFrame presetStoreRequest(int preset, const char name[kPresetNameFieldSize]);
DeviceFrame presetDeleteRequest(int mask);

DeviceFrame factoryResetRequest();
DeviceFrame inputSourceRequest(int deviceSource);
DeviceFrame subwooferRequest(int mask);
DeviceFrame delayGroupsRequest(const uint16_t words[16]);
DeviceFrame linkGroupsRequest(const uint16_t words[16]);
DeviceFrame autoMuteRequest(int seconds);
DeviceFrame powerSaveRequest(int lowByte, int highBits);

// What a queued write sets in the unit: a later write with the same target takes the place of one
// that still waits to go out, so the unit gets the latest value and the queue holds one frame a
// target. The command and the bytes that name what it sets (selector, input, output, band) make
// the target. 0 for a frame that is never merged: reads, transfers' pieces, short writes, resets,
// a per-output EQ bypass, group and bridge words, a source change, and writes addressed to every
// channel at once. A frame that is never merged is also a barrier: no later write takes the place
// of one queued before it, as the frame may change what that write means (a reset or a bypass
// rewrites the bands queued before it).
uint64_t queueTarget(const uint8_t frame[kFrameSize]);
// The outputs (bit per output) a write frame may change: the one output of a band or crossover
// write, every output for any other.
uint32_t outputsWritten(const uint8_t frame[kFrameSize]);

// Which request an answer answers. There are no request numbers: the unit's answer echoes the
// bytes that name what the request asks, and those, with the direction and the command, make the
// key. A request (direction 01, 02) and its answer (81, 82) give the same key: the selector,
// preset or id and the input and output of every write, and the band of an EQ write, the piece
// of a preset piece, the mask of a delete; of a read, what its answer echoes (a piece's preset,
// input, output and piece; a name's or threshold's index; nothing of a heartbeat or an identity
// read). Two requests that ask the same thing are answered alike.
struct AnswerKey
{
    uint8_t direction = 0; // 0 for a frame that is no request nor answer of the framed protocol
    uint8_t command = 0;
    uint8_t count = 0; // naming bytes the frame carries
    uint8_t bytes[4] = {};
    bool isValid() const { return direction != 0; }
    bool operator==(const AnswerKey& o) const;
    bool operator!=(const AnswerKey& o) const { return !(*this == o); }
};
AnswerKey answerKey(const uint8_t frame[kFrameSize]);

// Whether the unit may get this request twice: true for every write of a value, read, piece,
// recall, store, delete and lock write, which leave the unit as once would; false for the resets
// (a second one would undo what came between) and for anything that is no request.
bool mayRepeat(const uint8_t frame[kFrameSize]);

// Whether a report from the unit answers this request: a reply that carries the request's key.
bool answersRequest(const uint8_t report[kFrameSize], const uint8_t request[kFrameSize]);

// The title bar lists the sources as 0, 1, 2, 3, 4, 5; the device numbers them 0, 1, 3, 2, 4, 5.
int titleSourceToDevice(int index); // others become 0
int deviceSourceToTitle(int source);

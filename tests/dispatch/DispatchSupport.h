#pragma once

// Test helpers: frames the protocol object sends, replies built by hand, and a small scripted
// device that answers a conversation synchronously from its own records.

#include "device/DSPCommunicator.h"
#include "device/DeviceUiHooks.h"

#include <QByteArray>
#include <QList>
#include <functional>

// Collects (and frees) every frame the protocol object emits.
struct Recorder
{
    explicit Recorder(DSPCommunicator& c);
    QList<QByteArray> frames;
    QByteArray takeFirst() { return frames.takeFirst(); }
};

// A reply frame: A5 5A, length, direction, status 0, command, content; the length is
// 3 + content size unless given.
QByteArray replyFrame(uint8_t direction, uint8_t command, const QByteArray& content, int length = -1);
// A read reply 0x80 of piece k of block (in, out) of preset p carrying 48 bytes.
QByteArray pieceReply(int p, int in, int out, int k, const QByteArray& data48);
QByteArray bytes(std::initializer_list<int> values);

// Fills every byte of a record with a repeatable pattern (as a device could hold any bytes).
void fillPattern(PresetImage& image, uint32_t seed);
void clearRecord(PresetImage& image);
// A record holding only what preset files carry (readable names, a six-digit password, no reserved
// bytes or thresholds), every such field set to something other than a default.
PresetImage carriedRecord(uint32_t seed, int numOut, int numIn);
// The same record with every field the file check looks at brought into the range the window
// and the unit take (bands, filters, levels, delays, mix levels, groups): a file a unit accepts.
PresetImage tuningRecord(uint32_t seed, int numOut, int numIn);

// Answers read and write requests the way the amplifier does: pieces of its seven records, names,
// locks, thresholds and identity texts; acknowledges writes by storing the pieces.
class ScriptedDevice
{
public:
    PresetImage records[kPresetCount];
    QByteArray names[kPresetCount];
    uint8_t lockEnabled[4] = {};
    QByteArray lockPassword[4];
    int16_t thresholds[3] = {-40, -50, -60};
    QByteArray identity[5] = {QByteArray("\x01\x02", 2), "Kite    ", "SN0001", "2025-01-01", "DSP_V4.2.4"};

    ScriptedDevice();
    // The reply to one request; empty when the device does not answer it.
    QByteArray answer(const QByteArray& request);
};

// Feeds requests to the device and its replies to the protocol object until nothing is left or
// maxSteps replies have been dispatched; returns the number of replies. onReply may replace a
// reply (or drop it by returning an empty array).
int runConversation(DSPCommunicator& dsp, Recorder& rec, ScriptedDevice& device, int maxSteps = 100000,
    std::function<QByteArray(const QByteArray& request, const QByteArray& reply)> onReply = {});

// Restores the process-wide tables and flags to their start-of-run state.
void resetDeviceTables();

// Installs hooks that count what was shown; the unlock hook answers with `unlockAnswer`.
struct HookRecorder
{
    HookRecorder();
    ~HookRecorder();
    int saved = 0;
    int deleted = 0;
    QStringList messages;
    QStringList unlockTitles;
    QStringList unlockPasswords;
    bool unlockAnswer = true;
};

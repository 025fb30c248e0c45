// The worker's queue under a flood of edits, as a drag on linked outputs makes them: the unit ends
// at the values set last, writes to one output keep their order, and nothing is dropped, a full
// queue included. Each request waits for its own answer, whatever befalls the answers and the
// requests.

#include "transfer_rig.h"
#include "usb_tests.h"

#include "device/RequestFrames.h"
#include "device/TxRing.h"
#include "tests/support/LeftOutSteps.h"
#include "tests/support/RowWatchdog.h"

#include <QtTest>
#include <rapidcheck.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace {

constexpr int kOutputs = 10; // Kite's
constexpr int kInputs = 8;
constexpr int kStoredPresets = 6;
constexpr int kDragBand = 4;

EqBandRecord bandWithGain(int gainCode)
{
    EqBandRecord r {};
    r.kindByte = 0;
    r.freq = 1000;
    r.qCode = 141;
    r.gainCode = int16_t(gainCode);
    return r;
}

// One edit of the drag as the window makes it: the record first, then the frame.
void dragStep(DSPCommunicator& comm, int ch, int gainCode, int level)
{
    LivePresetImage.out[ch].eq[kDragBand] = bandWithGain(gainCode);
    comm.dsp_send_out_eq_para(ch, kDragBand);
    LivePresetImage.out[ch].muteVolume = uint16_t((LivePresetImage.out[ch].muteVolume & 0x8000) | level);
    comm.dsp_send_volume_para(0, ch + 1);
}

// Queues the frames in one go on the worker's thread, so that all of them wait together.
void queueTogether(UsbWorkerHost& host, const QList<QByteArray>& frames)
{
    host.run([&frames](UsbThread& w) {
        for (const QByteArray& f : frames) {
            auto* buffer = new unsigned char[64]();
            std::memcpy(buffer, f.constData(), size_t(f.size()));
            w.onInputMatric(buffer);
        }
    });
}

bool sameBand(const EqBandRecord& a, const EqBandRecord& b)
{
    return a.kindByte == b.kindByte && a.freq == b.freq && a.qCode == b.qCode && a.gainCode == b.gainCode;
}

// What the unit holds of the outputs that the sequences below write.
QString outputsDiffer(const PresetImage& a, const PresetImage& b)
{
    for (int o = 0; o < kOutputs; ++o) {
        if ((a.out[o].muteVolume & 0x7FFF) != (b.out[o].muteVolume & 0x7FFF))
            return QStringLiteral("level of output %1: %2 against %3")
                .arg(o + 1)
                .arg(a.out[o].muteVolume & 0x7FFF)
                .arg(b.out[o].muteVolume & 0x7FFF);
        for (int k = 0; k < kOutputBands; ++k) {
            if (!sameBand(a.out[o].eq[k], b.out[o].eq[k]))
                return QStringLiteral("band %1 of output %2: gain code %3 against %4")
                    .arg(k + 1)
                    .arg(o + 1)
                    .arg(a.out[o].eq[k].gainCode)
                    .arg(b.out[o].eq[k].gainCode);
        }
    }
    return {};
}

// A write of any kind the command table has, as a row of generated steps: a name, the channels it
// goes over (none, the outputs or the inputs) and the frame of one move.
struct WriteKind
{
    const char* name;
    int channels; // 0: once a move; else the channels 1 to channels picked from a step's outs
    DeviceFrame (*make)(int ch, int band, int value);
};

EqBandRecord bandOf(int value)
{
    EqBandRecord r = bandWithGain(30 + value % 240);
    r.kindByte = uint8_t(value % 3 == 0 ? 0x80 | value % 5 : value % 5); // bit 7: the band's bypass
    r.freq = uint16_t(20 + value * 37 % 19980);
    return r;
}

DeviceFrame nameOf(int in, int out, int value)
{
    return channelNameRequest(in, out, QByteArray("Name ") + QByteArray::number(value), kChannelNameFieldSize - 1);
}

DeviceFrame groupsOf(bool delay, int value)
{
    uint16_t words[16];
    for (int k = 0; k < 16; ++k)
        words[k] = uint16_t(k == value % 16 ? value : 0);
    return delay ? delayGroupsRequest(words) : linkGroupsRequest(words);
}

const WriteKind kWrites[] = {
    {"output band", kOutputs,
        [](int ch, int band, int v) { return eqBandRequest(0, ch, band % kOutputBands, bandOf(v)); }},
    {"input band", kInputs,
        [](int ch, int band, int v) { return eqBandRequest(ch, 0, band % kInputBands, bandOf(v)); }},
    {"band of every output", 0,
        [](int, int band, int v) { return eqBandRequest(0, kAllChannels, band % kOutputBands, bandOf(v)); }},
    {"high pass", kOutputs,
        [](int ch, int, int v) {
            return passFilterRequest(
                Cmd::HighPass, ch, PassFilterRecord {uint8_t(v % 4), uint16_t(20 + v * 7), uint8_t(v % 6)});
        }},
    {"low pass", kOutputs,
        [](int ch, int, int v) {
            return passFilterRequest(
                Cmd::LowPass, ch, PassFilterRecord {uint8_t(v % 4), uint16_t(20 + v * 11), uint8_t(v % 6)});
        }},
    {"input level", kInputs, [](int ch, int, int v) { return channelValueRequest(Cmd::Volume, 1, ch, 0, v % 601); }},
    {"mix level", kOutputs,
        [](int ch, int band, int v) {
            return channelValueRequest(Cmd::Volume, 1, 1 + band % kMixSources, ch, v % 601);
        }},
    {"master level", 0, [](int, int, int v) { return channelValueRequest(Cmd::Volume, 0xFF, 0, 0xFF, v % 601); }},
    {"input mute", kInputs, [](int ch, int, int v) { return channelValueRequest(Cmd::Mute, 1, ch, 0, v % 2); }},
    {"master mute", 0, [](int, int, int v) { return channelValueRequest(Cmd::Mute, 0xFF, 0, 0xFF, v % 2); }},
    {"output delay", kOutputs, [](int ch, int, int v) { return channelValueRequest(Cmd::Delay, 0, 0, ch, v); }},
    {"input delay", kInputs, [](int ch, int, int v) { return channelValueRequest(Cmd::Delay, 0, ch, 0, v); }},
    {"output phase", kOutputs, [](int ch, int, int v) { return channelValueRequest(Cmd::Phase, 0, 0, ch, v % 2); }},
    {"input phase", kInputs, [](int ch, int, int v) { return channelValueRequest(Cmd::Phase, 0, ch, 0, v % 2); }},
    {"output name", kOutputs, [](int ch, int, int v) { return nameOf(0, ch, v); }},
    {"input name", kInputs, [](int ch, int, int v) { return nameOf(ch, 0, v); }},
    {"output bypass", kOutputs, [](int ch, int, int v) { return channelValueRequest(Cmd::EqBypass, 0, 0, ch, v % 2); }},
    {"input bypass", kInputs, [](int ch, int, int v) { return channelValueRequest(Cmd::EqBypass, 0, ch, 0, v % 2); }},
    {"bypass of every output", 0,
        [](int, int, int v) { return channelValueRequest(Cmd::EqBypass, 0, 0, kAllChannels, v % 2); }},
    {"input reset", kInputs, [](int ch, int, int) { return channelValueRequest(Cmd::EqReset, 0, ch, 0, 0); }},
    {"hi-level volume", 0, [](int, int, int v) { return channelValueRequest(Cmd::HiLevelVolume, 0, 0, 0, v % 128); }},
    {"source", 0, [](int, int, int v) { return inputSourceRequest(v % 6); }},
    {"hi-level switch", 0, [](int, int, int v) { return channelValueRequest(Cmd::HiLevelSwitch, 0, 0, 0, v % 2); }},
    {"subwoofer", 0, [](int, int, int v) { return subwooferRequest(v); }},
    {"delay groups", 0, [](int, int, int v) { return groupsOf(true, v); }},
    {"link groups", 0, [](int, int, int v) { return groupsOf(false, v); }},
    {"auto mute", 0, [](int, int, int v) { return autoMuteRequest(v % 256); }},
    {"power save", 0, [](int, int, int v) { return powerSaveRequest(v & 0xFF, v >> 8 & 0x80); }},
    {"bridge", 0, [](int, int, int v) { return channelValueRequest(Cmd::Bridge, 0, 0, 0, v); }},
    {"display mask", 0,
        [](int, int band, int v) { return channelValueRequest(Cmd::DisplayMask, 1 + band % 2, 0, 0, v); }},
    {"mute threshold", 0,
        [](int, int band, int v) { return channelValueRequest(Cmd::MuteThreshold, 1 + band % 3, 0, 0, v); }},
    {"preset delete", 0, [](int, int band, int) { return presetDeleteRequest(1 << band % kStoredPresets); }},
    {"preset lock", 0,
        [](int, int band, int v) {
            return presetLockWriteRequest(1 + band % 3, v % 2, QByteArray::number(100000 + v).constData());
        }},
    {"preset store", 0,
        [](int, int band, int v) {
            char name[kPresetNameFieldSize] = {};
            const QByteArray text = "Stored " + QByteArray::number(v);
            std::memcpy(name, text.constData(), size_t(text.size()));
            return presetStoreRequest(1 + band % kStoredPresets, name);
        }},
    {"output piece", kOutputs,
        [](int ch, int band, int v) {
            uint8_t data[kMaxPieceData];
            for (int k = 0; k < kMaxPieceData; ++k)
                data[k] = uint8_t(v + k);
            return presetPieceWriteRequest(1 + band % kStoredPresets, 0, ch, v % 5, data, kMaxPieceData);
        }},
    {"factory reset", 0, [](int, int, int) { return factoryResetRequest(); }},
    {"reset of every output", 0,
        [](int, int, int) { return channelValueRequest(Cmd::EqReset, 0, 0, kAllChannels, 0); }},
};
constexpr int kWriteKinds = int(sizeof kWrites / sizeof kWrites[0]);
// The rows that rewrite bands queued before them: the bypasses and the resets.
const int kRewritingBands[] = {16, 17, 18, 19, 36};

// Every read the program makes, by a number: the preset, index, type, id or channel it asks of.
struct ReadKind
{
    const char* name;
    DeviceFrame (*make)(int n);
};
const ReadKind kReads[] = {
    {"preset name", [](int n) { return presetNameReadRequest(n % 7); }},
    {"mute threshold", [](int n) { return muteThresholdReadRequest(1 + n % 3); }},
    {"preset lock", [](int n) { return presetLockReadRequest(1 + n % 3); }},
    {"preset piece", [](int n) { return presetPieceReadRequest(n % 7, 0, 1 + n % kOutputs, n % 5); }},
    {"input piece", [](int n) { return presetPieceReadRequest(n % 7, 1 + n % kInputs, 0, n % 3); }},
    {"recall", [](int n) { return presetRecallRequest(1 + n % kStoredPresets); }},
    {"output name",
        [](int n) {
            DeviceFrame f(FrameRead, Cmd::ChannelName);
            f.u8(0).u8(0).u8(1 + n % kOutputs);
            return f;
        }},
    {"input name",
        [](int n) {
            DeviceFrame f(FrameRead, Cmd::ChannelName);
            f.u8(0).u8(1 + n % kInputs).u8(0);
            return f;
        }},
    {"identity", [](int n) { return identityRequest(uint8_t(Cmd::DeviceId + n % 5)); }},
    {"heartbeat", [](int) { return heartbeatRequest(); }},
};
constexpr int kReadKinds = int(sizeof kReads / sizeof kReads[0]);

// What befalls the answer to a step's first request as it goes out: lost (given up at its
// budget), late (it comes just before the next request's), doubled (a copy follows it), damaged
// or cut (a spoilt copy comes first, the answer itself a few steps later); or the request itself
// lost on its way, its first try unheard (a reset, never asked again, loses its answer instead).
enum class AnswerFault { None, Lost, Late, Doubled, Damaged, Cut, RequestLost };

// A step of a generated sequence: a drag of a band over some outputs, level moves or a mute of
// some outputs, a reset of an output's EQ, a read, poll steps of the worker while nothing is
// asked, the queue drained and filled to its last slot by reads and a drag, moves of a write of
// any other kind, or a read of any kind.
struct QueueStep
{
    enum Kind { Drag, Level, Mute, Reset, Read, Run, Fill, Write, Ask } kind = Run;
    int outs = 1; // bit o - 1 for output o (input i for an input write)
    int band = 0;
    int moves = 1;
    int start = 0; // gain code or level of the first move; each move adds one (a mute: on when odd)
    int n = 0; // the reset's output, the read's index, the poll steps, or the slots a fill leaves
    int what = 0; // the row of kWrites or kReads
    int stride = 0; // a write's bands: each move's is this many bands on from the one before
    bool banded = false; // a write's moves on channels: each but the last followed by a band there
    AnswerFault fault = AnswerFault::None;
    int spoilt = 0; // which byte a damaged answer has wrong, or where a cut one ends
};

// Each range whole from the first case on: RapidCheck's size narrows inRange in the early cases.
rc::Gen<int> whole(int from, int to)
{
    return rc::gen::resize(100, rc::gen::inRange(from, to));
}

rc::Gen<QueueStep> queueStep()
{
    using namespace rc;
    const auto moving = [](QueueStep::Kind kind, int moves, int starts) {
        return gen::build<QueueStep>(gen::set(&QueueStep::kind, gen::just(kind)),
            gen::set(&QueueStep::outs, whole(1, 1 << kOutputs)), gen::set(&QueueStep::band, whole(0, kOutputBands)),
            gen::set(&QueueStep::moves, whole(1, moves)), gen::set(&QueueStep::start, whole(0, starts)));
    };
    const auto numbered = [](QueueStep::Kind kind, int from, int to) {
        return gen::build<QueueStep>(
            gen::set(&QueueStep::kind, gen::just(kind)), gen::set(&QueueStep::n, whole(from, to)));
    };
    // The writes of the table come most often, those that rewrite bands twice as often as others.
    const auto writeKind = gen::map(whole(0, kWriteKinds + int(std::size(kRewritingBands))),
        [](int k) { return k < kWriteKinds ? k : kRewritingBands[k - kWriteKinds]; });
    const auto step
        = gen::weightedOneOf<QueueStep>({{1, moving(QueueStep::Drag, 300, 200)}, {1, moving(QueueStep::Level, 40, 560)},
            {1, moving(QueueStep::Mute, 2, 2)}, {1, numbered(QueueStep::Reset, 1, kOutputs + 1)},
            {1, numbered(QueueStep::Read, 1, 7)}, {1, numbered(QueueStep::Run, 1, 30)},
            {1,
                gen::build<QueueStep>(gen::set(&QueueStep::kind, gen::just(QueueStep::Fill)),
                    gen::set(&QueueStep::outs, whole(1, 1 << kOutputs)),
                    gen::set(&QueueStep::band, whole(0, kOutputBands)), gen::set(&QueueStep::moves, whole(2, 20)),
                    gen::set(&QueueStep::start, whole(0, 200)), gen::set(&QueueStep::n, whole(0, 2)))},
            // Few moves: most rows are never merged, and a step's frames wait together.
            {3,
                gen::build<QueueStep>(gen::set(&QueueStep::kind, gen::just(QueueStep::Write)),
                    gen::set(&QueueStep::what, writeKind), gen::set(&QueueStep::outs, whole(1, 1 << kOutputs)),
                    gen::set(&QueueStep::band, whole(0, kOutputBands)), gen::set(&QueueStep::moves, whole(1, 5)),
                    gen::set(&QueueStep::start, whole(0, 600)), gen::set(&QueueStep::stride, whole(0, 3)),
                    gen::set(&QueueStep::banded, gen::arbitrary<bool>()))},
            {1,
                gen::build<QueueStep>(gen::set(&QueueStep::kind, gen::just(QueueStep::Ask)),
                    gen::set(&QueueStep::what, whole(0, kReadKinds)), gen::set(&QueueStep::n, whole(0, 40)))}});
    // Most steps' answers come as they should; a fault shrinks towards none.
    const auto fault = gen::map(whole(0, 17), [](int k) {
        static const AnswerFault weighted[] = {AnswerFault::None, AnswerFault::None, AnswerFault::None,
            AnswerFault::None, AnswerFault::None, AnswerFault::None, AnswerFault::Lost, AnswerFault::Late,
            AnswerFault::Late, AnswerFault::Doubled, AnswerFault::Doubled, AnswerFault::Damaged, AnswerFault::Damaged,
            AnswerFault::Cut, AnswerFault::Cut, AnswerFault::RequestLost, AnswerFault::RequestLost};
        return weighted[k];
    });
    return gen::map(gen::tuple(step, fault, whole(0, 7)), [](const std::tuple<QueueStep, AnswerFault, int>& t) {
        QueueStep s = std::get<0>(t);
        if (s.kind != QueueStep::Run) {
            s.fault = std::get<1>(t);
            s.spoilt = std::get<2>(t);
        }
        return s;
    });
}

const char* const kFaultNames[]
    = {"", "answer lost", "answer late", "answer doubled", "answer damaged at", "answer cut at", "request lost"};

// Where a spoilt copy of an answer is wrong: a naming byte, the direction, the command or the sync.
const int kDamagedAt[] = {7, 8, 9, 10, 4, 6, 0, 8};
// Where a cut copy ends: inside the naming bytes, before the command, inside the length.
const int kCutAt[] = {7, 8, 9, 10, 6, 5, 3, 8};

void showValue(const QueueStep& s, std::ostream& os)
{
    static const char* const names[] = {"drag", "level", "mute", "reset", "read", "run", "fill", "write", "ask"};
    os << names[s.kind];
    if (s.kind == QueueStep::Write) {
        const WriteKind& w = kWrites[s.what];
        os << ' ' << w.name << " x" << s.moves << " from " << s.start << " on, band " << s.band;
        if (s.stride)
            os << " on by " << s.stride;
        if (s.banded && w.channels)
            os << ", banded";
        if (w.channels)
            os << ", channels";
        for (int c = 1; c <= w.channels; ++c) {
            if (s.outs & (1 << (c - 1)))
                os << ' ' << c;
        }
    } else if (s.kind == QueueStep::Ask) {
        os << ' ' << kReads[s.what].name << ' ' << s.n;
    } else if (s.kind == QueueStep::Drag || s.kind == QueueStep::Level || s.kind == QueueStep::Mute
        || s.kind == QueueStep::Fill) {
        if (s.kind == QueueStep::Fill)
            os << " leaving " << s.n << ", then";
        if (s.kind != QueueStep::Level && s.kind != QueueStep::Mute)
            os << " band " << s.band;
        os << " x" << s.moves << " from " << s.start << " on";
        for (int o = 1; o <= kOutputs; ++o) {
            if (s.outs & (1 << (o - 1)))
                os << ' ' << o;
        }
    } else {
        os << ' ' << s.n;
    }
    if (s.fault != AnswerFault::None) {
        os << ", " << kFaultNames[int(s.fault)];
        if (s.fault == AnswerFault::Damaged)
            os << " byte " << kDamagedAt[s.spoilt];
        else if (s.fault == AnswerFault::Cut)
            os << ' ' << kCutAt[s.spoilt] << " bytes";
    }
}

// Whether a report answers a request, as the protocol says, written out here rather than taken
// from the worker: the direction with its answer bit, the command, and the same naming bytes (the
// selector or preset, input and output of every write and the band, piece or mask of some; of a
// read what its answer echoes), no more than either frame carries.
bool answers(const uint8_t* report, const uint8_t* request)
{
    if (report[0] != kFrameSync1 || report[1] != kFrameSync2 || report[4] != (request[4] | 0x80)
        || report[6] != request[5])
        return false;
    const int command = request[5];
    int naming = 0;
    if (request[4] == FrameWrite)
        naming = command == Cmd::Eq || command == Cmd::PresetPiece || command == Cmd::PresetDelete ? 4 : 3;
    else if (command == Cmd::PresetPiece)
        naming = 4;
    else if (command == Cmd::ChannelName)
        naming = 3;
    else if (command == Cmd::PresetName || command == Cmd::PresetLock || command == Cmd::MuteThreshold)
        naming = 1;
    const int asked = std::max(0, std::min(naming, (request[2] | request[3] << 8) - 2));
    const int echoed = std::max(0, std::min(naming, (report[2] | report[3] << 8) - 3));
    return asked == echoed && std::memcmp(report + 7, request + 6, size_t(asked)) == 0;
}

// What the worker did, in its own order: a request written, a report read, a request given up.
struct WorkerLog
{
    struct Event
    {
        char what; // 'W', 'R' or 'G'
        QByteArray bytes;
    };
    std::mutex mutex;
    std::vector<Event> events;
    void add(char what, QByteArray bytes)
    {
        const std::lock_guard<std::mutex> lock(mutex);
        events.push_back({what, std::move(bytes)});
    }
    // The request written at or after index from whose direction and command are these; -1 none.
    int written(size_t from, uint8_t direction, uint8_t command)
    {
        const std::lock_guard<std::mutex> lock(mutex);
        for (size_t i = from; i < events.size(); ++i) {
            const auto* f = reinterpret_cast<const uint8_t*>(events[i].bytes.constData());
            if (events[i].what == 'W' && f[4] == direction && f[5] == command)
                return int(i);
        }
        return -1;
    }
    size_t size()
    {
        const std::lock_guard<std::mutex> lock(mutex);
        return events.size();
    }
    // A request is written again only when its answer does not come, and never a reset: the unit
    // hears each reset as often as the worker took one from its queue, and no request more often
    // than its tries allow.
    std::string heardAgain(const QStringList& heard)
    {
        const std::lock_guard<std::mutex> lock(mutex);
        const auto commandOf = [](const QString& line) {
            const QStringList bytes = line.split(QLatin1Char(' '));
            return bytes.size() > 5 && bytes[4] == QLatin1String("02") ? bytes[5].toInt(nullptr, 16) : -1;
        };
        int requests = 0;
        int tries = 0;
        for (const int reset : {int(Cmd::FactoryReset), int(Cmd::EqReset)}) {
            int written = 0;
            int times = 0;
            for (const Event& e : events)
                written += e.what == 'W' && uint8_t(e.bytes[4]) == FrameWrite && uint8_t(e.bytes[5]) == reset;
            for (const QString& line : heard)
                times += commandOf(line) == reset;
            if (times != written)
                return "reset " + std::to_string(reset) + " heard " + std::to_string(times)
                    + " times, taken from the queue " + std::to_string(written);
        }
        for (const Event& e : events)
            requests += e.what == 'W';
        for (const QString& line : heard)
            // Reads without parameters left out: the heartbeat among them is the worker's own.
            tries += !line.startsWith(QLatin1String("A5 5A 02 00 01 "));
        if (tries > requests * UsbThread::kRequestTries)
            return std::to_string(tries) + " requests heard of " + std::to_string(requests) + " taken from the queue";
        return {};
    }

    // Stop and wait: no request went out before the one before it was answered or given up.
    std::string overtaken()
    {
        const std::lock_guard<std::mutex> lock(mutex);
        const Event* out = nullptr;
        bool released = true;
        for (const Event& e : events) {
            if (e.what == 'W') {
                if (!released)
                    return "request " + hexText(e.bytes.left(16)).toStdString() + " went out before the answer to "
                        + hexText(out->bytes.left(16)).toStdString();
                out = &e;
                released = false;
            } else if (e.what == 'G') {
                released = true;
            } else if (out
                && answers(reinterpret_cast<const uint8_t*>(e.bytes.constData()),
                    reinterpret_cast<const uint8_t*>(out->bytes.constData()))) {
                released = true;
            }
        }
        return {};
    }
};

// Everything of the unit that a request may change.
std::string unitsDiffer(const VirtualAmplifierState& a, const VirtualAmplifierState& b)
{
    const auto bytes = [](const char* what, const void* x, const void* y, size_t n) -> std::string {
        const auto* p = static_cast<const uint8_t*>(x);
        const auto* q = static_cast<const uint8_t*>(y);
        for (size_t i = 0; i < n; ++i) {
            if (p[i] != q[i])
                return std::string(what) + " byte " + std::to_string(i) + ": " + std::to_string(p[i]) + " against "
                    + std::to_string(q[i]);
        }
        return {};
    };
    std::string d = bytes("live record", &a.live, &b.live, sizeof a.live);
    for (int p = 1; p <= kStoredPresets && d.empty(); ++p)
        d = bytes(("record of preset " + std::to_string(p)).c_str(), &a.presets[p], &b.presets[p], sizeof a.presets[p]);
    if (d.empty())
        d = bytes("names", a.names, b.names, sizeof a.names);
    for (int k = 0; k < 4 && d.empty(); ++k) {
        if (a.locks[k].enabled != b.locks[k].enabled)
            d = "lock " + std::to_string(k);
        else
            d = bytes(("password " + std::to_string(k)).c_str(), a.locks[k].password, b.locks[k].password, 8);
    }
    if (d.empty())
        d = bytes("thresholds", a.thresholds, b.thresholds, sizeof a.thresholds);
    if (d.empty() && (a.currentPreset != b.currentPreset || a.autoMute != b.autoMute || a.powerSave != b.powerSave))
        d = "preset, auto mute or power save";
    return d;
}

} // namespace

class TestQueue : public RowLimitedTest
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // A fixed number of sequences, so that the entry's time stays the same.
        if (qEnvironmentVariableIsEmpty("RC_PARAMS"))
            qputenv("RC_PARAMS", "max_success=40");
    }

    // A burst far larger than the queue, every output linked: the unit ends at the last values,
    // nothing is dropped, and the installer is told nothing.
    void aFloodOfEditsEndsAtTheLastValues()
    {
        Rig rig;
        QVERIFY(rig.openAndRead());
        const int moves = TxRing::kCapacity / kOutputs;
        for (int m = 0; m < moves; ++m) {
            for (int ch = 0; ch < kOutputs; ++ch)
                dragStep(rig.comm, ch, 30 + (m * 7 + ch) % 240, (m * 13 + ch) % 500);
        }
        QTRY_VERIFY_WITH_TIMEOUT(rig.idle(), 60000);
        QCOMPARE(rig.dropped, 0);
        QCOMPARE(rig.words, QStringList {});
        const QString differ = outputsDiffer(rig.unit().state().live, LivePresetImage);
        QVERIFY2(differ.isEmpty(), qPrintable(differ));
        // Each output's band and level went out a few times, not once a move.
        QVERIFY(rig.timesHeard(QStringLiteral("A5 5A 0D 00 02 10")) < moves);
    }

    // A per-output EQ bypass rewrites every band's bypass bit of that output: a later bypass does
    // not take an earlier one's place ahead of a band written between them.
    void aBypassKeepsItsPlaceAmongTheBands()
    {
        Rig rig;
        QVERIFY(rig.openAndRead());
        EqBandRecord bypassed = bandWithGain(200);
        bypassed.kindByte |= 0x80; // as the record holds a band while its output is bypassed
        const QList<QByteArray> frames {channelValueRequest(Cmd::EqBypass, 0, 0, 1, 0).toByteArray(),
            eqBandRequest(0, 1, 2, bypassed).toByteArray(),
            channelValueRequest(Cmd::EqBypass, 0, 0, 1, 1).toByteArray()};
        queueTogether(rig.host, frames);
        QTRY_VERIFY_WITH_TIMEOUT(rig.idle(), 20000);
        const EqBandRecord held = rig.unit().state().live.out[0].eq[2];
        QCOMPARE(int(held.gainCode), 200);
        QVERIFY(!held.bypass());
        QCOMPARE(rig.timesHeard(QStringLiteral("A5 5A 07 00 02 A0 00 00 01")), 2);
        QCOMPARE(rig.dropped, 0);
    }

    // Writes to one output keep their order: a band written before a reset of that output's EQ
    // is not moved behind it, and one written after the reset is not moved before it.
    void aResetKeepsItsPlaceAmongTheBands_data()
    {
        QTest::addColumn<bool>("bandAfterReset");
        QTest::newRow("band, reset: the reset wins") << false;
        QTest::newRow("band, reset, band: the last band wins") << true;
    }
    void aResetKeepsItsPlaceAmongTheBands()
    {
        QFETCH(bool, bandAfterReset);
        Rig rig;
        QVERIFY(rig.openAndRead());
        const EqBandRecord flat = rig.unit().state().live.out[0].eq[2];
        const auto band = [](int gainCode) { return eqBandRequest(0, 1, 2, bandWithGain(gainCode)).toByteArray(); };
        const QList<QByteArray> frames = bandAfterReset
            ? QList<QByteArray> {band(200), channelValueRequest(Cmd::EqReset, 0, 0, 1, 0).toByteArray(), band(250)}
            : QList<QByteArray> {band(200), band(220), channelValueRequest(Cmd::EqReset, 0, 0, 1, 0).toByteArray()};
        queueTogether(rig.host, frames);
        QTRY_VERIFY_WITH_TIMEOUT(rig.idle(), 20000);
        const EqBandRecord held = rig.unit().state().live.out[0].eq[2];
        if (bandAfterReset) {
            QCOMPARE(int(held.gainCode), 250);
            // Both bands went out: the later one could not take the earlier one's place.
            QCOMPARE(rig.timesHeard(QStringLiteral("A5 5A 0D 00 02 10 00 00 01 02")), 2);
        } else {
            QVERIFY(sameBand(held, flat));
            QCOMPARE(rig.timesHeard(QStringLiteral("A5 5A 0D 00 02 10 00 00 01 02")), 1);
        }
        QCOMPARE(rig.dropped, 0);
    }

    // Generated sequences of drags, level moves, mutes, resets, pauses, queues filled to their
    // last slot, and writes and reads of every kind, queued on the worker while it runs, some of
    // their answers lost, late, doubled, damaged or cut, some of their requests lost: the unit ends
    // holding what the same frames sent one by one make of it, nothing is dropped, no request goes
    // out before the one before it was answered or given up, and only a request whose answer did
    // not come is written again (never a reset).
    void generatedEditsEndAsSentOneByOne()
    {
        // With a third of the row's limit left, the shrinking stops and the case is printed (RowLimitedTest:
        // QtTest's own limit is set aside for the whole run once any such class is made).
        ShrinkDeadline deadline = ShrinkDeadline::ofRow(0.3, 150000);
        const bool ok = rc::check([&deadline] {
            ShrinkDeadline::Case running(deadline);
            // Taken before the time is looked at, so that RapidCheck's own print of the shrunk case,
            // which runs it once more, shows its steps past the deadline too.
            const auto steps = *GeneratedSteps::leavingOut(size_t(*whole(1, 25)), queueStep());
            if (!running.worthIt())
                return;
            std::ostringstream named;
            named << "[";
            for (const QueueStep& s : steps) {
                named << (&s == &steps.front() ? "" : ", ");
                showValue(s, named);
            }
            running.describe(named.str() + "]");
            // The worker alone, as the sequence drives it step by step.
            struct
            {
                InstalledUnit installed {QStringLiteral("Kite")};
                UsbWorkerHost host;
                QObject context;
                std::atomic<int> dropped {0};
                bool idle()
                {
                    return host.run([](UsbThread& w) { return UsbThreadProbe::idle(w); });
                }
                VirtualAmplifier& unit() { return *installed.unit; }
            } rig;
            WorkerLog log;
            QObject::connect(
                rig.host.worker(), &UsbThread::readData, &rig.context,
                [&log](uint8_t* t) {
                    log.add('R', QByteArray(reinterpret_cast<const char*>(t), kFrameSize));
                    delete[] t;
                },
                Qt::DirectConnection);
            QObject::connect(
                rig.host.worker(), &UsbThread::requestWritten, &rig.context,
                [&log](QByteArray f) { log.add('W', std::move(f)); }, Qt::DirectConnection);
            QObject::connect(
                rig.host.worker(), &UsbThread::requestUnanswered, &rig.context,
                [&log](QByteArray f) { log.add('G', std::move(f)); }, Qt::DirectConnection);
            QObject::connect(
                rig.host.worker(), &UsbThread::requestDropped, &rig.context, [&rig](QByteArray) { ++rig.dropped; },
                Qt::DirectConnection);
            rig.host.open();
            rig.host.step(UsbThread::kStepsPerCycle); // the first read is done
            const auto reference = std::make_shared<VirtualAmplifier>(QStringLiteral("Kite"));
            const auto referenceLink = reference->newTransport();
            referenceLink->open(kDeviceVendorId, kDeviceProductId);
            // A step's frames are handed to the worker in one go, as a drag's edits come faster
            // than it sends them; the reference unit hears each of them in turn. Its answer to the
            // first is the one a faulted answer is made from.
            QByteArray firstAnswer;
            const auto queue = [&rig, &referenceLink, &firstAnswer](const QList<QByteArray>& frames) {
                firstAnswer.clear();
                for (const QByteArray& f : frames) {
                    uint8_t report[kHidReportSize] = {};
                    std::memcpy(report + 1, f.constData(), size_t(f.size()));
                    referenceLink->write(report, kHidReportSize);
                    uint8_t answer[kFrameSize];
                    while (referenceLink->read(answer, kFrameSize) > 0) {
                        if (&f == &frames.front() && firstAnswer.isEmpty())
                            firstAnswer = QByteArray(reinterpret_cast<const char*>(answer), kFrameSize);
                    }
                }
                queueTogether(rig.host, frames);
            };
            const auto drag = [](const QueueStep& s, QList<QByteArray>& frames) {
                for (int m = 0; m < s.moves; ++m) {
                    for (int out = 1; out <= kOutputs; ++out) {
                        if (s.outs & (1 << (out - 1)))
                            frames << eqBandRequest(0, out, s.band, bandOf(s.start + m)).toByteArray();
                    }
                }
            };
            const auto drain = [&rig] {
                for (int guard = 0; guard < 400 && !rig.idle(); ++guard)
                    rig.host.step(50);
            };
            for (const QueueStep& s : steps) {
                QList<QByteArray> frames;
                switch (s.kind) {
                case QueueStep::Drag:
                    drag(s, frames);
                    break;
                case QueueStep::Level:
                case QueueStep::Mute:
                    for (int m = 0; m < s.moves; ++m) {
                        for (int out = 1; out <= kOutputs; ++out) {
                            if (!(s.outs & (1 << (out - 1))))
                                continue;
                            const int value = s.kind == QueueStep::Level ? (s.start + m) % 601 : (s.start + m) % 2;
                            frames << channelValueRequest(
                                s.kind == QueueStep::Level ? Cmd::Volume : Cmd::Mute, 1, 0, out, value)
                                          .toByteArray();
                        }
                    }
                    break;
                case QueueStep::Fill: {
                    // Drained, then reads (never merged) and the drag's first move fill every slot
                    // but n; the drag's later moves find the queue full and take their places.
                    drain();
                    RC_ASSERT(rig.idle());
                    const int targets = __builtin_popcount(unsigned(s.outs));
                    for (int k = 0; k < TxRing::kCapacity - targets - s.n; ++k)
                        frames << presetNameReadRequest(1 + k % 6).toByteArray();
                    drag(s, frames);
                    break;
                }
                case QueueStep::Reset:
                    frames << channelValueRequest(Cmd::EqReset, 0, 0, s.n, 0).toByteArray();
                    break;
                case QueueStep::Read:
                    frames << presetNameReadRequest(s.n).toByteArray();
                    break;
                case QueueStep::Run:
                    rig.host.step(s.n);
                    break;
                case QueueStep::Write: {
                    const WriteKind& w = kWrites[s.what];
                    // A band between two moves: a write that rewrites the bands must keep its place.
                    for (int m = 0; m < s.moves; ++m) {
                        const int band = s.band + m * s.stride;
                        for (int c = w.channels ? 1 : 0; c <= w.channels; ++c) {
                            if (c != 0 && !(s.outs & (1 << (c - 1))))
                                continue;
                            frames << w.make(c, band, s.start + m).toByteArray();
                            if (s.banded && c != 0 && m + 1 < s.moves)
                                frames
                                    << kWrites[w.channels == kInputs ? 1 : 0].make(c, band, s.start + m).toByteArray();
                        }
                    }
                    break;
                }
                case QueueStep::Ask:
                    frames << kReads[s.what].make(s.n).toByteArray();
                    break;
                }
                if (frames.isEmpty())
                    continue;
                // The answer of the first request of the step's kind to go out meets the fault.
                const auto* first = reinterpret_cast<const uint8_t*>(frames.front().constData());
                const uint8_t direction = first[4];
                const uint8_t command = first[5];
                const bool held
                    = s.fault == AnswerFault::Late || s.fault == AnswerFault::Damaged || s.fault == AnswerFault::Cut;
                // A reset is never asked again: a lost one would leave the unit short of what it was
                // sent, so its answer is lost instead.
                const bool unheard = s.fault == AnswerFault::RequestLost && mayRepeat(first);
                if (s.fault == AnswerFault::Lost || held || (s.fault == AnswerFault::RequestLost && !unheard))
                    rig.unit().loseAnswerTo(direction, command, 0, held);
                if (unheard)
                    rig.unit().ignoreRequests(direction, command);
                const size_t mark = log.size();
                queue(frames);
                RC_ASSERT(rig.dropped.load() == 0);
                if (unheard) {
                    // One write of its kind goes unheard (its own, or a try of one before it still
                    // out), the writes after it are heard.
                    const QString kind = QString::asprintf("%02X %02X", direction, command);
                    const auto heard = [&rig, &kind] {
                        int n = 0;
                        for (const QString& line : rig.installed.sent())
                            n += line.mid(12, 5) == kind;
                        return n;
                    };
                    const int before = heard();
                    for (int guard = 0; guard < 20000 && heard() == before; ++guard)
                        rig.host.step(1);
                    rig.unit().ignoreRequests(direction, command, false);
                    RC_ASSERT(heard() > before);
                }
                if (s.fault != AnswerFault::None && s.fault != AnswerFault::Lost
                    && s.fault != AnswerFault::RequestLost) {
                    for (int guard = 0; guard < 20000 && log.written(mark, direction, command) < 0; ++guard)
                        rig.host.step(1);
                    RC_ASSERT(log.written(mark, direction, command) >= 0);
                    QByteArray copy = firstAnswer;
                    RC_ASSERT(copy.size() == kFrameSize);
                    switch (s.fault) {
                    case AnswerFault::Late:
                        rig.unit().releaseHeldAnswersAt(0, 0);
                        break;
                    case AnswerFault::Doubled:
                        rig.unit().injectReport(copy);
                        break;
                    case AnswerFault::Damaged:
                    case AnswerFault::Cut:
                        if (s.fault == AnswerFault::Damaged)
                            copy[kDamagedAt[s.spoilt]] = char(copy[kDamagedAt[s.spoilt]] ^ 0x01);
                        else
                            copy.truncate(kCutAt[s.spoilt]);
                        rig.unit().injectReport(copy);
                        rig.host.step(3);
                        rig.unit().releaseHeldAnswers();
                        break;
                    default:
                        break;
                    }
                }
                // A full queue drops the next new write, as it must: drained before the next step.
                if (s.kind == QueueStep::Fill)
                    drain();
            }
            rig.unit().releaseHeldAnswers();
            drain();
            RC_ASSERT(rig.idle());
            RC_ASSERT(rig.dropped.load() == 0);
            RC_ASSERT(log.overtaken() == std::string());
            RC_ASSERT(log.heardAgain(rig.installed.sent()) == std::string());
            RC_ASSERT(unitsDiffer(rig.unit().state(), reference->state()) == std::string());
        });
        if (!ok)
            std::fprintf(stderr, "the shortest failing sequence found: %s\n", deadline.shortestFailing().c_str());
        QVERIFY(ok);
    }
};

DSP_TEST(TestQueue);

#include "tst_queue.moc"

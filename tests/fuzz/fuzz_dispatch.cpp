// Plays the worker and the unit around the reply dispatcher. The first byte begins a transfer as
// the window would; then each step of the input lets the worker send the next request it queued
// (and tell it), lets the unit answer the request in flight (its key echoed, the rest from the
// input) or send a report of the input's own, or gives a request up, drops one or loses the link.
// Besides the sanitizers, after every reply: it changed no record that the request in flight did
// not ask for, and it ended no transfer that was not running, nor one twice.

#include "device/DSPCommunicator.h"
#include "device/DeviceTables.h"
#include "device/DeviceUiHooks.h"
#include "device/ModelFlags.h"
#include "device/RequestFrames.h"
#include "tests/fuzz/FuzzScratch.h"

#include <QCoreApplication>
#include <QtGlobal>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <deque>

namespace {

using T = DSPCommunicator::Transfer;
using Frame = std::array<uint8_t, kFrameSize>;

void quiet(QtMsgType, const QMessageLogContext&, const QString&) { }

void require(bool ok)
{
    if (!ok)
        std::abort();
}

struct Counts
{
    uint32_t model;
    int numOut;
    int numIn;
};
const Counts kModels[] = {{ModelKite, 10, 8}, {ModelWren, 6, 4}, {ModelRuff, 16, 12}, {ModelSmewV2, 14, 14},
    {ModelSkua, 9, 4}, {ModelKite, 0, 0}, {ModelOsprey, 16, 22}};

// What an answer of the unit takes from the input after its key: as much as a piece carries.
constexpr size_t kAnswerBytes = 48;

Frame frameOf(const uint8_t* bytes)
{
    Frame f;
    std::memcpy(f.data(), bytes, kFrameSize);
    return f;
}

// The short writes begun, by kind, and the notices of those that waited for their answer: a
// notice never comes for one not begun, nor twice for one.
int deletesBegun = 0;
int storesBegun = 0;
int deletedNotices = 0;
int savedNotices = 0;

// What a request asks of the records: piece reads name the record they fill.
bool readsPieceOf(const Frame& request, int id)
{
    return request[4] == FrameRead && request[5] == Cmd::PresetPiece && request[6] == id
        && !(request[7] == kAllChannels && request[8] == kAllChannels);
}

bool storeRequest(const Frame& request)
{
    return request[4] == FrameWrite && request[5] == Cmd::PresetPiece && request[7] == kAllChannels
        && request[8] == kAllChannels;
}

// The live image less what a report may change without being asked: the heartbeat's source and
// level, and the channel names the unit reports of its own.
PresetImage liveTuningPart(const PresetImage& image)
{
    PresetImage p = image;
    p.header.inputSource = 0;
    p.header.masterLevel = 0;
    std::memset(p.header.name, 0, sizeof p.header.name);
    for (OutputChannelRecord& o : p.out)
        std::memset(o.name, 0, sizeof o.name);
    for (InputChannelRecord& i : p.in)
        std::memset(i.name, 0, sizeof i.name);
    p.info = {};
    return p;
}

bool same(const PresetImage& a, const PresetImage& b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// One run: the protocol object, the worker's queue and what was told of it.
struct Run
{
    DSPCommunicator& dsp;
    std::deque<Frame> queue; // asked for, not yet sent
    Frame last {}; // the request the worker sent last
    bool told = false; // a request has been sent
    bool awaiting = false; // the worker waits for the answer to last

    void send()
    {
        if (awaiting || queue.empty())
            return;
        last = queue.front();
        queue.pop_front();
        told = awaiting = true;
        dsp.requestSent(last.data());
    }

    void reply(const uint8_t* report)
    {
        // The answer to the request the worker waits for; one to a request given up comes late.
        const bool answers = told && answersRequest(report, last.data());
        const bool asked = answers && awaiting;
        if (asked)
            awaiting = false;
        PresetImage before[kPresetCount];
        for (int id = 0; id < kPresetCount; ++id)
            before[id] = dsp.record(id);
        const PresetImage live = LivePresetImage;
        const T running = dsp.transfer();
        const int deletedBefore = deletedNotices;
        const int savedBefore = savedNotices;
        int ends = 0;
        bool endedRunning = true;
        const auto ended = [&](T kind) {
            ++ends;
            endedRunning = endedRunning && running == kind;
        };
        const auto endsOf = [&](bool last, T kind) {
            if (last)
                ended(kind);
        };
        QObject guard;
        QObject::connect(&dsp, &DSPCommunicator::fetchPrefsUpdated, &guard, [&](bool l) { endsOf(l, T::PresetsRead); });
        QObject::connect(
            &dsp, &DSPCommunicator::uploadPrefsUpdated, &guard, [&](bool l) { endsOf(l, T::PresetsWrite); });
        QObject::connect(
            &dsp, &DSPCommunicator::UploadSinglePcToDsp, &guard, [&](bool l) { endsOf(l, T::PresetWrite); });
        QObject::connect(&dsp, &DSPCommunicator::loadingProgressUpdated, &guard, [&](bool l) {
            // The last step of a read of the live tuning, whichever began it.
            if (l && (running == T::Recall || running == T::FactoryReset))
                ended(running);
            else
                endsOf(l, T::OpeningRead);
        });

        dsp.dispatchReply(report);

        // A record changes only for the answer to a read of its pieces.
        for (int id = 0; id < kPresetCount; ++id)
            require(same(before[id], dsp.record(id)) || (asked && readsPieceOf(last, id)));
        // The live image likewise, but for the name a store gives it.
        require(same(liveTuningPart(live), liveTuningPart(LivePresetImage)) || (asked && readsPieceOf(last, 0)));
        require(std::memcmp(live.header.name, LivePresetImage.header.name, sizeof live.header.name) == 0
            || (answers && (readsPieceOf(last, 0) || storeRequest(last))));
        // Nothing ends that did not run, and nothing ends twice in one reply.
        require(endedRunning && ends <= 1);
        require(deletedNotices - deletedBefore <= 1 && savedNotices - savedBefore <= 1);
        // A transfer that ended is over: nothing of it can end again.
        require(ends == 0 || dsp.transfer() != running);
    }
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qInstallMessageHandler(quiet);
    new QCoreApplication(*argc, *argv);
    DeviceUiHooks hooks;
    hooks.message = [](const QString&, const QString&, DeviceUiHooks::Icon) {};
    hooks.deletedNotice = [] { ++deletedNotices; };
    hooks.savedNotice = [] { ++savedNotices; };
    installDeviceUiHooks(hooks);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;

    const uint8_t setup = data[0];
    ++data;
    --size;
    const Counts& c = kModels[(setup & 0x7) % (sizeof kModels / sizeof kModels[0])];
    ModelFlags = c.model;
    PresetUnlockPending = true;
    deletedNotices = savedNotices = deletesBegun = storesBegun = 0;

    DSPCommunicator dsp(c.numOut, c.numIn);
    dsp.setSuppressPresetReread((setup & 0x80) != 0);
    Run run {dsp, {}};
    QObject::connect(&dsp, &DSPCommunicator::eqParams_0x16, [&run](unsigned char* frame) {
        run.queue.push_back(frameOf(frame));
        delete[] frame;
    });
    const auto push = [&run](const DeviceFrame& f) { run.queue.push_back(frameOf(f.data())); };
    // Each transfer as the window begins it, its first request queued where the window's worker
    // would queue it.
    switch (((setup >> 3) & 0xF) % 9) {
    case 0:
        dsp.beginTransfer(T::OpeningRead);
        push(presetPieceReadRequest(0, 0, 0, 0));
        break;
    case 1:
        dsp.beginTransfer(T::Recall);
        push(presetRecallRequest(2));
        break;
    case 2:
        dsp.beginTransfer(T::PresetWrite);
        dsp.dsp_upload_preset(0);
        break;
    case 3:
        dsp.beginTransfer(T::PresetsWrite);
        dsp.dsp_upload_preset(1);
        break;
    case 4:
        dsp.fetchPrefsToFile(fuzzScratchFile("fetched.ini"));
        break;
    case 5:
        dsp.beginTransfer(T::FactoryReset);
        push(factoryResetRequest());
        break;
    case 6: {
        dsp.beginTransfer(T::Store);
        ++storesBegun;
        const char name[kPresetNameFieldSize] = "Stored";
        push(presetStoreRequest(3, name));
        break;
    }
    case 7:
        dsp.beginTransfer(T::Delete);
        ++deletesBegun;
        push(presetDeleteRequest(0x12));
        break;
    default:
        dsp.beginTransfer(T::PasswordWrite);
        dsp.dsp_send_preset_pwd_para(1, 1, "123456");
        break;
    }
    run.send();

    // One control byte a step; its low two bits say what happens.
    while (size > 0) {
        const uint8_t op = data[0];
        ++data;
        --size;
        switch (op & 3) {
        case 0:
            run.send();
            break;
        case 1: {
            // The unit answers the request sent last: the key echoed, then up to 48 bytes of the
            // input (a piece's worth), in a length the next byte gives (never short of the key).
            if (!run.told || size < 1)
                break;
            const Frame& q = run.last;
            unsigned char report[kFrameSize] = {kFrameSync1, kFrameSync2};
            const int params = std::min((q[2] | q[3] << 8) - 2, kFrameSize - 7);
            const int echo = std::clamp(std::min(params, 4), 0, kFrameSize - 7);
            report[4] = uint8_t(q[4] | 0x80);
            report[6] = q[5];
            std::memcpy(report + 7, q.data() + 6, size_t(echo));
            const int length = std::clamp(int(data[0]), 3 + echo, kFrameSize - 6);
            report[2] = uint8_t(length);
            ++data;
            --size;
            const size_t n = std::min<size_t>(size, kAnswerBytes);
            std::memcpy(report + 7 + echo, data, n);
            data += n;
            size -= n;
            run.reply(report);
            break;
        }
        case 2: {
            // A report of the input's own behind the A5 5A; a short one padded with zeros, as the
            // worker's 64-byte buffer would be.
            unsigned char report[kFrameSize] = {kFrameSync1, kFrameSync2};
            const size_t n = std::min<size_t>(size, kFrameSize - 2);
            std::memcpy(report + 2, data, n);
            data += n;
            size -= n;
            run.reply(report);
            break;
        }
        default:
            switch ((op >> 2) & 3) {
            case 0: // no answer in time
                if (run.awaiting) {
                    run.awaiting = false;
                    dsp.requestUnanswered(run.last.data());
                }
                break;
            case 1: // the queue was full: the next one never goes out
                if (!run.queue.empty()) {
                    const Frame f = run.queue.back();
                    run.queue.pop_back();
                    dsp.requestDropped(f.data());
                }
                break;
            case 2: // the link is lost, and the worker's queue with it
                run.queue.clear();
                run.awaiting = false;
                dsp.abandonTransfers();
                break;
            default:
                break;
            }
            break;
        }
        require(deletedNotices <= deletesBegun && savedNotices <= storesBegun);
    }
    return 0;
}

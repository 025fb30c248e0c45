// "Save all", "Load all" and a recall on a virtual Kite whose link loses and delays answers and
// loses requests at random (fixed seeds), the worker stepped one poll step at a time. Each
// transfer's steps are set against its floor, the steps the same transfer takes on a clean link.
// Goals: at 1 % of answers or of requests lost, every transfer succeeds, the unit holding the
// file, within 1.2 of its floor; at 5 % of answers lost and 5 % late, at least 19 of 20 cycles
// succeed. And a drag with 5 % of its requests lost: the unit holds the last values within 1 s.

#include "device/DSPCommunicator.h"
#include "device/DeviceTables.h"
#include "device/DeviceUiHooks.h"
#include "device/ModelFlags.h"
#include "device/RequestFrames.h"
#include "device/UsbWorkerHost.h"
#include "device/VirtualAmplifier.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>

namespace {

using T = DSPCommunicator::Transfer;

constexpr int kCycles = 20;
constexpr int kStepLimit = 60000;
constexpr int kOuts = 10;
constexpr int kIns = 8;

void quiet(QtMsgType, const QMessageLogContext&, const QString&) { }

struct LossyKite
{
    std::shared_ptr<VirtualAmplifier> unit = std::make_shared<VirtualAmplifier>("Kite");
    UsbWorkerHost host {unit->newTransport()};
    DSPCommunicator dsp {kOuts, kIns};
    int abandoned = 0;
    bool fetched = false;
    bool liveRead = false;

    LossyKite()
    {
        UsbThread* w = host.worker();
        QObject::connect(&dsp, &DSPCommunicator::eqParams_0x16, w, &UsbThread::onInputMatric);
        QObject::connect(w, &UsbThread::readData, &dsp, [this](uint8_t* report) {
            dsp.dispatchReply(report);
            delete[] report;
        });
        QObject::connect(w, &UsbThread::requestWritten, &dsp,
            [this](QByteArray f) { dsp.requestSent(reinterpret_cast<const unsigned char*>(f.constData())); });
        QObject::connect(w, &UsbThread::requestDropped, &dsp,
            [this](QByteArray f) { dsp.requestDropped(reinterpret_cast<const unsigned char*>(f.constData())); });
        QObject::connect(w, &UsbThread::requestUnanswered, &dsp,
            [this](QByteArray f) { dsp.requestUnanswered(reinterpret_cast<const unsigned char*>(f.constData())); });
        QObject::connect(w, &UsbThread::usbInitFinish, &dsp, [this] { dsp.beginTransfer(T::OpeningRead); });
        QObject::connect(&dsp, &DSPCommunicator::transferAbandoned, &dsp, [this](T) { ++abandoned; });
        QObject::connect(&dsp, &DSPCommunicator::fetchPrefsUpdated, &dsp, [this](bool last) { fetched |= last; });
        QObject::connect(&dsp, &DSPCommunicator::loadingProgressUpdated, &dsp, [this](bool last) { liveRead |= last; });
    }
    ~LossyKite() { host.stop(); }

    // Steps until done (or the limit): the steps taken, -1 when it never came.
    int stepUntil(const std::function<bool()>& done)
    {
        for (int steps = 1; steps <= kStepLimit; ++steps) {
            host.step();
            QCoreApplication::processEvents();
            if (done())
                return steps;
        }
        return -1;
    }
    bool idle() { return !dsp.transferRunning(); }
    // The unit holds presets 1 to 6 as the records the file was loaded into.
    bool unitHoldsTheRecords()
    {
        const VirtualAmplifierState s = unit->state();
        for (int p = 1; p <= 6; ++p) {
            if (std::memcmp(s.presets[p].out, dsp.record(p).out, sizeof(OutputChannelRecord) * kOuts) != 0
                || std::memcmp(s.presets[p].in, dsp.record(p).in, sizeof(InputChannelRecord) * kIns) != 0)
                return false;
        }
        return true;
    }

    // One transfer: its steps when it succeeded, else -1.
    int saveAll(const QString& file)
    {
        fetched = false;
        const int before = abandoned;
        if (!dsp.fetchPrefsToFile(file))
            return -1;
        const int steps = stepUntil([this] { return idle(); });
        return steps > 0 && fetched && abandoned == before ? steps : -1;
    }
    int loadAll(const QString& file)
    {
        const int before = abandoned;
        // The unit holds other presets than the file, so that only the load makes them equal.
        VirtualAmplifierState s = unit->state();
        for (int p = 1; p <= 6; ++p)
            s.presets[p].out[0].eq[0].gainCode = int16_t(s.presets[p].out[0].eq[0].gainCode + 7);
        unit->setState(s);
        if (!dsp.loadPrefsFromFile(file))
            return -1;
        const int steps = stepUntil([this] { return idle(); });
        return steps > 0 && abandoned == before && unitHoldsTheRecords() ? steps : -1;
    }
    int recall(int preset)
    {
        const int before = abandoned;
        liveRead = false;
        if (!dsp.beginTransfer(T::Recall))
            return -1;
        UsbThread* w = host.worker();
        QMetaObject::invokeMethod(w, [w, preset] { w->onLoadSingleScene(preset); });
        const int steps = stepUntil([this] { return idle(); });
        return steps > 0 && liveRead && abandoned == before ? steps : -1;
    }
};

// Arguments: requests lost, answers lost, answers late, each in a thousand.
void BM_KiteTransfersOnALossyLink(benchmark::State& state)
{
    ModelFlags = ModelKite;
    PasswordSupportFlag = true;
    DeviceUiHooks hooks;
    hooks.message = [](const QString&, const QString&, DeviceUiHooks::Icon) {};
    hooks.savedNotice = [] {};
    hooks.deletedNotice = [] {};
    installDeviceUiHooks(hooks);
    const int lostRequests = int(state.range(0));
    const int lostAnswers = int(state.range(1));
    const int lateAnswers = int(state.range(2));
    double worst[3] = {};
    int good = 0;
    int transfersFailed = 0;
    for (auto _ : state) {
        PresetUnlockPending = false;
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("all.ini"));
        LossyKite kite;
        if (kite.host.open() != 0 || kite.stepUntil([&kite] { return kite.liveRead && kite.idle(); }) < 0) {
            state.SkipWithError("the opening read did not finish");
            break;
        }
        // The floors, on a clean link.
        const int floors[] = {kite.saveAll(file), kite.loadAll(file), kite.recall(2)};
        if (*std::min_element(std::begin(floors), std::end(floors)) <= 0) {
            state.SkipWithError("a transfer failed on a clean link");
            break;
        }
        kite.unit->setRandomFaults(
            quint32(lostRequests * 1000003 + lostAnswers * 1009 + lateAnswers), lostRequests, lostAnswers, lateAnswers);
        for (int c = 0; c < kCycles; ++c) {
            const int steps[] = {kite.saveAll(file), kite.loadAll(file), kite.recall(2 + c % 4)};
            bool ok = true;
            for (int i = 0; i < 3; ++i) {
                if (steps[i] < 0) {
                    ok = false;
                    ++transfersFailed;
                    // Whatever still runs ends before the next cycle.
                    kite.stepUntil([&kite] { return kite.idle(); });
                } else {
                    worst[i] = std::max(worst[i], double(steps[i]) / floors[i]);
                }
            }
            good += ok ? 1 : 0;
        }
    }
    installDeviceUiHooks({});
    state.counters["cycles"] = kCycles;
    state.counters["cycles_ok"] = good;
    state.counters["transfers_failed"] = transfersFailed;
    state.counters["ratio_save_all"] = worst[0];
    state.counters["ratio_load_all"] = worst[1];
    state.counters["ratio_recall"] = worst[2];
}

// A 10 s drag of one band on 16 linked outputs (Ruff) with 5 % of the requests lost, its moves
// queued one every 16.7 ms against the worker's 10 ms steps: the seconds from the release until
// the unit holds the last value on every output. Goal: within 1 s.
void BM_RuffDragOnALossyLink(benchmark::State& state)
{
    constexpr int kLinked = 16;
    constexpr int kMoves = 600;
    constexpr int kPollMs = 10;
    double worstSeconds = 0;
    for (auto _ : state) {
        auto unit = std::make_shared<VirtualAmplifier>(QStringLiteral("Ruff"));
        UsbThread worker(unit->newTransport());
        QObject::connect(&worker, &UsbThread::readData, [](uint8_t* t) { delete[] t; });
        worker.usbInit();
        for (int i = 0; i < UsbThread::kStepsPerCycle; ++i)
            worker.UsbReadAnd();
        unit->setRandomFaults(20261219, 50, 0, 0);
        EqBandRecord r {};
        r.freq = 1000;
        r.qCode = 141;
        double due = 0;
        for (int m = 0; m < kMoves; ++m) {
            r.gainCode = int16_t(30 + m % 240);
            for (int o = 1; o <= kLinked; ++o)
                worker.onInputMatric(eqBandRequest(0, o, 10, r).newBuffer());
            for (due += 16.7 / kPollMs; due >= 1; due -= 1)
                worker.UsbReadAnd();
        }
        const auto holdsIt = [&] {
            const VirtualAmplifierState s = unit->state();
            for (int o = 0; o < kLinked; ++o) {
                if (s.live.out[o].eq[10].gainCode != r.gainCode)
                    return false;
            }
            return true;
        };
        int steps = 0;
        while (!holdsIt() && steps < 100000) {
            worker.UsbReadAnd();
            ++steps;
        }
        worstSeconds = std::max(worstSeconds, steps * kPollMs / 1000.0);
    }
    state.counters["seconds_after_release_worst"] = worstSeconds;
}

} // namespace

BENCHMARK(BM_RuffDragOnALossyLink)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_KiteTransfersOnALossyLink)
    ->ArgNames({"lost_req_pm", "lost_ans_pm", "late_ans_pm"})
    ->Args({10, 0, 0})
    ->Args({0, 10, 0})
    ->Args({0, 50, 50})
    ->Unit(benchmark::kSecond)
    ->Iterations(1);

int main(int argc, char** argv)
{
    qInstallMessageHandler(quiet);
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

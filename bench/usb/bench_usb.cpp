// Costs on the worker's path: the ring, one poll step against the virtual amplifier, and the
// virtual amplifier's answer to a write with and without its state file.

#include "device/RequestFrames.h"
#include "device/TxRing.h"
#include "device/UsbThread.h"
#include "device/VirtualAmplifier.h"
#include "tests/support/UsbThreadProbe.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <array>

static void BM_TxRingPushPop(benchmark::State& state)
{
    TxRing ring;
    std::array<uint8_t, TxRing::kSlotSize> in {}, out {};
    for (auto _ : state) {
        ring.push(in.data());
        ring.pop(out.data());
        benchmark::DoNotOptimize(out);
    }
}
BENCHMARK(BM_TxRingPushPop);

// One poll step with a request queued each time: read the last answer, write the next request.
static void BM_PollStepVirtual(benchmark::State& state)
{
    auto unit = std::make_shared<VirtualAmplifier>(QStringLiteral("Kite"));
    UsbThread worker(unit->newTransport());
    QObject::connect(&worker, &UsbThread::readData, [](uint8_t* t) { delete[] t; });
    worker.usbInit();
    const DeviceFrame frame = channelValueRequest(Cmd::Volume, 1, 0, 1, 20);
    for (auto _ : state) {
        worker.onInputMatric(frame.newBuffer());
        worker.UsbReadAnd();
    }
}
BENCHMARK(BM_PollStepVirtual);

// A 10 s drag of one band on 16 linked outputs (Ruff), its 600 moves queued as fast as the window
// makes them, one every 16.7 ms against the worker's 10 ms steps: the frames the unit gets, and
// the steps from the release until the queue is empty.
static void BM_DragBurstOnLinkedOutputs(benchmark::State& state)
{
    constexpr int kOuts = 16;
    constexpr int kMoves = 600;
    double sent = 0;
    double stepsAfterRelease = 0;
    for (auto _ : state) {
        auto unit = std::make_shared<VirtualAmplifier>(QStringLiteral("Ruff"));
        UsbThread worker(unit->newTransport());
        QObject::connect(&worker, &UsbThread::readData, [](uint8_t* t) { delete[] t; });
        int written = 0;
        QObject::connect(&worker, &UsbThread::requestWritten, [&written](QByteArray) { ++written; });
        worker.usbInit();
        for (int i = 0; i < UsbThread::kStepsPerCycle; ++i)
            worker.UsbReadAnd();
        written = 0;
        double due = 0;
        for (int m = 0; m < kMoves; ++m) {
            EqBandRecord r {};
            r.freq = 1000;
            r.qCode = 141;
            r.gainCode = int16_t(30 + m % 240);
            for (int o = 1; o <= kOuts; ++o)
                worker.onInputMatric(eqBandRequest(0, o, 10, r).newBuffer());
            for (due += 16.7 / 10; due >= 1; due -= 1)
                worker.UsbReadAnd();
        }
        int steps = 0;
        while (!UsbThreadProbe::idle(worker) && steps < 100000) {
            worker.UsbReadAnd();
            ++steps;
        }
        sent += written;
        stepsAfterRelease += steps;
    }
    state.counters["frames_sent"] = benchmark::Counter(sent, benchmark::Counter::kAvgIterations);
    state.counters["frames_made"] = kMoves * kOuts;
    state.counters["steps_after_release"] = benchmark::Counter(stepsAfterRelease, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_DragBurstOnLinkedOutputs)->Unit(benchmark::kMillisecond)->Iterations(3);

static void writeVolume(benchmark::State& state, const QString& statePath)
{
    auto unit = std::make_shared<VirtualAmplifier>(QStringLiteral("Kite"), false, statePath);
    auto transport = unit->newTransport();
    transport->open(kDeviceVendorId, kDeviceProductId);
    uint8_t report[kOutReportSize];
    uint8_t answer[kInReportSize];
    channelValueRequest(Cmd::Volume, 1, 0, 1, 20).toHidReport(report);
    for (auto _ : state) {
        transport->write(report, kOutReportSize);
        transport->read(answer, kInReportSize);
    }
}

static void BM_VirtualWrite(benchmark::State& state)
{
    writeVolume(state, QString());
}
BENCHMARK(BM_VirtualWrite);

// Every change rewrites the state file atomically.
static void BM_VirtualWriteWithStateFile(benchmark::State& state)
{
    QTemporaryDir dir;
    writeVolume(state, dir.filePath(QStringLiteral("unit.state")));
}
BENCHMARK(BM_VirtualWriteWithStateFile);

int main(int argc, char** argv)
{
    qputenv("QT_LOGGING_RULES", "*.debug=false");
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}

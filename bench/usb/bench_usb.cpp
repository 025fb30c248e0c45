// Costs on the worker's path: the ring, one poll step against the virtual amplifier, and the
// virtual amplifier's answer to a write with and without its state file.

#include "device/RequestFrames.h"
#include "device/TxRing.h"
#include "device/UsbThread.h"
#include "device/VirtualAmplifier.h"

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

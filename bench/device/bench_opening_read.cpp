// The opening read of a Kite against the virtual amplifier, driven by a 10 ms poll timer as a
// model window drives its worker. Reported against the floor the worker's own cadence allows:
// the first piece is written on the 52nd step after the open and each further piece two steps
// after the one before (one step reads the reply, the next writes the request it caused), so the
// 87 pieces cannot be in before step 52 + 2 x 86 + 1 = 225, that is 2.25 s.

#include "device/DSPCommunicator.h"
#include "device/DeviceTables.h"
#include "device/ModelFlags.h"
#include "device/UsbWorkerHost.h"
#include "device/VirtualAmplifier.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int kPollMs = 10;
constexpr int kKitePieces = 3 + 6 * 10 + 3 * 8;
constexpr int kFloorSteps = 52 + 2 * (kKitePieces - 1) + 1;

void quiet(QtMsgType, const QMessageLogContext&, const QString&) { }

void BM_KiteOpeningRead(benchmark::State& state)
{
    ModelFlags = ModelKite;
    double worstRatio = 0;
    for (auto _ : state) {
        PresetUnlockPending = true;
        auto unit = std::make_shared<VirtualAmplifier>("Kite");
        UsbWorkerHost host(unit->newTransport());
        DSPCommunicator dsp(10, 8);
        QObject::connect(&dsp, &DSPCommunicator::eqParams_0x16, host.worker(), &UsbThread::onInputMatric);
        QObject::connect(host.worker(), &UsbThread::readData, &dsp, [&dsp](uint8_t* report) {
            if (report[0] >= kFrameSync1)
                dsp.dispatchReply(report);
            delete[] report;
        });

        QEventLoop loop;
        QElapsedTimer clock;
        int steps = 0;
        int pieces = 0;
        qint64 lastPieceNs = 0;
        QObject::connect(&dsp, &DSPCommunicator::loadingProgressUpdated, &loop, [&](bool) {
            if (++pieces == kKitePieces) {
                lastPieceNs = clock.nsecsElapsed();
                loop.quit();
            }
        });
        QTimer poll;
        poll.setTimerType(Qt::PreciseTimer);
        poll.setInterval(kPollMs);
        QObject::connect(&poll, &QTimer::timeout, host.worker(), [&steps, w = host.worker()] {
            ++steps;
            w->UsbReadAnd();
        });
        QTimer guard; // a read that never ends fails the benchmark instead of hanging it
        guard.setSingleShot(true);
        QObject::connect(&guard, &QTimer::timeout, &loop, &QEventLoop::quit);

        if (host.open() != 0) {
            state.SkipWithError("the virtual amplifier did not open");
            break;
        }
        clock.start();
        poll.start();
        guard.start(30000);
        loop.exec();
        poll.stop();
        host.stop();
        if (pieces < kKitePieces) {
            state.SkipWithError("the opening read did not finish");
            break;
        }
        const double seconds = double(lastPieceNs) / 1e9;
        state.SetIterationTime(seconds);
        const double ratio = seconds / (kFloorSteps * kPollMs / 1000.0);
        worstRatio = std::max(worstRatio, ratio);
        state.counters["steps"] = steps;
    }
    state.counters["floor_s"] = kFloorSteps * kPollMs / 1000.0;
    state.counters["ratio_worst"] = worstRatio;
}

} // namespace

BENCHMARK(BM_KiteOpeningRead)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv)
{
    qInstallMessageHandler(quiet);
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

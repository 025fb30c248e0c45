// The reads of a Kite's live tuning against the virtual amplifier, driven by a 10 ms poll timer as
// a model window drives its worker. Each is reported against the floor the worker's own cadence
// allows: one step reads a reply, the next writes the request it caused, so each further piece
// comes two steps after the one before.
// - The opening read: the first piece is written on the 52nd step after the open, so the 87
//   pieces cannot be in before step 52 + 2 x 86 + 1 = 225, that is 2.25 s.
// - A recall: its request is written on the step after it is asked for and answered on the next,
//   so its 87 pieces cannot be in before step 2 + 2 x 87 = 176, that is 1.76 s.
// Goal: the worst of three within 1.02 of the floor (the worker's heartbeat and its first-read step
// take a step now and then).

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

#include <functional>
#include <memory>

namespace {

constexpr int kPollMs = 10;
constexpr int kKitePieces = 3 + 6 * 10 + 3 * 8;
constexpr int kOpeningFloorSteps = 52 + 2 * (kKitePieces - 1) + 1;
constexpr int kRecallFloorSteps = 2 + 2 * kKitePieces;
constexpr int kRecalledPreset = 2;

void quiet(QtMsgType, const QMessageLogContext&, const QString&) { }

// A Kite window's worker and protocol object, the worker stepped by the window's poll timer.
struct KiteRig
{
    std::shared_ptr<VirtualAmplifier> unit = std::make_shared<VirtualAmplifier>("Kite");
    UsbWorkerHost host {unit->newTransport()};
    DSPCommunicator dsp {10, 8};
    QTimer poll;
    int steps = 0;

    KiteRig()
    {
        QObject::connect(&dsp, &DSPCommunicator::eqParams_0x16, host.worker(), &UsbThread::onInputMatric);
        QObject::connect(host.worker(), &UsbThread::readData, &dsp, [this](uint8_t* report) {
            if (report[0] >= kFrameSync1)
                dsp.dispatchReply(report);
            delete[] report;
        });
        QObject::connect(host.worker(), &UsbThread::requestWritten, &dsp,
            [this](QByteArray frame) { dsp.requestSent(reinterpret_cast<const unsigned char*>(frame.constData())); });
        poll.setTimerType(Qt::PreciseTimer);
        poll.setInterval(kPollMs);
        QObject::connect(&poll, &QTimer::timeout, host.worker(), [this, w = host.worker()] {
            ++steps;
            w->UsbReadAnd();
        });
    }
    ~KiteRig()
    {
        poll.stop();
        host.stop();
    }

    // Runs the poll until the read of the live tuning has taken its 87 pieces (first is how many
    // progress reports come before them); the seconds from the call to the last piece, or -1
    // when it never came.
    double piecesIn(int first, const std::function<void()>& begin)
    {
        QEventLoop loop;
        QElapsedTimer clock;
        int reports = 0;
        qint64 lastPieceNs = -1;
        const QMetaObject::Connection progress
            = QObject::connect(&dsp, &DSPCommunicator::loadingProgressUpdated, &loop, [&](bool) {
                  if (++reports == first + kKitePieces) {
                      lastPieceNs = clock.nsecsElapsed();
                      loop.quit();
                  }
              });
        QTimer guard; // a read that never ends fails the benchmark instead of hanging it
        guard.setSingleShot(true);
        QObject::connect(&guard, &QTimer::timeout, &loop, &QEventLoop::quit);
        steps = 0;
        clock.start();
        begin();
        if (!poll.isActive())
            poll.start();
        guard.start(30000);
        loop.exec();
        QObject::disconnect(progress);
        return lastPieceNs < 0 ? -1 : double(lastPieceNs) / 1e9;
    }

    // Polls until the read's last step (the version) is in as well.
    bool readEnds()
    {
        QEventLoop loop;
        bool ended = false;
        QObject::connect(&dsp, &DSPCommunicator::loadingProgressUpdated, &loop, [&](bool last) {
            if (last) {
                ended = true;
                loop.quit();
            }
        });
        QTimer::singleShot(30000, &loop, &QEventLoop::quit);
        if (dsp.transferRunning())
            loop.exec();
        return ended || !dsp.transferRunning();
    }
};

// The steps taken are the measure a loaded machine leaves alone; the seconds follow the poll
// timer's lateness.
void report(benchmark::State& state, int floorSteps, double worstRatio)
{
    state.counters["floor_steps"] = floorSteps;
    state.counters["floor_s"] = floorSteps * kPollMs / 1000.0;
    state.counters["ratio_worst"] = worstRatio;
}

void BM_KiteOpeningRead(benchmark::State& state)
{
    ModelFlags = ModelKite;
    double worstRatio = 0;
    for (auto _ : state) {
        PresetUnlockPending = true;
        KiteRig rig;
        if (rig.host.open() != 0) {
            state.SkipWithError("the virtual amplifier did not open");
            break;
        }
        const double seconds = rig.piecesIn(0, [] {});
        if (seconds < 0) {
            state.SkipWithError("the opening read did not finish");
            break;
        }
        state.SetIterationTime(seconds);
        worstRatio = std::max(worstRatio, seconds / (kOpeningFloorSteps * kPollMs / 1000.0));
        state.counters["steps"] = rig.steps;
    }
    report(state, kOpeningFloorSteps, worstRatio);
}

// A recall of preset 2 as a model window asks for it, timed from the ask to its last piece.
void BM_KiteRecall(benchmark::State& state)
{
    ModelFlags = ModelKite;
    double worstRatio = 0;
    for (auto _ : state) {
        PresetUnlockPending = true;
        KiteRig rig;
        const bool opened = rig.host.open() == 0 && rig.piecesIn(0, [] {}) >= 0 && rig.readEnds();
        if (!opened) {
            state.SkipWithError("the opening read did not finish");
            break;
        }
        // The recall's answer is one progress report before its pieces.
        const double seconds = rig.piecesIn(1, [&rig] {
            rig.dsp.beginTransfer(DSPCommunicator::Transfer::Recall);
            UsbThread* w = rig.host.worker();
            QMetaObject::invokeMethod(
                w, [w] { w->onLoadSingleScene(kRecalledPreset); }, Qt::QueuedConnection);
        });
        if (seconds < 0) {
            state.SkipWithError("the recall did not finish");
            break;
        }
        state.SetIterationTime(seconds);
        worstRatio = std::max(worstRatio, seconds / (kRecallFloorSteps * kPollMs / 1000.0));
        state.counters["steps"] = rig.steps;
    }
    report(state, kRecallFloorSteps, worstRatio);
}

} // namespace

BENCHMARK(BM_KiteOpeningRead)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_KiteRecall)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv)
{
    qInstallMessageHandler(quiet);
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

// The Kite window on the virtual amplifier.
//
// StartToShown: the gallery program started with DSPTUNER_VIRTUAL=Kite until its window is shown
// (it ends right then): process start, the opening read and the reload into every panel. The
// worker's cadence alone needs 2.25 s for the opening read (the first piece on the 52nd 10 ms
// step after the open, each further piece two steps later, 87 pieces); the goal is within 0.5 s
// of that.
//
// IdleLinked: a linked window left alone for 10 s (its poll timer and heartbeats running): the
// process's CPU time as a share of one core and its resident memory (goals: under 2 %, 120 MB).

#include "device/ModelFlags.h"
#include "device/VirtualAmplifier.h"
#include "models/kite/KiteWindow.h"
#include "shell/DeviceModelText.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <memory>
#include <sys/resource.h>

namespace {

constexpr double kFloorSeconds = 2.25;

void quiet(QtMsgType, const QMessageLogContext&, const QString&) { }

void waitMs(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

double cpuSeconds()
{
    rusage u {};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

double residentMb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    }
    return 0;
}

#ifdef KITEWINDOW_GALLERY
void BM_StartToShown(benchmark::State& state)
{
    double worst = 0;
    for (auto _ : state) {
        QProcess program;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DSPTUNER_VIRTUAL"), QStringLiteral("Kite"));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("*.debug=false"));
        program.setProcessEnvironment(env);
        program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        program.setStandardOutputFile(QProcess::nullDevice());
        QElapsedTimer clock;
        clock.start();
        program.start(QStringLiteral(KITEWINDOW_GALLERY), {QStringLiteral("shown")});
        program.waitForFinished(60000);
        const double seconds = clock.nsecsElapsed() / 1e9;
        state.SetIterationTime(seconds);
        worst = std::max(worst, seconds);
    }
    state.counters["floor_s"] = kFloorSeconds;
    state.counters["worst_s"] = worst;
    state.counters["worst_over_floor_s"] = worst - kFloorSeconds;
}
BENCHMARK(BM_StartToShown)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
#endif

void BM_IdleLinked(benchmark::State& state)
{
    ModelFlags = ModelKite;
    DeviceModelText() = QStringLiteral("Kite    ");
    auto unit = std::make_shared<VirtualAmplifier>(QStringLiteral("Kite"));
    VirtualAmplifier::install(unit);
    double cpuShare = 0;
    double rss = 0;
    for (auto _ : state) {
        auto window = std::make_unique<KiteWindow>();
        {
            QEventLoop shown;
            QObject::connect(window.get(), &CCFrameless::loadingSceneProgess, &shown, [&shown](int value) {
                if (value >= 100)
                    shown.quit();
            });
            QTimer::singleShot(30000, &shown, &QEventLoop::quit);
            shown.exec();
        }
        window->show();
        waitMs(500);
        const double cpu0 = cpuSeconds();
        QElapsedTimer clock;
        clock.start();
        waitMs(10000);
        cpuShare = (cpuSeconds() - cpu0) / (clock.nsecsElapsed() / 1e9) * 100.0;
        rss = residentMb();
        state.SetIterationTime(clock.nsecsElapsed() / 1e9);
    }
    VirtualAmplifier::install(nullptr);
    state.counters["cpu_percent_of_core"] = cpuShare;
    state.counters["rss_mb"] = rss;
}
BENCHMARK(BM_IdleLinked)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(quiet);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

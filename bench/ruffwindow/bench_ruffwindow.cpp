// The Ruff window on the virtual amplifier.
//
// StartToShown: the gallery program started with DSPTUNER_VIRTUAL=Ruff until its window is shown
// (it ends right then). The worker's cadence alone sets the floor of the opening read: the first
// piece on the 52nd 10 ms step after the open, each further piece two steps later, and
// 3 + 6 x 16 + 3 x 12 = 135 pieces: 3.21 s. Goal: within 0.5 s of that.
// Construction: the window built (panels, worker, timers) until its constructor returns. Goal 0.25 s.
// IdleLinked: a linked window left alone for 10 s: CPU time as a share of one core (goal under
// 2 %) and the private resident memory, RssAnon (goal under 100 MB).
// BandDrag: one step of a band drag on the curve editor with all sixteen curves shown: the chart
// follows and the editor is painted (goal under 8 ms).

#include "device/ModelFlags.h"
#include "device/VirtualAmplifier.h"
#include "eq/CCSPlineEqPanel.h"
#include "models/ruff/RuffProfile.h"
#include "models/ruff/RuffWindow.h"
#include "shell/DeviceModelText.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <memory>
#include <sys/resource.h>

namespace {

double floorSeconds(const ModelProfile& p)
{
    const int pieces = 3 + 6 * p.outputs + 3 * p.inputs;
    return (52 + 2 * (pieces - 1) + 1) * 0.010;
}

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

double statusMb(const char* key)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(key))
            return line.mid(int(qstrlen(key))).trimmed().split(' ').value(0).toDouble() / 1024.0;
    }
    return 0;
}

void useRuff()
{
    ModelFlags = ModelRuff;
    DeviceModelText() = QStringLiteral("Ruff    ");
}

#ifdef WINDOW_GALLERY
void BM_StartToShown(benchmark::State& state)
{
    double worst = 0;
    for (auto _ : state) {
        QProcess program;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DSPTUNER_VIRTUAL"), QStringLiteral("Ruff"));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("*.debug=false"));
        program.setProcessEnvironment(env);
        program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        program.setStandardOutputFile(QProcess::nullDevice());
        QElapsedTimer clock;
        clock.start();
        program.start(QStringLiteral(WINDOW_GALLERY), {QStringLiteral("Ruff"), QStringLiteral("shown")});
        program.waitForFinished(60000);
        const double seconds = clock.nsecsElapsed() / 1e9;
        state.SetIterationTime(seconds);
        worst = std::max(worst, seconds);
    }
    const double floor = floorSeconds(ruffProfile());
    state.counters["floor_s"] = floor;
    state.counters["worst_s"] = worst;
    state.counters["worst_over_floor_s"] = worst - floor;
}
BENCHMARK(BM_StartToShown)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
#endif

void BM_Construction(benchmark::State& state)
{
    useRuff();
    auto unit = std::make_shared<VirtualAmplifier>(QStringLiteral("Ruff"));
    VirtualAmplifier::install(unit);
    double worst = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        auto window = std::make_unique<RuffWindow>();
        const double seconds = clock.nsecsElapsed() / 1e9;
        state.SetIterationTime(seconds);
        worst = std::max(worst, seconds);
        window.reset();
    }
    VirtualAmplifier::install(nullptr);
    state.counters["worst_s"] = worst;
}
BENCHMARK(BM_Construction)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_IdleLinked(benchmark::State& state)
{
    useRuff();
    auto unit = std::make_shared<VirtualAmplifier>(QStringLiteral("Ruff"));
    VirtualAmplifier::install(unit);
    double cpuShare = 0;
    double anon = 0;
    double rss = 0;
    for (auto _ : state) {
        auto window = std::make_unique<RuffWindow>();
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
        anon = statusMb("RssAnon:");
        rss = statusMb("VmRSS:");
        state.SetIterationTime(clock.nsecsElapsed() / 1e9);
    }
    VirtualAmplifier::install(nullptr);
    state.counters["cpu_percent_of_core"] = cpuShare;
    state.counters["rss_anon_mb"] = anon;
    state.counters["rss_mb"] = rss;
}
BENCHMARK(BM_IdleLinked)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_BandDrag(benchmark::State& state)
{
    useRuff();
    auto window = std::make_unique<RuffWindow>();
    window->pollTimer()->stop();
    window->resize(window->minimumSize());
    QImage whole(window->size(), QImage::Format_ARGB32_Premultiplied);
    window->render(&whole); // lays the panels out
    CCSPlineEqPanelBase* editor = window->curveEditor();
    for (int c = 0; c < 16; ++c) {
        for (int i = 0; i < kOutputBands; ++i)
            emit editor->eqChange(c, i, i % 4, IsoBandFreqs[i], 1.0 + i * 0.1, (i % 9) - 4.0, false);
        editor->chart()->onHighpassChange(c, c % 3, 40 + c, 4);
        editor->chart()->onLowpassChange(c, (c + 1) % 3, 8000 - c * 100, 6);
    }
    editor->setSplineActivedChn(0xFFFF);
    QImage image(editor->size(), QImage::Format_ARGB32_Premultiplied);
    editor->render(&image);
    double gain = 0;
    for (auto _ : state) {
        gain = gain > 10 ? -10 : gain + 0.5;
        emit editor->eqDragFreqAndGain(10, 200, gain);
        editor->render(&image);
        benchmark::DoNotOptimize(image.bits());
    }
    state.counters["editor_w"] = editor->width();
    state.counters["editor_h"] = editor->height();
}
BENCHMARK(BM_BandDrag)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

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

// The model windows on the virtual amplifier, one row per model (kModels below: add a model's row
// once its window exists).
//
// Construction/<model>: the window's constructor alone (every panel built and connected, the worker
// started), the window deleted between iterations. Goal: within 0.15 s (median).
//
// StartToShown/<model>: the program started with DSPTUNER_VIRTUAL=<model> until it logs its window
// shown: process start, the selection panel's detection, the window's construction, the opening
// read and the reload into every panel. Goal: the worst of three within 0.5 s of the floor the
// cadences fix (floor_s). The floor counts the ticks the real worker needs against the model's
// virtual unit when every answer is handled at once between two ticks:
//   detection: the selection panel's handshake steps until the model's answer is read, each
//     ModelSelectionPanel::kProbeIntervalMs;
//   opening: the window's poll steps from the open until the last report of the opening read (the
//     device's version), each the profile's pollIntervalMs, with the protocol object of the model's
//     counts asking what the window asks (preset pieces, names, locks, thresholds, identity).
// opening_requests is what that read asks; progress_reports the reports of its progress, against
// the protocol object's openingReadSteps (the progress bar's total).
//
// FirstRead/<model>: the program started with DSPTUNER_VIRTUAL=<model> and DSPTUNER_TRACE until
// its window's worker writes the first request of the opening read (preset 0, piece 0), as seen in
// the trace from outside (the file is watched every millisecond), against the floor the cadences
// fix: the detection's ticks, then the window worker's steps from its open to that write (it is
// queued on step UsbThread::kFirstReadStep and written on the next). Goal: the median within 0.05 s
// of the floor. The log's own times (QT_MESSAGE_PATTERN) tell where the rest went: detected_s when
// the selection panel read the model's answer, built_from_s and built_to_s the window's
// construction (the last run's).
//
// IdleLinked/<model>: a linked window left alone for 10 s (its poll timer and heartbeats running):
// the process's CPU time as a share of one core and its resident memory (goals: under 2 %, 120 MB),
// with its private part, RssAnon (Ruff: under 100 MB).

#include "bench/WindowOpening.h"
#include "device/DSPCommunicator.h"
#include "device/DeviceTables.h"
#include "device/ModelFlags.h"
#include "device/UsbThread.h"
#include "device/VirtualAmplifier.h"
#include "models/common/ModelProfile.h"
#include "shell/CCFrameless.h"
#include "shell/DeviceModelText.h"
#include "shell/ModelSelectionPanel.h"
#include "shell/ModelWindowFactory.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <memory>
#include <sys/resource.h>

namespace {

// One row per model whose window exists.
const char* const kModels[] = {
    "Kite",
    "Smew",
    "SmewV2",
    "Dove",
    "Osprey",
    "Skua",
    "Puffin",
    "Wren",
    "Egret",
    "Ibis",
    "Lark",
    "Stilt",
    "Ruff",
};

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

// A memory line of /proc/self/status in MB: "VmRSS:" all resident memory, "RssAnon:" the private part.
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

struct ModelRow
{
    QString name;
    const VirtualModel* unit = nullptr;
    const ModelProfile* profile = nullptr;
    ModelWindowMaker maker = nullptr;
};

ModelRow modelRow(const char* name)
{
    ModelRow row;
    row.name = QString::fromLatin1(name);
    row.unit = VirtualAmplifier::findModel(row.name);
    if (row.unit) {
        row.profile = profileForModel(row.unit->bit);
        row.maker = registeredModelWindow(factoryModelBit(row.unit->bit));
    }
    return row;
}

// The ticks the cadences allow, counted on the real worker and protocol object on this thread.
struct Floor
{
    int detectionTicks = 0;
    int openingTicks = 0;
    int openingRequests = 0;
    int progressReports = 0;
    double seconds = 0;
};

Floor cadenceFloor(const ModelRow& row)
{
    constexpr int kGiveUpTicks = 100000;
    Floor floor;
    ModelFlags = row.unit->bit;
    auto unit = std::make_shared<VirtualAmplifier>(row.name);
    {
        UsbThread panelWorker(unit->newTransport());
        bool answered = false;
        QObject::connect(&panelWorker, &UsbThread::readData, [&answered](uint8_t* report) {
            answered = true;
            delete[] report;
        });
        panelWorker.usbInit();
        while (!answered && floor.detectionTicks < kGiveUpTicks) {
            ++floor.detectionTicks;
            panelWorker.UsbReadAndHandshake();
        }
    }
    UsbThread worker(unit->newTransport());
    DSPCommunicator dsp(row.profile->outputs, row.profile->inputs);
    bool opened = false;
    bool last = false;
    QObject::connect(&dsp, &DSPCommunicator::eqParams_0x16, &worker, [&](const unsigned char* frame) {
        if (opened)
            ++floor.openingRequests;
        worker.onInputMatric(frame);
    });
    // Answers are handled between two ticks, as the window's thread handles them between two of
    // its worker's steps.
    QObject::connect(
        &worker, &UsbThread::readData, &dsp,
        [&dsp](uint8_t* report) {
            if (report[0] >= kFrameSync1)
                dsp.dispatchReply(report);
            delete[] report;
        },
        Qt::QueuedConnection);
    QObject::connect(&dsp, &DSPCommunicator::loadingProgressUpdated, [&](bool isLast) {
        ++floor.progressReports;
        last = last || isLast;
    });
    PresetUnlockPending = true;
    worker.usbInit();
    opened = true;
    floor.openingRequests = 1; // the first piece, which the worker asks itself
    while (!last && floor.openingTicks < kGiveUpTicks) {
        ++floor.openingTicks;
        worker.UsbReadAnd();
        QCoreApplication::sendPostedEvents();
    }
    worker.usbClose();
    floor.seconds = floor.detectionTicks * ModelSelectionPanel::kProbeIntervalMs / 1000.0
        + floor.openingTicks * row.profile->pollIntervalMs / 1000.0;
    return floor;
}

// The process-wide state a window's constructor reads, as the selection panel leaves it.
void selectModel(const ModelRow& row)
{
    ModelFlags = row.unit->bit;
    DeviceModelText() = row.name.leftJustified(8, QLatin1Char(' '));
}

bool usable(benchmark::State& state, const ModelRow& row)
{
    if (!row.unit || !row.profile || !row.maker) {
        state.SkipWithError("no virtual unit, profile or window for this model");
        return false;
    }
    return true;
}

void BM_Construction(benchmark::State& state, const char* name)
{
    const ModelRow row = modelRow(name);
    if (!usable(state, row))
        return;
    selectModel(row);
    VirtualAmplifier::install(std::make_shared<VirtualAmplifier>(row.name));
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        std::unique_ptr<CCFrameless> window(row.maker());
        state.SetIterationTime(clock.nsecsElapsed() / 1e9);
        state.PauseTiming();
        window.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    VirtualAmplifier::install(nullptr);
    state.counters["outputs"] = row.profile->outputs;
    state.counters["inputs"] = row.profile->inputs;
}

// The floor alone, without starting the program (a quick look at every model's counts).
void BM_CadenceFloor(benchmark::State& state, const char* name)
{
    const ModelRow row = modelRow(name);
    if (!usable(state, row))
        return;
    Floor floor;
    for (auto _ : state)
        floor = cadenceFloor(row);
    state.counters["floor_s"] = floor.seconds;
    state.counters["detection_ticks"] = floor.detectionTicks;
    state.counters["opening_ticks"] = floor.openingTicks;
    state.counters["opening_requests"] = floor.openingRequests;
    state.counters["progress_reports"] = floor.progressReports;
    state.counters["openingReadSteps"] = DSPCommunicator::openingReadSteps(row.profile->outputs, row.profile->inputs);
}

#ifdef DSP_TUNER_PROGRAM
// DSPTUNER_BENCH_PROGRAM runs another build of the program (an earlier one, for a comparison
// in the same minute).
QString programPath()
{
    const QString other = qEnvironmentVariable("DSPTUNER_BENCH_PROGRAM");
    return other.isEmpty() ? QStringLiteral(DSP_TUNER_PROGRAM) : other;
}

// The program on a virtual unit of that model, with settings and temporary files of its own.
QProcessEnvironment programEnvironment(const QString& model, const QString& home)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DSPTUNER_VIRTUAL"), model);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("HOME"), home);
    env.insert(QStringLiteral("TMPDIR"), home);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/.local/share"));
    env.remove(QStringLiteral("QT_LOGGING_RULES"));
    return env;
}

void BM_StartToShown(benchmark::State& state, const char* name)
{
    const ModelRow row = modelRow(name);
    if (!usable(state, row))
        return;
    double worst = 0;
    for (auto _ : state) {
        // A home and temporary folder of its own: a fresh virtual unit, no settings, no lock of
        // another running copy.
        QTemporaryDir home;
        QProcess program;
        QProcessEnvironment env = programEnvironment(row.name, home.path());
        env.remove(QStringLiteral("QT_MESSAGE_PATTERN"));
        program.setProcessEnvironment(env);
        program.setStandardOutputFile(QProcess::nullDevice());
        QElapsedTimer clock;
        double seconds = -1;
        QByteArray pending;
        QEventLoop shown;
        QObject::connect(&program, &QProcess::readyReadStandardError, &shown, [&] {
            pending += program.readAllStandardError();
            if (pending.contains("createModelWindow shown:")) {
                seconds = clock.nsecsElapsed() / 1e9;
                shown.quit();
            }
            pending = pending.right(64); // the line may arrive in two reads
        });
        QObject::connect(
            &program, QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished), &shown, &QEventLoop::quit);
        QTimer::singleShot(60000, &shown, &QEventLoop::quit);
        clock.start();
        program.start(programPath(), QStringList());
        shown.exec();
        program.kill();
        program.waitForFinished(10000);
        if (seconds < 0) {
            state.SkipWithError("the window was not shown within 60 s");
            return;
        }
        state.SetIterationTime(seconds);
        worst = std::max(worst, seconds);
    }
    const Floor floor = cadenceFloor(row);
    state.counters["floor_s"] = floor.seconds;
    state.counters["worst_s"] = worst;
    state.counters["worst_over_floor_s"] = worst - floor.seconds;
    state.counters["opening_ticks"] = floor.openingTicks;
    state.counters["opening_requests"] = floor.openingRequests;
    state.counters["progress_reports"] = floor.progressReports;
    state.counters["openingReadSteps"] = DSPCommunicator::openingReadSteps(row.profile->outputs, row.profile->inputs);
}

// The first request of the opening read as the trace writes it: a read (01) of preset piece (80)
// 0, 0, 0, 0.
bool isFirstReadLine(const QByteArray& line)
{
    const QList<QByteArray> bytes = line.split(' ');
    return bytes.size() >= 11 && bytes[0] == ">" && bytes[5] == "01" && bytes[6] == "80" && bytes[7] == "00"
        && bytes[8] == "00" && bytes[9] == "00" && bytes[10] == "00";
}

void BM_FirstRead(benchmark::State& state, const char* name)
{
    const ModelRow row = modelRow(name);
    if (!usable(state, row))
        return;
    const Floor floor = cadenceFloor(row);
    const double floorSeconds = floor.detectionTicks * ModelSelectionPanel::kProbeIntervalMs / 1000.0
        + (UsbThread::kFirstReadStep + 2) * row.profile->pollIntervalMs / 1000.0;
    QVector<double> reads;
    double detected = -1, builtFrom = -1, builtTo = -1;
    for (auto _ : state) {
        QTemporaryDir home;
        const QString tracePath = home.path() + QStringLiteral("/trace.txt");
        QProcess program;
        QProcessEnvironment env = programEnvironment(row.name, home.path());
        env.insert(QStringLiteral("DSPTUNER_TRACE"), tracePath);
        env.insert(QStringLiteral("QT_MESSAGE_PATTERN"), QStringLiteral("@%{time process} %{message}"));
        program.setProcessEnvironment(env);
        program.setStandardOutputFile(QProcess::nullDevice());
        QElapsedTimer clock;
        double seconds = -1;
        QByteArray log;
        QEventLoop seen;
        QFile trace(tracePath);
        QByteArray pending;
        QTimer watch;
        watch.setTimerType(Qt::PreciseTimer);
        QObject::connect(&watch, &QTimer::timeout, &seen, [&] {
            if (!trace.isOpen() && !trace.open(QIODevice::ReadOnly))
                return;
            pending += trace.readAll();
            int end;
            while ((end = pending.indexOf('\n')) >= 0) {
                const QByteArray line = pending.left(end);
                pending.remove(0, end + 1);
                if (isFirstReadLine(line)) {
                    seconds = clock.nsecsElapsed() / 1e9;
                    seen.quit();
                    return;
                }
            }
        });
        QObject::connect(
            &program, &QProcess::readyReadStandardError, &seen, [&] { log += program.readAllStandardError(); });
        QObject::connect(
            &program, QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished), &seen, &QEventLoop::quit);
        QTimer::singleShot(60000, &seen, &QEventLoop::quit);
        clock.start();
        program.start(programPath(), QStringList());
        watch.start(1);
        seen.exec();
        watch.stop();
        program.kill();
        program.waitForFinished(10000);
        log += program.readAllStandardError();
        if (seconds < 0) {
            state.SkipWithError("no first read within 60 s");
            return;
        }
        state.SetIterationTime(seconds);
        reads << seconds;
        // The log's times, from the program's own start.
        const auto logTime = [&log](const char* text) {
            const QRegularExpression at(
                QStringLiteral("@\\s*([0-9.]+) [^\n]*") + QRegularExpression::escape(QLatin1String(text)));
            const QRegularExpressionMatch m = at.match(QString::fromLocal8Bit(log));
            return m.hasMatch() ? m.captured(1).toDouble() : -1.0;
        };
        detected = logTime("INTO model");
        builtFrom = logTime("Init Start");
        builtTo = logTime("Init End");
    }
    std::sort(reads.begin(), reads.end());
    state.counters["floor_s"] = floorSeconds;
    state.counters["median_s"] = reads.value(reads.size() / 2);
    state.counters["median_over_floor_s"] = reads.value(reads.size() / 2) - floorSeconds;
    state.counters["worst_over_floor_s"] = reads.last() - floorSeconds;
    state.counters["detected_s"] = detected;
    state.counters["built_from_s"] = builtFrom;
    state.counters["built_to_s"] = builtTo;
}
#endif

void BM_IdleLinked(benchmark::State& state, const char* name)
{
    const ModelRow row = modelRow(name);
    if (!usable(state, row))
        return;
    selectModel(row);
    VirtualAmplifier::install(std::make_shared<VirtualAmplifier>(row.name));
    double cpuShare = 0;
    double rss = 0;
    double anon = 0;
    for (auto _ : state) {
        std::unique_ptr<CCFrameless> window(row.maker());
        waitUntilTuningShown(window.get());
        window->show();
        waitMs(500);
        const double cpu0 = cpuSeconds();
        QElapsedTimer clock;
        clock.start();
        waitMs(10000);
        cpuShare = (cpuSeconds() - cpu0) / (clock.nsecsElapsed() / 1e9) * 100.0;
        rss = statusMb("VmRSS:");
        anon = statusMb("RssAnon:");
        state.SetIterationTime(clock.nsecsElapsed() / 1e9);
    }
    VirtualAmplifier::install(nullptr);
    state.counters["cpu_percent_of_core"] = cpuShare;
    state.counters["rss_mb"] = rss;
    state.counters["rss_anon_mb"] = anon;
}

void registerRows()
{
    for (const char* name : kModels) {
        const std::string model(name);
        benchmark::RegisterBenchmark(("Construction/" + model).c_str(), BM_Construction, name)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1)
            ->Repetitions(5)
            ->ReportAggregatesOnly(true);
        benchmark::RegisterBenchmark(("CadenceFloor/" + model).c_str(), BM_CadenceFloor, name)->Iterations(1);
#ifdef DSP_TUNER_PROGRAM
        benchmark::RegisterBenchmark(("StartToShown/" + model).c_str(), BM_StartToShown, name)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond)
            ->Iterations(3);
        benchmark::RegisterBenchmark(("FirstRead/" + model).c_str(), BM_FirstRead, name)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond)
            ->Iterations(5);
#endif
        benchmark::RegisterBenchmark(("IdleLinked/" + model).c_str(), BM_IdleLinked, name)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1);
    }
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(quiet);
    QApplication app(argc, argv);
    registerRows();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

// The Ruff window's curve editor (the largest: sixteen curves).
//
// BandDrag: one step of a band drag on the curve editor with all sixteen curves shown: the chart
// follows and the whole editor is painted (goal under 8 ms). BandDragShown: the same step in a shown
// window, painting only what the step changed, as the program does. The window's construction, its start to the
// shown window and an idle linked window are the Ruff rows of bench/kitewindow.
//
// LinkedDrag/<model>/band/<n> and LinkedDrag/<model>/fader/<n>: every model's window against its
// virtual unit on the real worker, the first output leading n linked followers (none, 5, and every other
// output), a 10 s drag (60 moves a second) of band 11's handle
// on the curve editor, or of band 5's fader in the table. Counted: the frames the unit got, the
// requests the worker's queue dropped, the seconds from the release until the unit holds what every
// output's table shows (-1: not within 60 s), the GUI thread's CPU per edit (the move and the
// events it posts, ms; aim under 2 ms for the band and 1 ms for the fader under X: run it through
// tools/run-xvfb.sh), the curves the chart built per edit (the followers share the current one's
// curve and wait, hidden, until they show), the editor's own paints per edit (a move repaints
// the handles and the part of the chart it changed, not the editor's ground), and the chart's and
// the band handles' paints per edit.

#include "bench/WindowOpening.h"
#include "controls/CCEQVolSlider.h"
#include "device/DeviceTables.h"
#include "device/EqBandCodes.h"
#include "device/ModelFlags.h"
#include "device/VirtualAmplifier.h"
#include "eq/CCEQGainSingleCh.h"
#include "eq/CCEqPanel.h"
#include "eq/CCSPlineEqPanel.h"
#include "models/common/ModelProfile.h"
#include "models/common/ModelWindow.h"
#include "models/ruff/RuffWindow.h"
#include "shell/DeviceModelText.h"
#include "shell/ModelWindowFactory.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QTimer>
#include <QWindow>
#include <atomic>
#include <benchmark/benchmark.h>
#include <ctime>
#include <memory>

namespace {

std::atomic<int> droppedReports {0};

void quiet(QtMsgType, const QMessageLogContext&, const QString& text)
{
    if (text.contains(QLatin1String("queue full")))
        ++droppedReports;
}

double threadCpuMs()
{
    timespec t {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

void waitMs(int ms)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

// Counts the paint events a widget gets.
class PaintCounter : public QObject
{
public:
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

void useRuff()
{
    ModelFlags = ModelRuff;
    DeviceModelText() = QStringLiteral("Ruff    ");
}

// Every channel gets a table of its own and crossovers, and all sixteen curves are shown.
void showSixteenCurves(CCSPlineEqPanelBase* editor)
{
    for (int c = 0; c < 16; ++c) {
        for (int i = 0; i < kOutputBands; ++i)
            emit editor->eqChange(c, i, i % 4, IsoBandFreqs[i], 1.0 + i * 0.1, (i % 9) - 4.0, false);
        editor->chart()->onHighpassChange(c, c % 3, 40 + c, 4);
        editor->chart()->onLowpassChange(c, (c + 1) % 3, 8000 - c * 100, 6);
    }
    editor->setSplineActivedChn(0xFFFF);
}

void BM_BandDrag(benchmark::State& state)
{
    useRuff();
    auto window = std::make_unique<RuffWindow>();
    window->stopPolling();
    window->resize(window->minimumSize());
    QImage whole(window->size(), QImage::Format_ARGB32_Premultiplied);
    window->render(&whole); // lays the panels out
    CCSPlineEqPanelBase* editor = window->curveEditor();
    showSixteenCurves(editor);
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

// The same drag as a shown window repaints it: the band handle moves (as under the pointer), the
// window follows, and what changed is painted into the window's backing store.
void BM_BandDragShown(benchmark::State& state)
{
    useRuff();
    auto window = std::make_unique<RuffWindow>();
    window->stopPolling();
    window->resize(window->minimumSize());
    window->show();
    QCoreApplication::processEvents();
    CCSPlineEqPanelBase* editor = window->curveEditor();
    showSixteenCurves(editor);
    editor->repaint();
    CCDragButton* handle = editor->bandButtons().at(10);
    PaintCounter chartPaints, editorPaints;
    editor->chart()->installEventFilter(&chartPaints);
    editor->installEventFilter(&editorPaints);
    double dy = 0;
    for (auto _ : state) {
        dy = dy < -120 ? 120 : dy - 6;
        emit handle->mouseMoveDistance(QPointF(0, dy));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
    }
    emit handle->mouseMoveDone();
    // Each step paints the chart once; the editor only where the handles moved.
    state.counters["chart_paints"] = benchmark::Counter(chartPaints.paints, benchmark::Counter::kAvgIterations);
    state.counters["editor_paints"] = benchmark::Counter(editorPaints.paints, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_BandDragShown)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// Whether the unit holds band of every output as that output's table shows it.
bool unitHoldsShown(ModelWindow& w, VirtualAmplifier& unit, int outputs, int band)
{
    const VirtualAmplifierState s = unit.state();
    for (int c = 0; c < outputs; ++c) {
        auto* table = qobject_cast<CCEqPanel*>(w.eqPanels().value(c));
        if (!table)
            return false;
        const auto& rows = table->bandList()->rows();
        if (band >= rows.size() || !sameBand(s.live.out[c].eq[band], rows.at(band)->params()))
            return false;
    }
    return true;
}

void BM_LinkedDrag(benchmark::State& state, const char* model, bool fader, int followers)
{
    const QString name = QString::fromLatin1(model);
    const VirtualModel* virtualModel = VirtualAmplifier::findModel(name);
    const ModelProfile* profile = virtualModel ? profileForModel(virtualModel->bit) : nullptr;
    const ModelWindowMaker maker = virtualModel ? registeredModelWindow(factoryModelBit(virtualModel->bit)) : nullptr;
    if (!profile || !maker || followers >= profile->outputs) {
        state.SkipWithError("no such model window, or too few outputs");
        return;
    }
    ModelFlags = virtualModel->bit;
    DeviceModelText() = name.leftJustified(8, QLatin1Char(' '));
    const int outputs = profile->outputs;
    VirtualAmplifierState start = VirtualAmplifier::factoryState(name);
    start.live.header.linkGroups[0] = uint16_t((1u << (followers + 1)) - 1);
    auto unit = std::make_shared<VirtualAmplifier>(name);
    unit->setState(start);
    VirtualAmplifier::install(unit);
    const int band = fader ? 4 : 10;
    double cpuPerEdit = 0, settleSeconds = -1, buildsPerEdit = 0, editorPaintsPerEdit = 0, chartPaintsPerEdit = 0;
    double handlePaintsPerEdit = 0;
    int frames = 0, edits = 0, dropped = 0;
    for (auto _ : state) {
        std::unique_ptr<ModelWindow> window(static_cast<ModelWindow*>(maker()));
        waitUntilTuningShown(window.get());
        // At its smallest size, where it has one; a window without a minimum keeps its own size.
        if (!window->minimumSize().isEmpty())
            window->resize(window->minimumSize());
        window->show();
        waitMs(500);
        if (!window->windowHandle() || !window->windowHandle()->isExposed()) {
            state.SkipWithError("the window is not on the screen: it would paint nothing");
            break;
        }
        CCSPlineEqPanelBase* editor = window->curveEditor();
        auto* table = qobject_cast<CCEqPanel*>(window->eqPanels().value(0));
        if (!editor || !table) {
            state.SkipWithError("no curve editor or output table");
            break;
        }
        CCDragButton* handle = editor->bandButtons().at(band);
        CCEQGainRowBase* row = table->bandList()->rows().at(band);
        const int frames0 = unit->framesReceived();
        const auto builds = [editor] {
            int n = 0;
            for (int c = 0; c < editor->chart()->channelCount(); ++c)
                n += editor->chart()->buildCount(c);
            return n;
        };
        const int builds0 = builds();
        PaintCounter editorPaints, chartPaints, handlePaints;
        editor->installEventFilter(&editorPaints);
        editor->chart()->installEventFilter(&chartPaints);
        for (CCDragButton* b : editor->bandButtons())
            b->installEventFilter(&handlePaints);
        droppedReports = 0;
        double cpu = 0;
        edits = 0;
        QElapsedTimer clock;
        clock.start();
        double dy = 0, scale = 0.5;
        while (clock.elapsed() < 10000) {
            const double c0 = threadCpuMs();
            if (fader) {
                scale = scale > 0.95 ? 0.05 : scale + 0.01;
                emit row->slider()->scaleChangedSend(scale);
            } else {
                dy = dy < -120 ? 120 : dy - 3;
                emit handle->mouseMoveDistance(QPointF(0, dy));
            }
            QCoreApplication::sendPostedEvents();
            cpu += threadCpuMs() - c0;
            ++edits;
            const qint64 next = edits * 1000 / 60;
            while (clock.elapsed() < next)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 2);
        }
        editor->removeEventFilter(&editorPaints);
        editor->chart()->removeEventFilter(&chartPaints);
        for (CCDragButton* b : editor->bandButtons())
            b->removeEventFilter(&handlePaints);
        editorPaintsPerEdit = double(editorPaints.paints) / std::max(1, edits);
        chartPaintsPerEdit = double(chartPaints.paints) / std::max(1, edits);
        handlePaintsPerEdit = double(handlePaints.paints) / std::max(1, edits);
        if (!fader)
            emit handle->mouseMoveDone();
        QElapsedTimer after;
        after.start();
        settleSeconds = -1;
        while (after.elapsed() < 60000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            if (unitHoldsShown(*window, *unit, outputs, band)) {
                settleSeconds = after.nsecsElapsed() / 1e9;
                break;
            }
        }
        waitMs(200);
        frames = unit->framesReceived() - frames0;
        dropped = droppedReports;
        cpuPerEdit = cpu / std::max(1, edits);
        buildsPerEdit = double(builds() - builds0) / std::max(1, edits);
        state.SetIterationTime(clock.nsecsElapsed() / 1e9);
        window.reset();
    }
    VirtualAmplifier::install(nullptr);
    state.counters["edits"] = edits;
    state.counters["frames"] = frames;
    state.counters["dropped"] = dropped;
    state.counters["release_to_unit_s"] = settleSeconds;
    state.counters["cpu_ms_per_edit"] = cpuPerEdit;
    state.counters["curves_built_per_edit"] = buildsPerEdit;
    state.counters["editor_paints_per_edit"] = editorPaintsPerEdit;
    state.counters["chart_paints_per_edit"] = chartPaintsPerEdit;
    state.counters["handle_paints_per_edit"] = handlePaintsPerEdit;
}

// One row per model window, with no follower, five, and every other output following.
const char* const kModels[]
    = {"Ruff", "Kite", "Dove", "Smew", "SmewV2", "Osprey", "Skua", "Puffin", "Wren", "Egret", "Ibis", "Lark", "Stilt"};

void registerLinkedDrags()
{
    for (const char* model : kModels) {
        const VirtualModel* m = VirtualAmplifier::findModel(QString::fromLatin1(model));
        const ModelProfile* profile = m ? profileForModel(m->bit) : nullptr;
        const int most = profile ? profile->outputs - 1 : 15;
        QVector<int> counts {0, 5};
        if (most != 5)
            counts << most;
        for (int followers : counts) {
            for (bool fader : {false, true}) {
                const std::string row
                    = std::string("LinkedDrag/") + model + (fader ? "/fader/" : "/band/") + std::to_string(followers);
                benchmark::RegisterBenchmark(row.c_str(), BM_LinkedDrag, model, fader, followers)
                    ->Unit(benchmark::kSecond)
                    ->Iterations(1)
                    ->UseManualTime();
            }
        }
    }
}

} // namespace

int main(int argc, char** argv)
{
    // Off screen unless a platform is given: tools/run-xvfb.sh runs it on a virtual X screen.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(quiet);
    QApplication app(argc, argv);
    registerLinkedDrags();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

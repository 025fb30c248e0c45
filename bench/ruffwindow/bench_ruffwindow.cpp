// The Ruff window's curve editor (the largest: sixteen curves).
//
// BandDrag: one step of a band drag on the curve editor with all sixteen curves shown: the chart
// follows and the whole editor is painted (goal under 8 ms). BandDragShown: the same step in a shown
// window, painting only what the step changed, as the program does. The window's construction, its start to the
// shown window and an idle linked window are the Ruff rows of bench/kitewindow.

#include "device/ModelFlags.h"
#include "eq/CCSPlineEqPanel.h"
#include "models/ruff/RuffWindow.h"
#include "shell/DeviceModelText.h"

#include <QApplication>
#include <QImage>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

void quiet(QtMsgType, const QMessageLogContext&, const QString&) { }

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

// Curve editor speed, 16 channels: rebuilding every curve (481 points, 31 bands and two crossover
// filters each), and a full repaint of an editor at 1366 x 300 offscreen with every channel drawn.
// Goals on the development machine (Release build): rebuild within 2 ms, a full repaint (Cold, cache
// 1) and a drag repaint within 8 ms (median).
#include "eq/CCSPlineEqPanel.h"

#include <QApplication>
#include <QImage>
#include <benchmark/benchmark.h>

namespace {
class SixteenChannelChart : public CCSPlineChartBase
{
public:
    SixteenChannelChart()
        : CCSPlineChartBase(config(), "SixteenChannelChart", nullptr)
    { }
    static CurveEditorConfig config()
    {
        CurveEditorConfig cfg;
        cfg.channels = 16;
        for (int k = 0; k < 8; ++k)
            cfg.bridgePairs.push_back({2 * k, 2 * k + 1});
        cfg.linkWords = 8;
        return cfg;
    }
};

class SixteenChannelEditor : public CCSPlineEqPanel
{
public:
    SixteenChannelEditor()
        : CCSPlineEqPanel(new SixteenChannelChart, PanelOptions {}, nullptr)
    {
        resize(1366, 300);
        layoutEditor();
        for (int c = 0; c < 16; ++c) {
            for (int i = 0; i < kOutputBands; ++i)
                emit eqChange(c, i, i % 4, IsoBandFreqs[i], 1.0 + i * 0.1, (i % 9) - 4.0, false);
            chart()->onHighpassChange(c, c % 3, 40 + c, 4);
            chart()->onLowpassChange(c, (c + 1) % 3, 8000 - c * 100, 6);
        }
        setSplineActivedChn(0xFFFF);
    }
};

void BM_RebuildAllCurves16(benchmark::State& state)
{
    SixteenChannelEditor editor;
    for (auto _ : state) {
        editor.chart()->rebuildAll();
        benchmark::DoNotOptimize(editor.chart()->curve(15).elementCount());
    }
}
BENCHMARK(BM_RebuildAllCurves16)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// A drag step: the current channel's band moves, its curve is rebuilt and the editor repainted.
void BM_RepaintEditorDuringDrag(benchmark::State& state)
{
    SixteenChannelEditor editor;
    QImage image(1366, 300, QImage::Format_ARGB32_Premultiplied);
    editor.render(&image);
    double gain = 0;
    for (auto _ : state) {
        gain = gain > 10 ? -10 : gain + 0.5;
        emit editor.eqDragFreqAndGain(10, 200, gain);
        editor.render(&image);
        benchmark::DoNotOptimize(image.bits());
    }
}
BENCHMARK(BM_RepaintEditorDuringDrag)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// A full repaint after a change of the shown channels (as after a show or a language change, every
// curve is drawn; none of them changed). Argument 0 strokes every curve again, as without the cache of
// strokes.
void BM_RepaintEditorCold(benchmark::State& state)
{
    SixteenChannelEditor editor;
    editor.chart()->setStrokeCacheEnabled(state.range(0) != 0);
    QImage image(1366, 300, QImage::Format_ARGB32_Premultiplied);
    int mask = 0xFFFF;
    for (auto _ : state) {
        mask ^= 0x8000;
        editor.setSplineActivedChn(mask | 0x7FFF);
        editor.render(&image);
        benchmark::DoNotOptimize(image.bits());
    }
}
BENCHMARK(BM_RepaintEditorCold)
    ->ArgName("cache")
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// A resize: every curve is rebuilt for the new size and stroked anew.
void BM_RepaintEditorResized(benchmark::State& state)
{
    SixteenChannelEditor editor;
    QImage image(1366, 300, QImage::Format_ARGB32_Premultiplied);
    int step = 0;
    for (auto _ : state) {
        step ^= 1;
        editor.resize(1366 - step, 300);
        editor.layoutEditor();
        editor.render(&image);
        benchmark::DoNotOptimize(image.bits());
    }
}
BENCHMARK(BM_RepaintEditorResized)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_LOGGING_RULES", "*.debug=false");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}

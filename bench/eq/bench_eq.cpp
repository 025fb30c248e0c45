// Curve editor speed: rebuilding every curve of a 16-channel editor, and one full repaint at 1366 x 300.
// Goals on the development machine (Release build): rebuild within 2 ms, repaint within 8 ms (median).
#include "eq/CCSPlineChart.h"

#include <QApplication>
#include <QImage>
#include <benchmark/benchmark.h>

namespace {
class SixteenChannelChart : public CCSPlineChartBase
{
public:
    SixteenChannelChart()
        : CCSPlineChartBase(config(), "SixteenChannelChart", nullptr)
    {
        resize(1366, 300);
        for (int c = 0; c < 16; ++c) {
            for (int i = 0; i < kOutputBands; ++i)
                onEqChange(c, i, i % 4, IsoBandFreqs[i], 1.0 + i * 0.1, (i % 9) - 4.0, false);
            onHighpassChange(c, c % 3, 40 + c, 4);
            onLowpassChange(c, (c + 1) % 3, 8000 - c * 100, 6);
        }
        onChnActiveChange(0xFFFF);
    }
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

void BM_RebuildAllCurves16(benchmark::State& state)
{
    SixteenChannelChart chart;
    for (auto _ : state) {
        chart.rebuildAll();
        benchmark::DoNotOptimize(chart.curve(15).elementCount());
    }
}
BENCHMARK(BM_RebuildAllCurves16)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_RepaintEditor1366x300(benchmark::State& state)
{
    SixteenChannelChart chart;
    chart.rebuildAll();
    QImage image(1366, 300, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        image.fill(Qt::black);
        chart.render(&image);
        benchmark::DoNotOptimize(image.bits());
    }
}
BENCHMARK(BM_RepaintEditor1366x300)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}

// What one step, a repaint and the start-up arithmetic cost.
#include "tform1.h"
#include "waveplots.h"
#include "wavemodel.h"
#include "wavetable.h"

#include <QApplication>
#include <QTest>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <map>
#include <memory>


namespace {

void WindowStepForward(benchmark::State &state, TForm1 *form)
{
    for (auto _ : state)
        form->Button3Click();
    benchmark::DoNotOptimize(form->Model().Phase1());
}

// A timer tick as the running program sees it: the step, then the copy of
// both plots to the window that the event loop does before the next tick.
void WindowStepAndShow(benchmark::State &state, TForm1 *form)
{
    for (auto _ : state) {
        form->TimerTimer();
        QCoreApplication::processEvents();
    }
    benchmark::DoNotOptimize(form->Model().Phase1());
}

void WindowFormPaint(benchmark::State &state, TForm1 *form)
{
    for (auto _ : state)
        form->FormPaint();
    benchmark::DoNotOptimize(form->Model().Phase1());
}

void WaveTableBuild(benchmark::State &state)
{
    for (auto _ : state) {
        const WaveTable table(50);
        benchmark::DoNotOptimize(table[27]);
    }
}
BENCHMARK(WaveTableBuild)->Unit(benchmark::kMicrosecond);

void ModelStep(benchmark::State &state)
{
    WaveModel model(50, 256, 0);
    for (auto _ : state) {
        model.StepForward();
        benchmark::DoNotOptimize(model);
    }
}
BENCHMARK(ModelStep);

// The numbers the window draws from after a step: both waves and their sum.
void ModelStepAndSum(benchmark::State &state)
{
    WaveModel model(50, 256, 0);
    for (auto _ : state) {
        model.StepForward();
        benchmark::DoNotOptimize(model.SumRows(model.Phase1(), model.Phase2()));
    }
}
BENCHMARK(ModelStepAndSum)->Unit(benchmark::kMicrosecond);

// A latched run's tick with "Messpunkt" on, in the core both shells share:
// the tick with its time diagram, then the motion the diagram's text reads.
void ProbeRunTick(benchmark::State &state)
{
    WavePlots plots({256, 100}, {256, 100}, Color{239, 239, 239}, 0);
    plots.SetProbe(100);
    plots.Model().SetRunForward(true);
    for (auto _ : state) {
        plots.RunTick(false, 0);
        benchmark::DoNotOptimize(plots.ProbeSwing());
    }
}
BENCHMARK(ProbeRunTick)->Unit(benchmark::kMicrosecond);

// The same tick in "Zwei Enden", fixed at both ends, in its fastest mode:
// every row from the closed form, the time diagram's samples too.
void TwoEndsProbeRunTick(benchmark::State &state)
{
    WavePlots plots({256, 100}, {256, 100}, Color{239, 239, 239}, 0);
    plots.SetTwoEnds(TwoEndsChoice{0, 6}, false, 0);
    plots.SetProbe(100);
    plots.CurrentExperiment().SetRunForward(true);
    for (auto _ : state) {
        plots.RunTick(false, 0);
        benchmark::DoNotOptimize(plots.ProbeSwing());
    }
}
BENCHMARK(TwoEndsProbeRunTick)->Unit(benchmark::kMicrosecond);

// A latched run's tick with "Erreger" at the second mode, the smallest
// damping, "Messpunkt" and the resonance curve, after so many round trips
// (100 steps each) from rest: the sums over the round trips are closed
// forms, so the cost should barely grow with them. The rope is driven there
// once, and each repetition goes on from where the last one ended.
void ExciterProbeRunTick(benchmark::State &state)
{
    static std::map<std::int64_t, std::unique_ptr<WavePlots>> driven;
    std::unique_ptr<WavePlots> &plots = driven[state.range(0)];
    if (!plots) {
        plots = std::make_unique<WavePlots>(WavePlots::Size{256, 100}, WavePlots::Size{256, 100}, Color{239, 239, 239}, 0);
        plots->SetTwoEnds(TwoEndsChoice{0, 1, ExciterChoice{200, ExciterChoice::MinDamping}}, false, 0);
        plots->SetProbe(100);
        plots->Resonance();
        plots->CurrentExperiment().SetRunForward(true);
        for (std::int64_t step = 0; step < 100 * state.range(0); ++step)
            plots->CurrentExperiment().StepForward();
        plots->Paint(false, 0);
    }
    for (auto _ : state) {
        plots->RunTick(false, 0);
        benchmark::DoNotOptimize(plots->AmplitudeShare());
    }
}
// A thousand ticks: ten round trips on from where each starts.
BENCHMARK(ExciterProbeRunTick)->Arg(1)->Arg(60)->Arg(6000)->Iterations(1000)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char *argv[])
{
    // Runs anywhere, with or without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;

    // One shown window for all window benchmarks, as the user sees it after
    // start; it must go before the application object does.
    TForm1 form;
    form.show();
    if (!QTest::qWaitForWindowExposed(&form))
        return 1;
    benchmark::RegisterBenchmark("WindowStepForward", WindowStepForward, &form)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("WindowStepAndShow", WindowStepAndShow, &form)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("WindowFormPaint", WindowFormPaint, &form)->Unit(benchmark::kMicrosecond);

    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

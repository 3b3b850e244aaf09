// A frame of the play scene in the whole game (update and draw, headless): stage 1 of Story with
// its chains rolling, with and without the ripple layer. The game folder is taken from
// TOBBLE_GAME_DIR (default: ../game, the generated folder beside the bench folder).
#include <benchmark/benchmark.h>

#include "BenchScenes.h"

namespace {

void BM_PlayFrame(benchmark::State& state) {
    tb::bench::PlayBench bench;
    if (!bench.Start(int(state.range(0)))) {
        state.SkipWithError("no generated game folder (set TOBBLE_GAME_DIR)");
        return;
    }
    for (auto _ : state) bench.host->Run(1);
    state.SetLabel(state.range(0) ? "ripple on" : "ripple off");
}
BENCHMARK(BM_PlayFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();

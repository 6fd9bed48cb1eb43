// Start-up cost of drawing every sprite and synthesising every sound.
#include <benchmark/benchmark.h>

#include "scene/art/GameArt.h"
#include "scene/sounds/GameSounds.h"

static void BM_BuildArt(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(GameArt::Build(GameArt::DEFAULT_SEED));
}
BENCHMARK(BM_BuildArt)->Unit(benchmark::kMillisecond)->UseRealTime();

static void BM_BuildSounds(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(GameSounds::Build(GameSounds::DEFAULT_SEED));
}
BENCHMARK(BM_BuildSounds)->Unit(benchmark::kMillisecond)->UseRealTime();

// The figure that counts: both together, as the game builds them at start (target <= 150 ms).
static void BM_BuildArtAndSounds(benchmark::State& state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(GameArt::Build(GameArt::DEFAULT_SEED));
    benchmark::DoNotOptimize(GameSounds::Build(GameSounds::DEFAULT_SEED));
  }
}
BENCHMARK(BM_BuildArtAndSounds)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();

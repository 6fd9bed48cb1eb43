// How hard each level of the shipped level sheet is for the autoplay bot: every run starts a fresh
// store at stage 1 of one level and plays its five stages; the counters are the stages cleared and
// the failures (knives that struck a stuck knife) over all seeds, and their ratio (the stages cleared
// when there was no failure at all).
// One level: --benchmark_filter='/7/'. PELMORA_DIFFICULTY_SEEDS sets the runs per level (24).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "app/HeadlessGame.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/core/GameHandler.h"
#include "game/core/PrefKeys.h"
#include "game/data/GoogleSheetsDataLoad.h"
#include "game/sdk/VantorCallbackManager.h"
#include "BenchSupport.h"

namespace {
using bench::ShippedSheets;

int Seeds() {
  const char* s = std::getenv("PELMORA_DIFFICULTY_SEEDS");
  int n = s ? std::atoi(s) : 0;
  return n > 0 ? n : 24;
}

struct LevelRun {
  int cleared = 0;
  int failures = 0;
  bool finished = false;
};

LevelRun PlayLevel(int level, uint64_t seed, const std::filesystem::path& dir) {
  std::filesystem::remove_all(dir);
  HeadlessGame::Options options;
  options.dataUrl = ShippedSheets();
  options.dataDir = dir.string();
  options.seed = seed;
  options.autoplay = true;
  HeadlessGame game(options);
  // Before the game opens: it reads the progress when its first stage starts.
  const int start = (level - 1) * GameHandler::STAGES_PER_LEVEL;
  PrefKeys::Level.Set(start);
  PrefKeys::CurrentLevel.Set(level);
  PrefKeys::CurrentStage.Set(1);
  // The bot answers only the continue popup: the SDK's switch is held off, so no prize popup waits.
  for (int frame = 0; frame < 600 && !GameHandler::Instance; ++frame) game.Frames(1);
  if (VantorCallbackManager::Instance) VantorCallbackManager::Instance->StopAllRoutines();
  if (GoogleSheetsDataLoad::instance) GoogleSheetsDataLoad::instance->TurnFeatureOnOff(false);
  LevelRun run;
  bool wasOver = false;
  constexpr int MAX_FRAMES = 60 * 60 * 8;  // a level that takes longer than this is reported unfinished
  for (int frame = 0; frame < MAX_FRAMES; ++frame) {
    game.Frames(1);
    GameHandler* gh = GameHandler::Instance;
    if (!gh) continue;
    if (gh->isGameOver && !wasOver) ++run.failures;
    wasOver = gh->isGameOver;
    if (PrefKeys::CurrentLevel.Get() != level || PrefKeys::Level.Get() < start) {
      run.finished = PrefKeys::CurrentLevel.Get() == level + 1;
      break;
    }
  }
  run.cleared = std::max(0, PrefKeys::Level.Get() - start);
  if (run.finished) run.cleared = GameHandler::STAGES_PER_LEVEL;
  return run;
}

void BM_DifficultyByLevel(benchmark::State& state) {
  Log::SetConsoleLevel(LogLevel::Error);
  const int level = int(state.range(0));
  int cleared = 0, failures = 0, unfinished = 0;
  // One folder per process: two runs at once must not share a store.
  const auto dir = std::filesystem::temp_directory_path() / ("pelmora-bench-difficulty-" + std::to_string(getpid()));
  for (auto _ : state) {
    for (int s = 1; s <= Seeds(); ++s) {
      LevelRun r = PlayLevel(level, uint64_t(s), dir);
      cleared += r.cleared;
      failures += r.failures;
      unfinished += r.finished ? 0 : 1;
    }
  }
  std::filesystem::remove_all(dir);
  state.counters["cleared"] = cleared;
  state.counters["failures"] = failures;
  state.counters["cleared_per_failure"] = failures > 0 ? double(cleared) / failures : double(cleared);
  // Of the stage attempts (each ends cleared or failed), the share that failed.
  state.counters["failure_rate"] = cleared + failures > 0 ? double(failures) / (cleared + failures) : 0;
  state.counters["unfinished"] = unfinished;
}
// Levels 1 to 15 one by one, then the first, a middle and the last level of each later band of the
// shipped sheet (levels 13-20, 21-30, 31-40, 41-60; past 60 the last band stays).
BENCHMARK(BM_DifficultyByLevel)
    ->DenseRange(1, 15)
    ->Arg(17)->Arg(20)->Arg(21)->Arg(25)->Arg(30)->Arg(31)->Arg(35)->Arg(40)->Arg(41)->Arg(50)->Arg(60)
    ->Iterations(1)
    ->Unit(benchmark::kSecond);
}  // namespace

BENCHMARK_MAIN();

// Start-up inside the process: building the whole scene and running frames until the game opens with the
// shipped sheets (headless, manual clock, so the substitute SDK's 1.5 s first switch is 90 frames of work,
// not of waiting), and one language switch of the whole scene, which must stay under 1 ms.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "app/HeadlessGame.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "game/localisation/Translations.h"
#include "BenchSupport.h"

namespace {
HeadlessGame::Options Shipped(const std::filesystem::path& dir) {
  HeadlessGame::Options options = bench::ShippedGame(dir, 5);
  options.language = "en";
  return options;
}

bool Opened(HeadlessGame& game) {
  SceneObject* root = game.engine().scene().Find("GameRoot");
  return root && root->activeSelf();
}

// Whole-scene build plus every frame up to the open game; the CPU work of a start, without the waiting.
void BM_StartToGameOpened(benchmark::State& state) {
  Log::SetConsoleLevel(LogLevel::Error);
  auto dir = std::filesystem::temp_directory_path() / "pelmora-bench-startup";
  int frames = 0;
  std::unique_ptr<HeadlessGame> game;
  for (auto _ : state) {
    state.PauseTiming();  // tearing the last game down is not start-up
    game.reset();
    std::filesystem::remove_all(dir);
    state.ResumeTiming();
    game = std::make_unique<HeadlessGame>(Shipped(dir));
    frames = 0;
    while (!Opened(*game) && frames < 600) {
      game->Frames(1);
      ++frames;
    }
    if (!Opened(*game)) {
      state.SkipWithError("the game did not open");
      break;
    }
  }
  game.reset();
  state.counters["frames_to_open"] = frames;
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_StartToGameOpened)->Unit(benchmark::kMillisecond)->Iterations(7);

// One switch of every text, font, picture and amount of the open scene, alternating languages so
// each switch really changes the texts.
void BM_LanguageSwitch(benchmark::State& state) {
  Log::SetConsoleLevel(LogLevel::Error);
  auto dir = std::filesystem::temp_directory_path() / "pelmora-bench-language";
  std::filesystem::remove_all(dir);
  HeadlessGame game(Shipped(dir));
  for (int i = 0; i < 600 && !Opened(game); ++i) game.Frames(1);
  if (!Opened(game) || !Translations::Instance) {
    state.SkipWithError("the game did not open");
    return;
  }
  const Translations::Language order[] = {Translations::Language::Japanese, Translations::Language::Vietnamese,
                                          Translations::Language::Brazilian};
  size_t next = 0;
  for (auto _ : state) {
    Translations::Instance->TranslateTo(order[next]);
    next = (next + 1) % 3;
  }
  state.counters["texts"] = double(Translations::Instance->txts.size());
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_LanguageSwitch)->Unit(benchmark::kMicrosecond);
}  // namespace

BENCHMARK_MAIN();

// The knife shop's first open (its 40 buttons built, knife 0 unlocked) as the one frame that shows it, and
// a later open of the built shop; headless, without drawing and with SDL's software renderer into a
// 540x960 window (dummy video driver). Also the slowest of the 60 frames of pop-in after it.
// Target: the first open within 5 ms.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/HeadlessGame.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/RenderSystem.h"
#include "game/core/GameHandler.h"
#include "game/ui/Navigation.h"
#include "game/ui/Shop.h"
#include "BenchSupport.h"

namespace {
using bench::Percentile;
using bench::SoftwareRenderer;

std::unique_ptr<HeadlessGame> OpenGame(const std::filesystem::path& dir) {
  std::filesystem::remove_all(dir);
  HeadlessGame::Options options = bench::ShippedGame(dir, 3);
  auto game = std::make_unique<HeadlessGame>(options);
  for (int i = 0; i < 600 && !GameHandler::Instance; ++i) game->Frames(1);  // sheet in, game open
  game->Frames(2);
  return game;
}

// The frame in which the shop is shown: with `built`, the shop was opened and closed once before.
double OpenFrameMs(HeadlessGame& game) {
  auto t0 = std::chrono::steady_clock::now();
  Navigation::Instance->OpenShopPopup();
  game.engine().RunFrame();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

void BM_ShopOpen(benchmark::State& state) {
  const bool built = state.range(0) != 0, drawn = state.range(1) != 0;
  Log::SetConsoleLevel(LogLevel::Error);
  if (drawn && !SoftwareRenderer()) {
    state.SkipWithError("no software renderer");
    return;
  }
  auto dir = std::filesystem::temp_directory_path() / "pelmora-bench-shop";
  std::vector<double> ms, popIn, before;
  for (auto _ : state) {
    state.PauseTiming();
    auto game = OpenGame(dir);
    std::unique_ptr<RenderSystem> rendering;
    if (drawn) {
      rendering = std::make_unique<RenderSystem>(*SoftwareRenderer(), game->engine().scene());
      rendering->Install(game->engine());
      game->Frames(30);  // the game screen's textures up and its texts drawn once
    }
    if (!GameHandler::Instance || !Navigation::Instance) {
      state.SkipWithError("the game did not open");
      break;
    }
    // The game screen alone, for what the shop adds to a frame.
    for (int i = 0; i < 30; ++i) {
      auto t0 = std::chrono::steady_clock::now();
      game->engine().RunFrame();
      before.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    if (built) {
      OpenFrameMs(*game);
      Navigation::Instance->CloseShopPopup();
      game->Frames(60);
    }
    state.ResumeTiming();
    ms.push_back(OpenFrameMs(*game));
    state.PauseTiming();
    if (!Shop::Instance || Shop::Instance->btns.size() != size_t(Shop::KNIFE_COUNT)) {
      state.SkipWithError("the shop did not build its buttons");
      break;
    }
    double slowest = 0;
    for (int i = 0; i < 60; ++i) {
      auto t0 = std::chrono::steady_clock::now();
      game->engine().RunFrame();
      slowest = std::max(slowest, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    popIn.push_back(slowest);
    if (rendering) rendering->Uninstall();
    rendering.reset();
    game.reset();
    state.ResumeTiming();
  }
  std::filesystem::remove_all(dir);
  if (ms.empty()) return;
  state.counters["median_ms"] = Percentile(ms, 0.5);
  state.counters["max_ms"] = *std::max_element(ms.begin(), ms.end());
  state.counters["game_frame_median_ms"] = Percentile(before, 0.5);
  state.counters["pop_in_max_ms"] = *std::max_element(popIn.begin(), popIn.end());
}
BENCHMARK(BM_ShopOpen)
    ->ArgNames({"built", "drawn"})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({0, 1})
    ->Args({1, 1})
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond);
}  // namespace

BENCHMARK_MAIN();

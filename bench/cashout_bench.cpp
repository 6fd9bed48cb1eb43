// The withdrawal pages of the real scene: laying out both pages with every card bound (the cards at
// stages 2 to 6 and complete), and a whole game frame with the PayPal page open, headless without
// drawing and drawn by SDL's software renderer into a 540x960 window (dummy video driver).
// Targets: both pages laid out within 200 us; a frame with the page open within 2 ms.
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
#include "game/cashout/WithdrawalPage_2.h"
#include "game/core/GameHandler.h"
#include "game/core/PrefKeys.h"
#include "game/ui/Navigation.h"
#include "BenchSupport.h"

namespace {
using bench::Percentile;
using bench::SoftwareRenderer;

// The shipped sheets, a fresh store, the game open; every card of both pages bound, at stages that differ.
std::unique_ptr<HeadlessGame> GameWithBoundCards(const char* name) {
  auto dir = std::filesystem::temp_directory_path() / (std::string("pelmora-bench-") + name);
  std::filesystem::remove_all(dir);
  HeadlessGame::Options options = bench::ShippedGame(dir, 5);
  auto game = std::make_unique<HeadlessGame>(options);
  for (int i = 0; i < 600 && !GameHandler::Instance; ++i) game->Frames(1);
  game->Frames(2);
  if (Navigation::Instance) Navigation::Instance->HideCrazy();
  GameHandler& gh = *GameHandler::Instance;
  // Card i is bound after i * 60 videos: 300 videos leave the cards complete and at stages 6, 5, 4 and 3.
  for (int ad = 0; ad < 300; ++ad) {
    if (ad % 60 == 0)
      for (const Ref<WithdrawalPage_2>& page : gh.withdrawalPage_s)
        if (size_t(ad / 60) < page->withdrawCards.size()) PrefKeys::AccountCard(page->BalanceKey(), ad / 60).Set(1);
    gh.FakeAd();
  }
  return game;
}

void BM_RefreshBothPagesAllBound(benchmark::State& state) {
  Log::SetConsoleLevel(LogLevel::Error);
  auto game = GameWithBoundCards("cash-refresh");
  GameHandler& gh = *GameHandler::Instance;
  std::vector<double> us;
  us.reserve(1 << 14);
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    for (const Ref<WithdrawalPage_2>& page : gh.withdrawalPage_s) page->RefreshCards();
    us.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
  }
  state.counters["median_us"] = Percentile(us, 0.5);
  state.counters["p99_us"] = Percentile(us, 0.99);
}
BENCHMARK(BM_RefreshBothPagesAllBound)->Iterations(10000)->Unit(benchmark::kMicrosecond);

// range(0): 1 draws every frame with the software renderer; 2 draws it with the page closed, the
// game's own frame to compare with.
void BM_FrameWithWithdrawalPageOpen(benchmark::State& state) {
  const bool drawn = state.range(0) != 0, open = state.range(0) != 2;
  Log::SetConsoleLevel(LogLevel::Error);
  if (drawn && !SoftwareRenderer()) {
    state.SkipWithError("no software renderer");
    return;
  }
  auto game = GameWithBoundCards("cash-frame");
  std::unique_ptr<RenderSystem> rendering;
  if (drawn) {
    rendering = std::make_unique<RenderSystem>(*SoftwareRenderer(), game->engine().scene());
    rendering->Install(game->engine());
  }
  if (open) Navigation::Instance->OpenWithDraw();
  game->Frames(120);  // textures and texts made once; the countdowns run every second
  std::vector<double> ms;
  ms.reserve(1 << 12);
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    game->engine().RunFrame();
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
  }
  state.counters["median_ms"] = Percentile(ms, 0.5);
  state.counters["p99_ms"] = Percentile(ms, 0.99);
  if (rendering) rendering->Uninstall();
}
BENCHMARK(BM_FrameWithWithdrawalPageOpen)->Arg(0)->Arg(1)->Arg(2)->Iterations(1200)->Unit(benchmark::kMillisecond);
}  // namespace

BENCHMARK_MAIN();

// Opening each popup of the game screen: the frame in which it shows and the slowest frame of its open
// animation, headless without drawing and with SDL's software renderer into a 540x960 window (dummy video
// driver). The first open of a popup (its texts laid out and drawn for the first time) is reported apart,
// and beside the game screen's own frame. Target: opening costs no frame over 2 ms (headless), and adds
// no more than 2 ms to a drawn frame.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/HeadlessGame.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/render/RenderSystem.h"
#include "game/core/GameHandler.h"
#include "game/data/GoogleSheetsDataLoad.h"
#include "game/sdk/VantorCallbackManager.h"
#include "game/ui/Navigation.h"
#include "BenchSupport.h"

namespace {
using bench::Percentile;
using bench::SoftwareRenderer;

struct PopupCase {
  const char* name;
  std::function<void(Navigation&)> open, close;
};
const std::vector<PopupCase>& Cases() {
  static const std::vector<PopupCase> cases = {
      {"PaypalPrize", [](Navigation& n) { n.OpenPayalPrizePopup(); }, [](Navigation& n) { n.paypalPrizePopup->SetActive(false); }},
      {"CashPrize", [](Navigation& n) { n.OpenCashPrizePopup(); }, [](Navigation& n) { n.cashPrizepopup->SetActive(false); }},
      {"LevelPrize", [](Navigation& n) { n.OpenLevelPrizePopup(); }, [](Navigation& n) { n.levelPopup->SetActive(false); }},
      {"Continue", [](Navigation& n) { n.OpenContinuePopup(); }, [](Navigation& n) { n.continuePopup->SetActive(false); }},
      {"PhoneFragments", [](Navigation& n) { n.OpeniPhoneRewardedPopup(); },
       [](Navigation& n) { n.iPhoneRewardedPopup->SetActive(false); }},
      {"PhoneProgress", [](Navigation& n) { n.OpeniPhonePopup(); }, [](Navigation& n) { n.CloseiPhonePopup(); }},
      {"Knives", [](Navigation& n) { n.OpenKnivesPopup(); }, [](Navigation& n) { n.CloseKnivesPopup(); }},
      {"Settings", [](Navigation& n) { n.OpenSettingsPopup(); }, [](Navigation& n) { n.CloseSettingsPopup(); }},
      {"Rate", [](Navigation& n) { n.OpenRatePopup(); }, [](Navigation& n) { n.CloseRatePopup(); }},
  };
  return cases;
}

double FrameMs(HeadlessGame& game, const std::function<void()>& before = {}) {
  auto t0 = std::chrono::steady_clock::now();
  if (before) before();
  game.engine().RunFrame();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

// range(0): the popup; range(1): 1 draws every frame with the software renderer.
void BM_PopupOpen(benchmark::State& state) {
  const PopupCase& c = Cases()[size_t(state.range(0))];
  const bool drawn = state.range(1) != 0;
  state.SetLabel(c.name);
  Log::SetConsoleLevel(LogLevel::Error);
  if (drawn && !SoftwareRenderer()) {
    state.SkipWithError("no software renderer");
    return;
  }
  auto dir = std::filesystem::temp_directory_path() / "pelmora-bench-popups";
  std::filesystem::remove_all(dir);
  HeadlessGame::Options options = bench::ShippedGame(dir, 3);
  auto game = std::make_unique<HeadlessGame>(options);
  std::unique_ptr<RenderSystem> rendering;
  if (drawn) {
    rendering = std::make_unique<RenderSystem>(*SoftwareRenderer(), game->engine().scene());
    rendering->Install(game->engine());
  }
  for (int i = 0; i < 600 && !GameHandler::Instance; ++i) game->Frames(1);  // sheet in, game open
  if (!GameHandler::Instance || !Navigation::Instance) {
    state.SkipWithError("the game did not open");
    return;
  }
  if (VantorCallbackManager::Instance) VantorCallbackManager::Instance->StopAllRoutines();
  GoogleSheetsDataLoad::instance->TurnFeatureOnOff(true);  // the rating asks only with the cash features
  game->Frames(30);
  Navigation& nav = *Navigation::Instance;
  std::vector<double> open, animation, plain;
  for (int i = 0; i < 60; ++i) plain.push_back(FrameMs(*game));  // the game screen alone, for what a popup adds
  double first = -1;
  for (auto _ : state) {
    double ms = FrameMs(*game, [&] { c.open(nav); });
    double slowest = 0;
    for (int i = 0; i < 20; ++i) slowest = std::max(slowest, FrameMs(*game));  // the grow to full size
    state.PauseTiming();
    if (first < 0) first = ms;
    else open.push_back(ms);
    animation.push_back(slowest);
    c.close(nav);
    game->Frames(30);
    state.ResumeTiming();
  }
  state.counters["first_open_ms"] = first;
  if (!open.empty()) {
    state.counters["open_median_ms"] = Percentile(open, 0.5);
    state.counters["open_max_ms"] = *std::max_element(open.begin(), open.end());
  }
  state.counters["animation_max_ms"] = *std::max_element(animation.begin(), animation.end());
  state.counters["game_frame_median_ms"] = Percentile(plain, 0.5);
  if (!open.empty()) state.counters["open_added_ms"] = Percentile(open, 0.5) - Percentile(plain, 0.5);
  if (rendering) rendering->Uninstall();
  rendering.reset();
  game.reset();
  GoogleSheetsDataLoad::vantorSDKOpen = false;
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_PopupOpen)
    ->ArgNames({"popup", "drawn"})
    ->ArgsProduct({benchmark::CreateDenseRange(0, 8, 1), {0, 1}})
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond);
}  // namespace

BENCHMARK_MAIN();

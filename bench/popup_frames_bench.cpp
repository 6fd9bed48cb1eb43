// Every popup and page of the game screen's popup table, drawn with SDL's software renderer into a hidden
// window (dummy video driver) at 540x960 and at 1080x1920: opened, grown, held and closed again and
// again, with p50 and p95 of the frames that open it, of its open and close animations and of its steady
// frames. The first open of each (its texts drawn for the first time) is reported apart.
// Target: every p95 <= 3 ms at 540x960 and <= 8 ms at 1080x1920.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/HeadlessGame.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Platform.h"
#include "engine/render/RenderSystem.h"
#include "engine/tween/TransformTweens.h"
#include "game/core/GameHandler.h"
#include "game/data/GoogleSheetsDataLoad.h"
#include "game/sdk/VantorCallbackManager.h"
#include "game/ui/Navigation.h"
#include "scene/popups/PopupTable.h"
#include "BenchSupport.h"

namespace {
using bench::Percentile;

constexpr int REPEATS = 12;        // opens of each popup; the first is reported apart
constexpr int STEADY_FRAMES = 20;  // held open after the grow
constexpr int MAX_TWEEN_FRAMES = 120;

struct Size {
  int width, height;
};
constexpr Size SIZES[] = {{540, 960}, {1080, 1920}};

// How the game opens each popup of the table; a row without one fails the bench, so a popup added to
// the table cannot go unmeasured.
const std::map<std::string, std::function<void(Navigation&)>>& Openers() {
  static const std::map<std::string, std::function<void(Navigation&)>> openers = {
      {"ContinuePopup", [](Navigation& n) { n.OpenContinuePopup(); }},
      {"WithdrawPopup", [](Navigation& n) { n.OpenWithDraw(); }},
      {"BindPopup", [](Navigation& n) { n.OpenBind(); }},
      {"CrazyCashPopup", [](Navigation& n) { n.OpenCrazy(); }},
      {"ShopPopup", [](Navigation& n) { n.OpenShopPopup(); }},
      {"PaypalPrizePopup", [](Navigation& n) { n.OpenPayalPrizePopup(); }},
      {"CashPrizePopup", [](Navigation& n) { n.OpenCashPrizePopup(); }},
      {"LevelPrizePopup", [](Navigation& n) { n.OpenLevelPrizePopup(); }},
      {"iPhoneRewardedPopup", [](Navigation& n) { n.OpeniPhoneRewardedPopup(); }},
      {"iPhonePopup", [](Navigation& n) { n.OpeniPhonePopup(); }},
      {"KnivesPopup", [](Navigation& n) { n.OpenKnivesPopup(); }},
      {"SettingsPopup", [](Navigation& n) { n.OpenSettingsPopup(); }},
      {"RatePopup", [](Navigation& n) { n.OpenRatePopup(); }},
  };
  return openers;
}

// The platform's window of the given size offscreen, drawing in software, one per size for the process
// (the platform's video comes up once). nullptr when there is none.
Renderer* SoftwareRenderer(Size size) {
  static std::map<int, std::unique_ptr<PlatformParts>> platforms;
  auto& parts = platforms[size.width];
  if (!parts) {
    PlatformOptions o;
    o.width = size.width;
    o.height = size.height;
    o.offscreen = true;
    o.vsync = false;
    o.audio = false;
    parts = std::make_unique<PlatformParts>(Platform::Open(o));
  }
  return parts->renderer && bench::IsSoftware(*parts->renderer) ? parts->renderer.get() : nullptr;
}

// One game on the shipped sheets per size, drawn into that size's window, its popups all closed.
struct DrawnGame {
  std::unique_ptr<HeadlessGame> game;
  std::unique_ptr<RenderSystem> rendering;
};
DrawnGame* GameFor(Size size) {
  static std::map<int, std::unique_ptr<DrawnGame>> games;
  auto& slot = games[size.width];
  if (slot) return slot.get();
  Renderer* renderer = SoftwareRenderer(size);
  if (!renderer) return nullptr;
  // One folder per process, so two benches running side by side keep their stores apart.
  auto dir = std::filesystem::temp_directory_path() /
             ("pelmora-bench-popup-frames-" + std::to_string(::getpid()) + "-" + std::to_string(size.width));
  std::filesystem::remove_all(dir);
  auto drawn = std::make_unique<DrawnGame>();
  drawn->game = std::make_unique<HeadlessGame>(bench::ShippedGame(dir, 3));
  HeadlessGame& game = *drawn->game;
  // Drawn from the loading screen on, as the game's window is: what the loading screen readies counts.
  drawn->rendering = std::make_unique<RenderSystem>(*renderer, game.engine().scene());
  drawn->rendering->Install(game.engine());
  for (int i = 0; i < 600 && !GameHandler::Instance; ++i) game.Frames(1);  // sheet in, game open
  if (!GameHandler::Instance || !Navigation::Instance) return nullptr;
  if (VantorCallbackManager::Instance) VantorCallbackManager::Instance->StopAllRoutines();
  GoogleSheetsDataLoad::instance->TurnFeatureOnOff(true);  // the cash pages and the rating need the cash features
  game.Frames(30);
  slot = std::move(drawn);
  return slot.get();
}

double FrameMs(HeadlessGame& game, const std::function<void()>& before = {}) {
  auto t0 = std::chrono::steady_clock::now();
  if (before) before();
  game.engine().RunFrame();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

// Frames until the popup's grow or shrink is over, each timed into out.
void TweenFrames(HeadlessGame& game, SceneObject& popup, std::vector<double>& out) {
  for (int i = 0; i < MAX_TWEEN_FRAMES && Tweens::IsTweening(popup.transform); ++i) out.push_back(FrameMs(game));
}

// range(0): the size; range(1): the popup's row in the table.
void BM_PopupFrames(benchmark::State& state) {
  const Size size = SIZES[state.range(0)];
  const PopupRow& row = Popups()[size_t(state.range(1))];
  state.SetLabel(std::string(row.name) + " " + std::to_string(size.width) + "x" + std::to_string(size.height));
  Log::SetConsoleLevel(LogLevel::Error);
  auto opener = Openers().find(row.name);
  if (opener == Openers().end()) {
    state.SkipWithError("this popup has no opener in the bench");
    return;
  }
  DrawnGame* drawn = GameFor(size);
  if (!drawn) {
    state.SkipWithError("no software renderer, or the game did not open");
    return;
  }
  HeadlessGame& game = *drawn->game;
  Navigation& nav = *Navigation::Instance;
  SceneObject* popup = (nav.*row.member).Get();
  if (!popup) {
    state.SkipWithError("the popup was not built");
    return;
  }
  std::vector<double> open, animation, steady, plain;
  double first = -1;
  for (int i = 0; i < 30; ++i) plain.push_back(FrameMs(game));  // the game screen alone
  for (auto _ : state) {
    for (int r = 0; r < REPEATS; ++r) {
      double ms = FrameMs(game, [&] { opener->second(nav); });
      if (!popup->activeSelf()) {
        state.SkipWithError("the popup did not open");
        return;
      }
      if (first < 0) first = ms;
      else open.push_back(ms);
      const bool animated = Tweens::IsTweening(popup->transform);
      TweenFrames(game, *popup, animation);
      for (int i = 0; i < STEADY_FRAMES; ++i) steady.push_back(FrameMs(game));
      // Closed as the game closes its popups (a shrink, then hidden), without the game's answer to the close.
      if (animated) {
        Ref<SceneObject> self(popup);
        Tweens::Scale(popup->transform, 0.75f, nav.popupsAnimationDuration).SetEase(nav.popupsCloseEase).OnComplete([self] {
          if (self) self->SetActive(false);
        });
        TweenFrames(game, *popup, animation);
      }
      popup->SetActive(false);
      game.Frames(20);
    }
  }
  auto put = [&](const char* name, const std::vector<double>& v) {
    state.counters[std::string(name) + "_p50"] = Percentile(v, 0.5);
    state.counters[std::string(name) + "_p95"] = Percentile(v, 0.95);
  };
  put("open", open);
  put("anim", animation);
  put("steady", steady);
  state.counters["first_open"] = first;
  state.counters["game_p50"] = Percentile(plain, 0.5);
}

void AllPopups(benchmark::internal::Benchmark* b) {
  for (int s = 0; s < int(std::size(SIZES)); ++s)
    for (int p = 0; p < int(Popups().size()); ++p) b->Args({s, p});
}
BENCHMARK(BM_PopupFrames)->ArgNames({"size", "popup"})->Apply(AllPopups)->Iterations(1)->Unit(benchmark::kMillisecond);
}  // namespace

BENCHMARK_MAIN();

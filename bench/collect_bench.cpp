// One frame of the game scene while eight collect effects fly, beside the same frame without them: median and 99th percentile of
// the whole frame, effects started again as they end so every sampled frame has eight in flight.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "app/HeadlessGame.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/core/GameHandler.h"
#include "game/rewards/CollectEffect.h"
#include "BenchSupport.h"

namespace {
using bench::Percentile;

// state.range(0): how many effects fly in every sampled frame (0: the same scene without any).
void BM_FrameWithCollectEffects(benchmark::State& state) {
  const size_t effects = size_t(state.range(0));
  Log::SetConsoleLevel(LogLevel::Error);
  auto dir = std::filesystem::temp_directory_path() / "pelmora-bench-collect";
  std::filesystem::remove_all(dir);
  HeadlessGame::Options options = bench::ShippedGame(dir, 3);
  HeadlessGame game(options);
  for (int i = 0; i < 600 && !GameHandler::Instance; ++i) game.Frames(1);  // sheet in, game open
  if (!GameHandler::Instance) {
    state.SkipWithError("the game did not open");
    return;
  }
  GameHandler& gh = *GameHandler::Instance;
  std::vector<Ref<SceneObject>> running;
  auto topUp = [&] {
    std::erase_if(running, [](const Ref<SceneObject>& r) { return !r; });
    while (running.size() < effects) {
      SceneObject* copy = Instantiate(gh.collectEffectObj, gh.effectParent.Get());
      copy->GetComponent<CollectEffect>()->PlayAnimation(gh.paypalNoteSp, gh.pyplPos->transform.Position());
      running.emplace_back(copy);
    }
  };
  topUp();
  game.Frames(1);
  std::vector<double> us;
  us.reserve(1 << 15);
  for (auto _ : state) {
    state.PauseTiming();
    topUp();
    state.ResumeTiming();
    auto t0 = std::chrono::steady_clock::now();
    game.engine().RunFrame();
    us.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
  }
  state.counters["median_us"] = Percentile(us, 0.5);
  state.counters["p99_us"] = Percentile(us, 0.99);
  state.counters["icons"] = double(running.size() * (running.empty() ? 0 : running[0]->ChildCount()));
}
BENCHMARK(BM_FrameWithCollectEffects)->Arg(0)->Arg(8)->Iterations(5000)->Unit(benchmark::kMicrosecond);
}  // namespace

BENCHMARK_MAIN();

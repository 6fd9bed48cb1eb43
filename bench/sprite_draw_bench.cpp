// One knife drawn turned, in SDL's software renderer at 540x960 (dummy video driver): the cost of a
// frame with 32 turned knives minus an empty frame, per knife. The knife is the game's own art.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>

#include "engine/core/Transform.h"
#include "BenchSupport.h"
#include "scene/art/GameArt.h"

namespace {
constexpr int KNIVES = 32;

double FrameMs(Renderer& r, const Sprite& knife, int count, float turn) {
  Vec2 size{float(GameArt::KNIFE_WIDTH), float(GameArt::KNIFE_HEIGHT)};
  auto t0 = std::chrono::steady_clock::now();
  r.BeginFrame(Color::Black(), Color::Black());
  for (int i = 0; i < count; ++i) {
    // around a circle, each at its own angle, as stuck knives sit on a turning target
    float a = turn + 360.f * float(i) / float(count);
    Vec2 at{540 + 330 * std::sin(a * 0.0174533f), 900 - 330 * std::cos(a * 0.0174533f)};
    Affine2 m = Affine2::TRS(at, a, {1, 1}) * Affine2{1, 0, 0, 1, -size.x / 2, -size.y / 2};
    r.DrawSprite(knife.get(), m, size, Color::White(), {});
  }
  r.EndFrame();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

void BM_TurnedKnifeSoftware540x960(benchmark::State& state) {
  Renderer* software = bench::SoftwareRenderer();
  if (!software) {
    state.SkipWithError("no software renderer");
    return;
  }
  Renderer& renderer = *software;
  const Sprite& knife = GameArt::Get().knives[3];
  FrameMs(renderer, knife, KNIVES, 0);  // the texture uploaded
  double with = 0, without = 0;
  float turn = 0;
  for (auto _ : state) {
    turn += 1.7f;  // a new angle every frame, as the target turns
    with += FrameMs(renderer, knife, KNIVES, turn);
    without += FrameMs(renderer, knife, 0, turn);
  }
  state.counters["us_per_knife"] = (with - without) * 1000.0 / double(state.iterations()) / KNIVES;
}
BENCHMARK(BM_TurnedKnifeSoftware540x960)->Iterations(300)->Unit(benchmark::kMillisecond);
}  // namespace

BENCHMARK_MAIN();

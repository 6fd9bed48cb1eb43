#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>

#include "engine/core/Engine.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"

// Counts heap allocations so the frame loop can show it allocates nothing per frame.
static std::atomic<long> g_allocations{0};
[[gnu::noinline]] static void* Allocate(std::size_t n) { return std::malloc(n ? n : 1); }
[[gnu::noinline]] static void Release(void* p) { std::free(p); }
void* operator new(std::size_t n) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = Allocate(n)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { Release(p); }
void operator delete(void* p, std::size_t) noexcept { Release(p); }

namespace {
// Stands for a typical per-frame component: a little arithmetic on its own state.
struct Spinner : Component {
  float angle = 0;
  void Update() override { angle += 90 * Time::deltaTime(); }
};

// One headless frame of 1,000 scene objects, each with a component and an endless position tween.
void BM_FrameWithThousandTweens(benchmark::State& state) {
  const int count = int(state.range(0));
  ManualClock clock;
  Engine engine(clock, 1.f / 60.f);
  TweenManager tweens;
  tweens.Install(engine);
  for (int i = 0; i < count; ++i) {
    SceneObject* obj = engine.scene().CreateObject("Object");
    obj->AddComponent<Spinner>();
    obj->transform.localPosition = {float(i % 40), float(i / 40), 0};
    Tweens::MoveLocal(obj->transform, {float(i % 40), float(i / 40) + 1, 0}, 1 + (i % 7) * 0.1f)
        .SetLoops(-1, LoopType::Yoyo)
        .SetEase(Ease::InOutSine);
  }
  engine.RunFrames(2);  // starts the components and the tweens
  const long before = g_allocations.load();
  for (auto _ : state) engine.RunFrame();
  const long allocations = g_allocations.load() - before;
  if (tweens.ActiveCount() != size_t(count)) state.SkipWithError("tweens ended early");
  state.counters["tweens"] = double(tweens.ActiveCount());
  state.counters["allocs/frame"] = double(allocations) / double(state.iterations());
}
BENCHMARK(BM_FrameWithThousandTweens)->Arg(1000)->Unit(benchmark::kMicrosecond);

// The tweens alone: one manager update of 1,000 endless float tweens.
void BM_TweenUpdateOnly(benchmark::State& state) {
  const int count = int(state.range(0));
  TweenManager tweens;
  TweenManager::SetCurrent(&tweens);
  auto life = std::make_shared<LifeFlag>();
  auto values = std::make_unique<float[]>(size_t(count));
  for (int i = 0; i < count; ++i) {
    float* v = &values[size_t(i)];
    Tweens::To<float>(life, v, [v] { return *v; }, [v](float x) { *v = x; }, 1, 0.5f + i * 0.001f)
        .SetLoops(-1, LoopType::Restart);
  }
  tweens.Update(0, 0);
  const long before = g_allocations.load();
  for (auto _ : state) tweens.Update(1.f / 60.f, 1.f / 60.f);
  state.counters["allocs/frame"] = double(g_allocations.load() - before) / double(state.iterations());
  TweenManager::SetCurrent(nullptr);
}
BENCHMARK(BM_TweenUpdateOnly)->Arg(1000)->Unit(benchmark::kMicrosecond);
}  // namespace

BENCHMARK_MAIN();

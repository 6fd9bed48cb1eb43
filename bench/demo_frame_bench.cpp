#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/null/NullAudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/RenderSystem.h"
#include "BenchSupport.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/EventSystem.h"
#include "scene/kit/SceneBuilder.h"
#include "scene/demo/DemoController.h"
#include "scene/demo/DemoScene.h"

namespace {
constexpr int FRAMES = 600;        // ten seconds of play per repetition
constexpr int THROW_EVERY = 40;    // frames: a knife, a note burst and a hit in every window

// One frame of the demo scene drawn by SDL's software renderer into a 540x960 window (dummy video
// driver): layout, physics, tweens, particles and every sprite and text of the panel.
void BM_DemoFrameSoftware540x960(benchmark::State& state) {
  Renderer* software = bench::SoftwareRenderer();
  if (!software) {
    state.SkipWithError("no software renderer");
    return;
  }
  Renderer& renderer = *software;
  std::vector<double> ms;
  {
    ManualClock clock;
    auto engine = std::make_unique<Engine>(clock, 1.f / 60.f);
    engine->AddHook(Engine::Phase::Input, [&clock](float dt) { clock.Advance(dt); });
    EventSystem events(engine->scene());
    events.Install(*engine);
    EventSystem::SetCurrent(&events);
    TweenManager tweens;
    tweens.Install(*engine);
    auto physics = std::make_unique<PhysicsWorld>();
    physics->Install(*engine);
    AudioSystem audio(std::make_unique<NullAudioBackend>());
    audio.Install(*engine);
    RenderSystem rendering(renderer, engine->scene());
    rendering.Install(*engine);
    SceneOptions options;
    options.headless = true;
    BuildDemoScene(engine->scene(), options);
    auto* ctl = engine->scene().Find("Demo")->GetComponent<DemoController>();
    engine->RunFrames(30);  // textures uploaded, texts rendered once

    ms.reserve(size_t(FRAMES) * 8);
    int frame = 0;
    for (auto _ : state) {
      if (++frame % THROW_EVERY == 0) ctl->Launch();
      auto t0 = std::chrono::steady_clock::now();
      engine->RunFrame();
      ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    state.counters["hits"] = double(ctl->hits());
    state.counters["notes"] = double(ctl->notes());
    rendering.Uninstall();
    events.Uninstall();
    physics.reset();
    engine.reset();
  }
  state.counters["p50_ms"] = bench::Percentile(ms, 0.5);
  state.counters["p95_ms"] = bench::Percentile(ms, 0.95);
  state.counters["max_ms"] = ms.empty() ? 0 : *std::max_element(ms.begin(), ms.end());
}
BENCHMARK(BM_DemoFrameSoftware540x960)->Iterations(FRAMES)->Repetitions(5)->Unit(benchmark::kMillisecond);
}  // namespace

BENCHMARK_MAIN();

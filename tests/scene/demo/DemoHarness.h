#pragma once
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/null/NullAudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/null/NullRenderer.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiCanvas.h"
#include "scene/kit/SceneBuilder.h"
#include "scene/demo/DemoScene.h"

// The services the pelmora executable installs for the demo, in its order (the store and HTTP,
// which the demo never touches, left out), on a manual clock stepping 1/60 s,
// plus a queue of input actions run in the Input phase of the coming frames (one per frame).
class DemoHarness {
 public:
  // renderer: null for a NullRenderer (headless); audio: null for a recording NullAudioBackend.
  explicit DemoHarness(Renderer* renderer = nullptr, std::unique_ptr<AudioBackend> audio = nullptr)
      : engine(std::make_unique<Engine>(clock, 1.f / 60.f)) {
    engine->AddHook(Engine::Phase::Input, [this](float dt) { clock.Advance(dt); });
    // Whatever feeds Input goes before the event system, which reads it in the same phase.
    engine->AddHook(Engine::Phase::Input, [this](float) {
      if (actions_.empty()) return;
      auto action = std::move(actions_.front());
      actions_.pop_front();
      if (action) action();
    });
    events = std::make_unique<EventSystem>(engine->scene());
    events->Install(*engine);
    EventSystem::SetCurrent(events.get());
    tweens = std::make_unique<TweenManager>();
    tweens->Install(*engine);
    physics = std::make_unique<PhysicsWorld>();
    physics->Install(*engine);
    if (!audio) {
      auto null = std::make_unique<NullAudioBackend>();
      nullAudio = null.get();
      audio = std::move(null);
    }
    sound = std::make_unique<AudioSystem>(std::move(audio));
    sound->Install(*engine);
    if (!renderer) {
      nullRenderer_ = std::make_unique<NullRenderer>();
      renderer = nullRenderer_.get();
    }
    rendering = std::make_unique<RenderSystem>(*renderer, engine->scene());
    rendering->Install(*engine);
  }

  ~DemoHarness() {
    events.reset();
    rendering.reset();
    physics.reset();  // before the engine it steps in
    engine.reset();   // scene teardown: sources and tweens still have their services
    sound.reset();
    tweens.reset();
    Input::Reset();
  }

  void Build(uint64_t seed = 1) {
    SceneOptions options;
    options.seed = seed;
    options.headless = true;
    BuildDemoScene(engine->scene(), options);
  }

  Scene& scene() { return engine->scene(); }
  void Frames(int n) { engine->RunFrames(n); }

  // The screen point (Input's space) at the centre of a UI object, or of a world object on camera.
  std::optional<Vec2> ScreenCentre(const std::string& path) {
    SceneObject* obj = scene().Find(path);
    if (!obj || !obj->ActiveInHierarchy()) return std::nullopt;
    if (auto* rt = obj->GetComponent<RectTransform>()) {
      UiCanvas::UpdateAllLayouts(scene());
      return UiCanvas::CanvasToScreen(rt->CanvasCenter());
    }
    if (Camera* cam = Camera::Main()) return cam->WorldToScreenPoint(obj->transform.Position());
    return std::nullopt;
  }

  // Queues a press on the next frame and its release on the one after; false when path is not shown.
  bool QueueClick(const std::string& path) {
    std::optional<Vec2> p = ScreenCentre(path);
    if (!p) return false;
    Vec2 at = *p;
    actions_.push_back([at] { Input::FeedPointerDown(at); });
    actions_.push_back([at] { Input::FeedPointerUp(at); });
    return true;
  }
  // Queues a press at from, moves to to over steps frames, then a release.
  void QueueDrag(Vec2 from, Vec2 to, int steps) {
    actions_.push_back([from] { Input::FeedPointerDown(from); });
    for (int i = 1; i <= steps; ++i) {
      Vec2 p = from + (to - from) * (float(i) / float(steps));
      actions_.push_back([p] { Input::FeedPointerMove(p); });
    }
    actions_.push_back([to] { Input::FeedPointerUp(to); });
  }
  void QueueText(const std::string& text) {
    actions_.push_back([text] { Input::FeedText(text); });
  }
  void QueueIdle() { actions_.push_back(nullptr); }
  size_t QueuedActions() const { return actions_.size(); }
  // Runs frames until the queue is empty.
  void Drain() {
    while (!actions_.empty()) engine->RunFrame();
  }

  ManualClock clock;
  std::unique_ptr<Engine> engine;
  std::unique_ptr<EventSystem> events;
  std::unique_ptr<TweenManager> tweens;
  std::unique_ptr<AudioSystem> sound;
  NullAudioBackend* nullAudio = nullptr;  // set when the harness made the audio backend
  std::unique_ptr<PhysicsWorld> physics;
  std::unique_ptr<RenderSystem> rendering;

 private:
  std::unique_ptr<NullRenderer> nullRenderer_;
  std::deque<std::function<void()>> actions_;
};

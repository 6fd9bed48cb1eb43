#pragma once
#include <deque>
#include <functional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiCanvas.h"

// One canvas with the event system and tweens on a manual clock, for the scene's UI builders.
// Pointer actions are queued one a frame and fed in the Input phase, before the event system reads them.
struct KitFixture {
  ManualClock clock;
  TweenManager tweens;  // outlives the scene, whose teardown kills its tweens
  Engine engine{clock, 1.f / 60.f};
  Scene& scene = engine.scene();
  EventSystem events{scene};
  SceneObject* canvas = nullptr;
  std::deque<std::function<void()>> feed;

  KitFixture() {
    engine.AddHook(Engine::Phase::Input, [this](float dt) {
      clock.Advance(dt);
      if (feed.empty()) return;
      auto f = std::move(feed.front());
      feed.pop_front();
      f();
    });
    events.Install(engine);
    EventSystem::SetCurrent(&events);
    tweens.Install(engine);
    canvas = scene.CreateObject("Canvas");
    RectTransform::Of(*canvas);
    canvas->AddComponent<UiCanvas>();
  }
  ~KitFixture() {
    EventSystem::SetCurrent(nullptr);
    Input::Reset();
  }

  // The element's rectangle in canvas space (y up), after the layout pass.
  Rect CanvasRect(SceneObject& obj) {
    UiCanvas::UpdateAllLayouts(scene);
    Vec2 c[4];
    RectTransform::Of(obj)->GetWorldCorners(c);
    return {c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
  }
  Vec2 Centre(SceneObject& obj) {
    Rect r = CanvasRect(obj);
    return {r.x + r.w / 2, r.y + r.h / 2};
  }

  // A press and release at a canvas point, then frames until both are read.
  void Tap(Vec2 at) {
    Vec2 s = UiCanvas::CanvasToScreen(at);
    feed.push_back([s] { Input::FeedPointerDown(s); });
    feed.push_back([s] { Input::FeedPointerUp(s); });
    Run();
  }
  void Click(SceneObject& obj) { Tap(Centre(obj)); }
  void Type(const std::string& text) {
    feed.push_back([text] { Input::FeedText(text); });
    Run();
  }
  void Run() {
    while (!feed.empty()) engine.RunFrame();
  }
  void Frames(int n) { engine.RunFrames(n); }
};

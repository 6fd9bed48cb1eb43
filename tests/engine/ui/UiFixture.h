#pragma once
#include <deque>
#include <functional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiCanvas.h"

// A scene with one canvas and an event system on a manual clock. Pointer actions are queued one
// per frame and fed in the Input phase, before the event system runs, as a backend would.
// Points are canvas space (reference units, y up).
struct UiFixture {
  ManualClock clock;
  Engine engine{clock, 1.f / 60.f};
  Scene& scene = engine.scene();
  EventSystem events{scene};
  std::deque<std::function<void()>> feed;
  SceneObject* canvasObject = nullptr;

  UiFixture() {
    engine.AddHook(Engine::Phase::Input, [this](float) {
      if (feed.empty()) return;
      auto f = std::move(feed.front());
      feed.pop_front();
      f();
    });
    events.Install(engine);
    EventSystem::SetCurrent(&events);
    canvasObject = scene.CreateObject("Canvas");
    RectTransform::Of(*canvasObject);
    canvasObject->AddComponent<UiCanvas>();
  }
  ~UiFixture() { EventSystem::SetCurrent(nullptr); }

  // A box of the given size centred at `centre`, measured from the parent's bottom-left corner.
  SceneObject* Box(const std::string& name, Vec2 centre, Vec2 size, SceneObject* parent = nullptr) {
    SceneObject* o = scene.CreateObject(name, parent ? parent : canvasObject);
    RectTransform* rt = RectTransform::Of(*o);
    rt->anchorMin = rt->anchorMax = {0, 0};
    rt->sizeDelta = size;
    rt->anchoredPosition = centre;
    return o;
  }
  Image* ImageBox(const std::string& name, Vec2 centre, Vec2 size, SceneObject* parent = nullptr) {
    return Box(name, centre, size, parent)->AddComponent<Image>();
  }
  // A button with an image and a click counter.
  Button* ButtonBox(const std::string& name, Vec2 centre, Vec2 size, int* clicks, SceneObject* parent = nullptr) {
    SceneObject* o = Box(name, centre, size, parent);
    o->AddComponent<Image>();
    auto* b = o->AddComponent<Button>();
    if (clicks) b->onClick.AddListener([clicks] { ++*clicks; });
    return b;
  }

  static Vec2 Screen(Vec2 canvas) { return UiCanvas::CanvasToScreen(canvas); }
  void Down(Vec2 c) {
    feed.push_back([c] { Input::FeedPointerDown(Screen(c)); });
  }
  void Move(Vec2 c) {
    feed.push_back([c] { Input::FeedPointerMove(Screen(c)); });
  }
  void Up(Vec2 c) {
    feed.push_back([c] { Input::FeedPointerUp(Screen(c)); });
  }
  void Idle() {
    feed.push_back([] {});
  }
  void Tap(Vec2 c) {
    Down(c);
    Up(c);
    Run();
  }
  // Press at a, move in steps to b, release there.
  void Swipe(Vec2 a, Vec2 b, int steps = 6) {
    Down(a);
    for (int i = 1; i <= steps; ++i) Move(a + (b - a) * (float(i) / float(steps)));
    Up(b);
    Run();
  }
  void Run() {
    while (!feed.empty()) engine.RunFrame();
  }
  void Frames(int n) { engine.RunFrames(n); }
  void Layout() { UiCanvas::UpdateAllLayouts(scene); }  // what drawing does before it draws
};

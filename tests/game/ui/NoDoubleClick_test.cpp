/*
 * Checks that a button guarded by NoDoubleClick runs its action on the first press and then
 * ignores presses for two seconds, unless it is hidden and shown again. Presses travel as pointer
 * input through the EventSystem, not as direct calls to the click handler. Press only sets a flag;
 * the input hook turns it into a pointer down on one frame and a pointer up on the next.
 */
#include "game/ui/NoDoubleClick.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiCanvas.h"

namespace {
// A canvas with one guarded button, pressed through the pointer as a player would.
struct Pressing {
  ManualClock clock;
  Engine engine{clock, 1.f / 60.f};
  EventSystem events{engine.scene()};
  SceneObject* button = nullptr;
  int actions = 0;
  bool pressPending = false, releasePending = false;

  Pressing() {
    engine.AddHook(Engine::Phase::Input, [this](float dt) {
      clock.Advance(dt);
      // The layout is brought up to date first, because the press point is read from the button's
      // rectangle.
      UiCanvas::UpdateAllLayouts(engine.scene());
      Vec2 at = UiCanvas::CanvasToScreen(RectTransform::Of(*button)->CanvasCenter());
      // The release is handled before the press. The other way round, the flag set by the press
      // would lift the pointer within the same frame.
      if (releasePending) {
        Input::FeedPointerUp(at);
        releasePending = false;
      }
      if (pressPending) {
        Input::FeedPointerDown(at);
        pressPending = false;
        releasePending = true;
      }
    });
    events.Install(engine);  // after the feed, so it reads this frame's pointer
    EventSystem::SetCurrent(&events);
    SceneObject* canvas = engine.scene().CreateObject("Canvas");
    RectTransform::Of(*canvas);
    canvas->AddComponent<UiCanvas>();
    button = canvas->CreateChild("Pay");
    RectTransform* rt = RectTransform::Of(*button);
    rt->sizeDelta = {300, 120};
    button->AddComponent<Image>()->raycastTarget = true;
    button->AddComponent<Button>()->onClick.AddPersistentListener([this] { ++actions; });
    button->AddComponent<NoDoubleClick>();
    engine.RunFrames(1);
  }
  // The current EventSystem and the input state are static and outlive this object, so they are
  // cleared for the next case.
  ~Pressing() {
    EventSystem::SetCurrent(nullptr);
    Input::Reset();
  }
  void Press() {
    pressPending = true;
    // One frame for the pointer down and one for the up, so the click is complete on return.
    engine.RunFrames(2);
  }
  // The added half rounds to the nearest frame: 1.9 s gives 114 frames.
  void Seconds(float s) { engine.RunFrames(int(s * 60 + 0.5f)); }
};

TEST(NoDoubleClickTest, APressBlocksTheButtonForTwoSecondsAndStillRunsItsAction) {
  struct Case {
    float gap;  // seconds from the first press's click to the second press
    // A gap of exactly 2.0 s already lets the second press through.
    int actions;
  } cases[] = {{0.5f, 1}, {1.9f, 1}, {2.0f, 2}, {2.5f, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.gap);
    Pressing p;
    p.Press();
    EXPECT_EQ(p.actions, 1) << "the first press goes through";
    p.Seconds(c.gap);
    p.Press();
    EXPECT_EQ(p.actions, c.actions);
  }
}

TEST(NoDoubleClickTest, ShownAgainWithinTheTwoSecondsItIsPressableAtOnce) {
  Pressing p;
  p.Press();
  p.Seconds(0.3f);
  p.button->SetActive(false);
  p.engine.RunFrames(1);
  p.button->SetActive(true);
  p.engine.RunFrames(1);
  p.Press();
  EXPECT_EQ(p.actions, 2);
}
}  // namespace

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "UiFixture.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

TEST(UiToggle, GroupKeepsOneOnAndAClickCannotSwitchTheLastOneOff) {
  UiFixture f;
  ToggleGroup* group = f.canvasObject->AddComponent<ToggleGroup>();
  std::vector<Toggle*> t;
  std::vector<std::vector<bool>> events(3);
  for (int i = 0; i < 3; ++i) {
    // The toggles are centred at x = 200, 500 and 800 and are 100 wide, so a tap at 500 hits the
    // second one alone.
    SceneObject* o = f.Box("T", {200.f + 300.f * float(i), 500}, {100, 100});
    o->AddComponent<Image>();
    t.push_back(o->AddComponent<Toggle>());
    t.back()->SetGroup(group);
    t.back()->onValueChanged.AddListener([&events, i](bool on) { events[size_t(i)].push_back(on); });
  }
  t[0]->SetIsOn(true);
  f.Tap({500, 500});
  EXPECT_FALSE(t[0]->isOn());
  EXPECT_TRUE(t[1]->isOn());
  EXPECT_EQ(events[0], (std::vector<bool>{true, false}));
  EXPECT_EQ(events[1], (std::vector<bool>{true}));
  f.Tap({500, 500});  // clicking the one that is on
  EXPECT_TRUE(t[1]->isOn());
  group->allowSwitchOff = true;
  f.Tap({500, 500});
  EXPECT_FALSE(group->AnyTogglesOn());
  t[2]->SetIsOnWithoutNotify(true);
  EXPECT_TRUE(events[2].empty());
  EXPECT_EQ(group->FirstActiveToggle(), t[2]);
}

TEST(UiToggle, EachKnobShowsForItsStateHoweverTheStateWasSet) {
  UiFixture f;
  SceneObject* o = f.Box("Switch", {540, 960}, {200, 100});
  o->AddComponent<Image>();
  Toggle* t = o->AddComponent<Toggle>();
  t->graphic = f.Box("On", {0, 0}, {50, 50}, o)->AddComponent<Image>();
  t->offGraphic = f.Box("Off", {0, 0}, {50, 50}, o)->AddComponent<Image>();
  struct Step {
    const char* how;
    std::function<void()> act;
    bool on;
  } steps[] = {{"set quietly on", [t] { t->SetIsOnWithoutNotify(true); }, true},
               {"set quietly off", [t] { t->SetIsOnWithoutNotify(false); }, false},
               {"clicked on", [&f] { f.Tap({540, 960}); }, true},
               {"set off", [t] { t->SetIsOn(false); }, false}};
  for (const Step& s : steps) {
    s.act();
    f.Layout();
    EXPECT_EQ(t->isOn(), s.on) << s.how;
    EXPECT_EQ(t->graphic->enabled(), s.on) << s.how;
    EXPECT_EQ(t->offGraphic->enabled(), !s.on) << s.how;
  }
}

TEST(UiSlider, ValueIsClampedRoundedAndNotifiedOnlyOnChange) {
  UiFixture f;
  SceneObject* o = f.Box("Slider", {540, 960}, {500, 40});
  Slider* s = o->AddComponent<Slider>();
  RectTransform* fill = f.Box("Fill", {0, 0}, {0, 0}, o)->GetComponent<RectTransform>();
  s->fillRect = fill;
  std::vector<float> seen;
  s->onValueChanged.AddListener([&](float v) { seen.push_back(v); });
  s->SetMaxValue(1500);
  s->SetValue(250);
  s->SetValue(250);
  s->SetValue(9999);
  s->SetValue(-3);
  // The repeated 250 adds no event, 9999 is clamped to 1500 and -3 to 0.
  EXPECT_EQ(seen, (std::vector<float>{250, 1500, 0}));
  s->SetValue(375);
  // The fill's right anchor is the value's share of the range: 375 / 1500 = 0.25.
  EXPECT_FLOAT_EQ(fill->anchorMax.x, 0.25f);
  s->SetMaxValue(300);  // shrinking the range pulls the value in
  EXPECT_FLOAT_EQ(s->value(), 300);
  s->wholeNumbers = true;
  s->SetValue(12.6f);
  EXPECT_FLOAT_EQ(s->value(), 13);
}

TEST(UiSlider, PressAndDragSetTheValueOnlyWhenInteractable) {
  UiFixture f;
  SceneObject* o = f.Box("Slider", {540, 960}, {500, 40});
  o->AddComponent<Image>();
  Slider* s = o->AddComponent<Slider>();
  s->SetMaxValue(100);
  // The slider is 500 wide around x = 540, so its left edge is at 290. Releasing 400 from that
  // edge gives 400 / 500 of the maximum 100, which is 80.
  f.Swipe({290 + 50, 960}, {290 + 400, 960});
  EXPECT_NEAR(s->value(), 80, 1e-3);
  s->interactable = false;
  // On an interactable slider this spot would mean 20.
  f.Tap({290 + 100, 960});
  EXPECT_NEAR(s->value(), 80, 1e-3);
}

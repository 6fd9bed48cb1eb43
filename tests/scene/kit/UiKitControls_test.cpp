/*
 * Builds a slider, grouped toggles and a text field with the ui::Make functions and drives them as
 * a player would. Each test puts its control on a KitFixture canvas and finds its parts by child
 * name, such as Track/Handle or On, so renaming a part breaks the lookup. Presses and text go
 * through the fixture's queue, one action a frame. The checks then compare the control's own value
 * with what is drawn for it: rectangles in canvas space, or which images are enabled.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "KitFixture.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "scene/kit/UiKitControls.h"
#include "scene/art/GameArt.h"

namespace {

TEST(UiKitControls, SliderFillAndHandleFollowTheWholeValue) {
  KitFixture f;
  const GameArt& art = GameArt::Get();
  ui::SliderLook look{art.barTrack, art.barFill, art.circle, art.circle};
  Slider* s = ui::MakeSlider(f.canvas, "Volume", ui::CENTRE, {0, 0}, {440, 56}, look, 20, 5);
  EXPECT_FLOAT_EQ(s->maxValue(), 20);
  EXPECT_FLOAT_EQ(s->value(), 5);

  SceneObject* track = s->Object().Find("Track");
  SceneObject* handle = s->Object().Find("Track/Handle");
  SceneObject* fill = s->Object().Find("Track/Fill");
  ASSERT_TRUE(track && handle && fill);
  Rect t = f.CanvasRect(*track);
  EXPECT_FLOAT_EQ(t.w, 440 - 2 * look.inset);
  EXPECT_FLOAT_EQ(t.h, look.trackHeight);
  EXPECT_FLOAT_EQ(f.CanvasRect(*handle).w, look.handleSize) << "the handle may overhang the track";
  EXPECT_FLOAT_EQ(f.CanvasRect(*s->Object().Find("Track/Handle/Dot")).w, look.handleSize / 2);

  struct Step {
    float at;  // fraction of the track where the press lands
    float value;
  };
  // The 0.25 step is not tapped, so it checks the state the slider was built with and has to stay
  // first. At 0.74 the press means 14.8 of 20, which must come out as the whole value 15.
  for (Step step : {Step{0.25f, 5}, Step{0.74f, 15}, Step{1.f, 20}, Step{0.f, 0}}) {
    if (step.at != 0.25f) f.Tap({t.x + t.w * step.at, t.y + t.h / 2});
    EXPECT_FLOAT_EQ(s->value(), step.value) << "pressed at " << step.at;
    // Taken from the value, not the press: after the tap at 0.74 the handle belongs at 15 / 20 =
    // 0.75 of the track.
    float end = t.x + t.w * step.value / 20;
    EXPECT_NEAR(f.Centre(*handle).x, end, 1e-3) << "pressed at " << step.at;
    Rect fr = f.CanvasRect(*fill);
    EXPECT_NEAR(fr.x + fr.w, end, 1e-3) << "the fill ends under the handle";
  }
}

TEST(UiKitControls, InAGroupOnlyTheSegmentOrDotThatIsOnIsLit) {
  using Make = std::function<Toggle*(KitFixture&, ToggleGroup*, int)>;
  const GameArt& art = GameArt::Get();
  struct Case {
    const char* scenario;
    Make make;
  };
  const Case cases[] = {
      {"segments",
       [&art](KitFixture& f, ToggleGroup* g, int i) {
         ui::SegmentLook look{art.buttonGrey, art.buttonOrange, 0.5f, {}};
         return ui::MakeSegment(f.canvas, "S" + std::to_string(i), ui::LEFT, {100 + 200.f * float(i), 0}, {136, 70},
                                look, "Seg", g);
       }},
      {"dots",
       [&art](KitFixture& f, ToggleGroup* g, int i) {
         return ui::MakeDot(f.canvas, "D" + std::to_string(i), ui::LEFT, {100 + 200.f * float(i), 0}, {26, 26},
                            ui::DotLook{art.circle, art.coin}, g);
       }},
  };
  for (const Case& c : cases) {
    KitFixture f;
    auto* group = f.canvas->AddComponent<ToggleGroup>();
    std::vector<Toggle*> t;
    for (int i = 0; i < 3; ++i) t.push_back(c.make(f, group, i));
    // Segment 0 starts lit so that the click on segment 2 also has to turn another one off through
    // the group.
    t[0]->SetIsOn(true);
    f.Click(t[2]->Object());
    f.Frames(1);
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(t[size_t(i)]->isOn(), i == 2) << c.scenario << " " << i;
      SceneObject* lit = t[size_t(i)]->Object().Find("On");
      ASSERT_NE(lit, nullptr) << c.scenario;
      // The On child stays in place when its toggle is off; only its Image is disabled, so the
      // lookup above must succeed for unlit ones too.
      EXPECT_EQ(lit->GetComponent<Image>()->enabled(), i == 2) << c.scenario << " " << i;
      EXPECT_FALSE(lit->GetComponent<Image>()->raycastTarget) << "the lit face must not take the press";
    }
  }
}

TEST(UiKitControls, InputFieldTakesTypedTextUpToItsLimitOnOneLine) {
  KitFixture f;
  const GameArt& art = GameArt::Get();
  ui::FieldLook look{art.panel, 0.5f, 30, {36, ui::TEXT, TextAlignment::MiddleLeft, "sans", true},
                     {36, ui::TEXT_DIM, TextAlignment::MiddleLeft, "sans", true}};
  InputField* field = ui::MakeInputField(f.canvas, "Name", ui::CENTRE, {0, 0}, {440, 80}, look, "Your name", 5);
  Text* text = field->textComponent.Get();
  ASSERT_NE(text, nullptr);
  auto* hint = dynamic_cast<Text*>(field->placeholder.Get());
  ASSERT_NE(hint, nullptr);
  EXPECT_EQ(hint->text, "Your name");
  EXPECT_EQ(hint->color, ui::TEXT_DIM);
  EXPECT_FALSE(text->wrap) << "a field is one line, whatever its type does elsewhere";
  EXPECT_FLOAT_EQ(f.CanvasRect(text->Object()).w, 440 - 2 * look.inset);

  f.Frames(1);
  EXPECT_TRUE(hint->enabled());
  f.Click(field->Object());
  // Typing depends on this focus, so the test stops here rather than fail later on missing text.
  ASSERT_TRUE(field->isFocused());
  // Seven characters arrive in a single feed against a limit of 5, so the field has to cut inside
  // one input, keeping "Pelmo".
  f.Type("Pelmora");
  f.Frames(1);
  EXPECT_EQ(field->text(), "Pelmo");
  EXPECT_EQ(text->text, "Pelmo");
  EXPECT_FALSE(hint->enabled()) << "the placeholder goes once there is text";
}

}  // namespace

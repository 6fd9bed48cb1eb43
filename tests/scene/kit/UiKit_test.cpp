/*
 * Checks where ui::Node and ui::Stretch place objects, and how ui::MakeLabel and ui::MakeButton
 * assemble their text, shadow and click behaviour. Layout is read back through KitFixture, which
 * runs the layout pass before it returns a rectangle in canvas space, with y up and the origin at
 * the bottom left. Cases that differ only in input share a table and get a fresh fixture each, so
 * no object or running tween carries over. The button action test also steps frames, because a
 * punch shows only while its tween runs.
 */
#include <gtest/gtest.h>

#include <string>

#include "KitFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "scene/kit/UiKit.h"
#include "scene/art/GameArt.h"

namespace {

// Compares the four fields one by one, so a failure tells which is off, with what naming the case.
void ExpectRect(const Rect& got, const Rect& want, const std::string& what) {
  EXPECT_FLOAT_EQ(got.x, want.x) << what;
  EXPECT_FLOAT_EQ(got.y, want.y) << what;
  EXPECT_FLOAT_EQ(got.w, want.w) << what;
  EXPECT_FLOAT_EQ(got.h, want.h) << what;
}

TEST(UiKit, PlacesByAnchorWithTheCentresOffsetYUp) {
  struct Case {
    const char* scenario;
    Vec2 anchor, pos, size;
    // The expected corner is anchor + pos - size / 2. For the first case the anchor is (0, 1920),
    // the centre (100, 1870) and the corner (0, 1820).
    Rect want;  // on the 1080 x 1920 canvas, from its bottom left
  };
  const Case cases[] = {
      {"top left, below the top edge", ui::TOP_LEFT, {100, -50}, {200, 100}, {0, 1820, 200, 100}},
      {"top centre", ui::TOP, {0, -123}, {1080, 150}, {0, 1722, 1080, 150}},
      {"bottom right, in from the corner", ui::BOTTOM_RIGHT, {-100, 50}, {200, 100}, {880, 0, 200, 100}},
      {"middle, above it", ui::CENTRE, {0, 40}, {860, 760}, {110, 620, 860, 760}},
      {"left edge, halfway up", ui::LEFT, {92, 0}, {56, 56}, {64, 932, 56, 56}},
  };
  for (const Case& c : cases) {
    KitFixture f;
    SceneObject* o = ui::Node(f.canvas, "Box", c.anchor, c.pos, c.size);
    ExpectRect(f.CanvasRect(*o), c.want, c.scenario);
  }

  // A child is placed in its parent's rectangle, not the canvas's.
  KitFixture f;
  // Centre (540, 360) less half the size puts the panel's bottom left at (30, 36), the origin the
  // two child checks below build on.
  SceneObject* panel = ui::Node(f.canvas, "Panel", ui::BOTTOM, {0, 360}, {1020, 648});
  SceneObject* corner = ui::Node(panel, "Corner", ui::TOP_RIGHT, {-70, -70}, {96, 96});
  // The panel's top right corner is (1050, 684); 70 in on both axes gives the centre (980, 614),
  // and half of 96 less gives (932, 566).
  ExpectRect(f.CanvasRect(*corner), {30 + 1020 - 70 - 48, 36 + 648 - 70 - 48, 96, 96}, "a child at its parent's corner");
  ExpectRect(f.CanvasRect(*ui::Stretch(panel, "Fill")), {30, 36, 1020, 648}, "a stretched child");
}

TEST(UiKit, ShadowedLabelPutsAPlainDarkCopyUnderTheText) {
  KitFixture f;
  ui::TextStyle style{36, ui::GOLD, TextAlignment::MiddleLeft, "sans", true};
  // With a shadow, "Name" becomes a holder with the children Shadow and Text, and the returned
  // label is the Text child. Without one, as in the plain label at the end, the text sits on the
  // named object itself.
  Text* label = ui::MakeLabel(f.canvas, "Name", ui::CENTRE, {0, 0}, {400, 50}, "<color=#FF9630>Gil</color>ded", style,
                              true);
  SceneObject* holder = f.canvas->Find("Name");
  ASSERT_NE(holder, nullptr);
  ASSERT_EQ(holder->ChildCount(), 2u);
  EXPECT_EQ(&label->Object(), holder->Find("Text"));
  SceneObject& shadowObj = *holder->Children()[0];
  ASSERT_EQ(shadowObj.name, "Shadow") << "the shadow comes first, so it draws beneath";
  Text* shadow = shadowObj.GetComponent<Text>();
  ASSERT_NE(shadow, nullptr);
  EXPECT_EQ(shadow->text, "Gilded") << "the colour tags would show through the shadow's colour";
  EXPECT_FALSE(shadow->richText);
  EXPECT_EQ(shadow->color, ui::TEXT_SHADOW);
  EXPECT_EQ(label->color, ui::GOLD);
  for (Text* t : {shadow, label}) {
    EXPECT_EQ(t->font, "sans");
    EXPECT_FLOAT_EQ(t->fontSize, 36);
    EXPECT_EQ(t->alignment, TextAlignment::MiddleLeft);
    EXPECT_TRUE(t->wrap);
  }
  // Both centres are in canvas space, so their difference is the shadow's offset whatever the
  // holder's position.
  Vec2 below = f.Centre(shadowObj) - f.Centre(label->Object());
  EXPECT_FLOAT_EQ(below.x, ui::TEXT_SHADOW_OFFSET.x);
  EXPECT_FLOAT_EQ(below.y, ui::TEXT_SHADOW_OFFSET.y);
  EXPECT_LT(below.y, 0) << "the shadow falls below the text";

  Text* plain = ui::MakeLabel(f.canvas, "Plain", ui::CENTRE, {0, 0}, {400, 50}, "x", style);
  EXPECT_EQ(&plain->Object(), f.canvas->Find("Plain"));
  EXPECT_EQ(plain->Object().ChildCount(), 0u);
}

TEST(UiKit, ButtonCaptionsSitWhereTheLookSays) {
  struct Case {
    const char* scenario;
    ui::Caption caption;
    // A shadowed caption lies one level deeper, because its label is a holder with the text
    // inside.
    const char* textPath;  // below the button
    // Both follow from the button's height of 150: the default font size is 0.42 * 150 = 63, and a
    // lift of 0.05 raises the centre by 7.5.
    float size, rise;      // the caption's font size and how far its centre sits above the button's
  };
  const Case cases[] = {
      {"default: 0.42 of the height, centred", {}, "Label", 0.42f * 150, 0},
      {"lifted over a lower lip, shadowed", {{54, ui::TEXT}, 0.05f, true}, "Label/Text", 54, 0.05f * 150},
  };
  for (const Case& c : cases) {
    KitFixture f;
    ui::ButtonLook look;
    look.caption = c.caption;
    Button* b = ui::MakeButton(f.canvas, "Go", ui::CENTRE, {0, 0}, {560, 150}, GameArt::Get().buttonGreen, "Go", {},
                               look);
    SceneObject* text = b->Object().Find(c.textPath);
    ASSERT_NE(text, nullptr) << c.scenario;
    ASSERT_NE(text->GetComponent<Text>(), nullptr) << c.scenario;
    EXPECT_FLOAT_EQ(text->GetComponent<Text>()->fontSize, c.size) << c.scenario;
    EXPECT_NEAR(f.Centre(*text).y - f.Centre(b->Object()).y, c.rise, 1e-3) << c.scenario;
    EXPECT_EQ(b->Object().GetComponent<Image>()->type, Image::Type::Sliced) << c.scenario;
  }

  KitFixture f;
  // An empty label must create no child at all, not just a blank text.
  Button* icon = ui::MakeButton(f.canvas, "Claim", ui::CENTRE, {0, 0}, {220, 130}, GameArt::Get().buttonOrange, "", {});
  EXPECT_EQ(icon->Object().ChildCount(), 0u) << "no label, no caption";
}

TEST(UiKit, ButtonKeepsItsActionAndPunchesOnlyWhenItsLookSays) {
  for (bool punch : {false, true}) {
    KitFixture f;
    int clicks = 0;
    ui::ButtonLook look;
    look.punch = punch;
    look.pressedColor = Color::RGB8(215, 215, 215);
    Button* b = ui::MakeButton(f.canvas, "Go", ui::CENTRE, {0, 0}, {440, 116}, GameArt::Get().buttonGreen, "GO",
                               [&clicks] { ++clicks; }, look);
    EXPECT_EQ(b->pressedColor, look.pressedColor);
    // The action given to MakeButton has to survive this call, and so does the punch: the click
    // below must still count once and, with punch on, still swell the button.
    b->onClick.RemoveAllListeners();  // what game code does before it adds its own
    f.Click(b->Object());
    EXPECT_EQ(clicks, 1) << "punch " << punch;
    // Keeps the largest scale seen, since the punch is brief and a single sample could miss its
    // peak. Starting at 1 means that only growth is noticed.
    float widest = 1;
    // Ten frames of 1/60 s cover about 0.17 s, so the sampling falls within the punch.
    for (int i = 0; i < 10; ++i) {
      f.Frames(1);
      widest = std::max(widest, b->Object().transform.localScale.x);
    }
    if (punch)
      EXPECT_GT(widest, 1.01f);
    else
      EXPECT_FLOAT_EQ(widest, 1);
    f.Frames(30);  // past the 0.25 s punch
    EXPECT_FLOAT_EQ(b->Object().transform.localScale.x, 1) << "punch " << punch;
  }
}

}  // namespace

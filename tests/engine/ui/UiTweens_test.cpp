/*
 * Runs tweens on UI elements, a sprite and a camera by stepping frames of 1/60 second, and checks
 * values on the way and at the end. TweenedUi adds a TweenManager to the fixture's engine, so
 * advancing frames also advances the tweens.
 */
#include "engine/ui/UiTweens.h"

#include <gtest/gtest.h>

#include <vector>

#include "UiFixture.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTweens.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace {
struct TweenedUi : UiFixture {
  TweenManager tweens;
  // The base constructor has already made the engine by the time the manager is installed in it.
  TweenedUi() { tweens.Install(engine); }
};
}  // namespace

TEST(UiTweens, FadeSliderAndAnchorTweensDriveTheirElements) {
  TweenedUi f;
  Image* img = f.ImageBox("Icon", {100, 100}, {50, 50});
  Text* label = f.Box("Label", {540, 960}, {300, 80})->AddComponent<Text>();
  Slider* slider = f.Box("Bar", {540, 500}, {400, 30})->AddComponent<Slider>();
  slider->SetMaxValue(100);
  std::vector<float> seen;
  slider->onValueChanged.AddListener([&](float v) { seen.push_back(v); });
  Tweens::Fade(*img, 0, 0.5f).SetEase(Ease::Linear);
  Tweens::ColorTo(*label, Color::RGB8(255, 0, 0), 0.5f);
  Tweens::SliderValue(*slider, 80, 0.5f);
  Tweens::AnchorPos(*img->rectTransform(), {900, 1700}, 0.5f);
  // 15 frames are 0.25 s, half of the fade, so linear easing takes alpha from 1 to about 0.5. One
  // frame changes it by about 0.033, which the tolerance covers.
  f.Frames(15);
  EXPECT_NEAR(img->color.a, 0.5f, 0.05f);
  f.Frames(20);
  EXPECT_FLOAT_EQ(img->color.a, 0);
  EXPECT_EQ(label->color, Color::RGB8(255, 0, 0));
  EXPECT_FLOAT_EQ(slider->value(), 80);
  EXPECT_GT(seen.size(), 5u);  // the bar moved through intermediate values
  // The tween writes the anchored position; the layout pass then places the rectangle from it.
  f.Layout();
  EXPECT_NEAR(img->rectTransform()->CanvasCenter().x, 900, 1e-3);
  EXPECT_NEAR(img->rectTransform()->CanvasCenter().y, 1700, 1e-3);
  // A destroyed element takes its tweens with it, silently.
  Tweens::Fade(*label, 0, 1);
  Destroy(&label->Object());
  f.Frames(70);
  EXPECT_EQ(f.tweens.ActiveCount(), 0u);
}

TEST(RenderTweens, SpriteFadeAndCameraShakeComeToRest) {
  TweenedUi f;
  auto* sprite = f.scene.CreateObject("Knife")->AddComponent<SpriteRenderer>();
  auto* cam = f.scene.CreateObject("Camera")->AddComponent<Camera>();
  Tweens::Fade(*sprite, 0.25f, 0.3f);
  Tweens::Shake(*cam, 0.4f, 0.5f, 12);
  f.Frames(10);
  EXPECT_GT(cam->shakeOffset.Length(), 0.f);
  EXPECT_LE(cam->shakeOffset.Length(), 0.4f * 1.23f);
  // 40 frames in all are about 0.67 s, past both the 0.3 s fade and the 0.5 s shake.
  f.Frames(30);
  EXPECT_FLOAT_EQ(sprite->color.a, 0.25f);
  EXPECT_EQ(cam->shakeOffset, (Vec2{0, 0}));
}

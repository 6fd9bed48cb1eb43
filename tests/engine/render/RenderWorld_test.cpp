/*
 * Checks what a frame draws for world sprites, particles and UI, and how the camera maps world
 * points to the canvas. Each test builds its own engine, scene and camera around a recording
 * renderer, changes components, runs frames, then reads the recorded calls. Frames advance by a
 * sixtieth of a second on a manual clock, so particle timings can be counted in frames. Positions
 * are in canvas units, 1080 x 1920 with y down, while the world has y up.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RecordingRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiCanvas.h"

namespace {

struct World {
  ManualClock clock;
  Engine engine{clock, 1.f / 60.f};
  Scene& scene = engine.scene();
  RecordingRenderer rec;
  RenderSystem system{rec, scene};
  // The initialiser already uses the scene, so this must stay below it; the camera then exists
  // before the constructor body installs the render system.
  Camera* camera = scene.CreateObject("Main Camera")->AddComponent<Camera>();
  World() { system.Install(engine); }

  // Four pixels at 4 pixels per unit make a sprite one world unit square. The name travels with
  // the sprite data, which is how Drawn can tell the draws apart.
  Sprite Pixel(const std::string& name) { return MakeSprite(name, std::make_shared<PixelImage>(4, 4, 0xffffffff), 4); }
  SpriteRenderer* Add(const std::string& name, int order, SceneObject* parent = nullptr) {
    auto* r = scene.CreateObject(name, parent)->AddComponent<SpriteRenderer>();
    r->sprite = Pixel(name);
    r->sortingOrder = order;
    return r;
  }
  std::vector<std::string> Drawn() const {
    std::vector<std::string> out;
    // A sprite draw without sprite data is listed as "plain", so it still takes its place in the
    // order.
    for (auto& c : rec.calls)
      if (c.kind == "sprite") out.push_back(c.sprite ? c.sprite->name : "plain");
    return out;
  }
};

}  // namespace

// The canvas is created before the world sprites, and "front" before "back-parent", so creation
// order alone would give a different list. The inactive object and the disabled renderer must both
// be missing from it.
TEST(RenderSystem, WorldBySortingOrderThenHierarchyThenUiOnTop) {
  World w;
  SceneObject* canvas = w.scene.CreateObject("Canvas");
  RectTransform::Of(*canvas);
  canvas->AddComponent<UiCanvas>();
  SceneObject* panel = w.scene.CreateObject("Panel", canvas);
  RectTransform::Of(*panel);
  panel->AddComponent<Image>()->sprite = w.Pixel("panel");
  SceneObject* sparkle = w.scene.CreateObject("Sparkle", panel);
  RectTransform::Of(*sparkle);
  auto* burst = sparkle->AddComponent<ParticleSystem>();
  burst->bursts.push_back(ParticleBurst{});
  burst->bursts[0].count = 1;
  burst->bursts[0].sprite = w.Pixel("spark");
  w.Add("front", 5);
  SpriteRenderer* parent = w.Add("back-parent", 0);
  w.Add("back-child", 0, &parent->Object());
  w.Add("hidden", 0)->Object().SetActive(false);
  w.Add("off", 0)->SetEnabled(false);
  w.Add("behind", -1);
  w.engine.RunFrame();
  EXPECT_EQ(w.Drawn(), (std::vector<std::string>{"behind", "back-parent", "back-child", "front", "panel", "spark"}));
  // The UI's particle is drawn in canvas units where its object sits on the canvas (the centre).
  EXPECT_NEAR(w.rec.calls.back().m.Apply({0.5f, 0.5f}).x, 540, 1);
}

TEST(RenderCamera, WorldAndScreenPointsRoundTripAndFollowTheShake) {
  World w;
  w.camera->transform().localPosition = {1, 2, -10};
  // orthographicSize 5: 10 world units fill the 1920 units of canvas height.
  Vec2 centre = w.camera->WorldToScreenPoint({1, 2, 0});
  EXPECT_NEAR(centre.x, 540, 1e-3);
  EXPECT_NEAR(centre.y, 960, 1e-3);
  // Five units above the camera is 5 * 192 = 960 canvas units above the centre, so y is 960 - 960
  // = 0.
  Vec2 up = w.camera->WorldToScreenPoint({1, 7, 0});
  EXPECT_NEAR(up.y, 0, 1e-3);  // the top edge, y down on screen
  // With the camera at (1, 2), x is 1 + (100 - 540) / 192 = -1.29 and y is 2 - (1500 - 960) / 192
  // = -0.81.
  Vec3 back = w.camera->ScreenToWorldPoint({100, 1500});
  Vec2 again = w.camera->WorldToScreenPoint(back);
  EXPECT_NEAR(again.x, 100, 1e-3);
  EXPECT_NEAR(again.y, 1500, 1e-3);
  // Shaking the camera to the right moves the picture left by 0.5 * 192 = 96.
  w.camera->shakeOffset = {0.5f, 0};
  EXPECT_NEAR(w.camera->WorldToScreenPoint({1, 2, 0}).x, 540 - 96, 1e-3);
  // The width follows from the canvas shape: 10 * 1080 / 1920 = 5.625.
  EXPECT_NEAR(w.camera->ViewSizeInWorldUnits().x, 5.625f, 1e-4);
}

TEST(RenderSprite, FlipAndPivotPlaceTheSpriteQuad) {
  World w;
  SpriteRenderer* r = w.Add("s", 0);
  // The pivot is changed on a copy of the sprite data, which then replaces the renderer's sprite.
  auto sprite = std::make_shared<SpriteData>(*r->sprite);
  sprite->pivot = {0, 0};  // bottom-left at the object's position
  r->sprite = sprite;
  w.engine.RunFrame();
  auto calls = w.rec.Of("sprite");
  ASSERT_EQ(calls.size(), 1u);
  // 4 px at 4 px per unit = 1 unit = 192 canvas units; its top-left is one unit above the centre.
  EXPECT_NEAR(calls[0].Origin().x, 540, 1e-3);
  EXPECT_NEAR(calls[0].Origin().y, 960 - 192, 1e-3);
  r->flipX = true;
  w.engine.RunFrame();
  calls = w.rec.Of("sprite");
  // Applying the matrix to the full size gives the corner opposite the origin. The pivot is on the
  // sprite's left edge, so flipping swings the quad over to the other side of the object's
  // position, from 540 + 192 to 540 - 192.
  EXPECT_NEAR(calls[0].m.Apply(calls[0].size).x, 540 - 192, 1e-3);  // mirrored to the left
}

TEST(RenderParticles, PlaysByItselfFallsAndDestroysItsObjectWhenDone) {
  World w;
  SceneObject* fx = w.scene.CreateObject("Burst");
  auto* ps = fx->AddComponent<ParticleSystem>();
  ParticleBurst b;
  b.count = 12;
  // With no starting speed, gravity alone moves the particles, so the later change in y can come
  // from nothing else.
  b.speedMin = b.speedMax = 0;
  b.lifetimeMin = b.lifetimeMax = 0.5f;
  b.gravity = 10;
  ps->bursts.push_back(b);
  ParticleBurst late = b;
  late.delay = 0.3f;
  late.count = 3;
  ps->bursts.push_back(late);
  ps->stopAction = ParticleSystem::StopAction::Destroy;
  // The reference compares equal to null once the object is destroyed, so the last check needs no
  // access to fx or ps, which are gone by then.
  Ref<SceneObject> ref(fx);
  w.engine.RunFrame();
  EXPECT_TRUE(ps->isPlaying());
  EXPECT_EQ(ps->ParticleCount(), 12u);
  float y0 = w.rec.Of("sprite").at(0).Origin().y;
  w.engine.RunFrames(15);
  EXPECT_GT(w.rec.Of("sprite").at(0).Origin().y, y0);  // gravity: lower on screen
  // 21 frames are 0.35 s: past the second burst's delay of 0.3 s, but short of the first burst's
  // lifetime of 0.5 s, so 12 + 3 particles are alive.
  w.engine.RunFrames(5);
  EXPECT_EQ(ps->ParticleCount(), 15u);  // the delayed burst joined
  // The late burst ends at 0.3 + 0.5 = 0.8 s, or 48 frames; this brings the total to 51.
  w.engine.RunFrames(30);
  EXPECT_EQ(ref, nullptr);  // both bursts ended: the object went with them
}

TEST(RenderParticles, WithoutStopActionStaysAndCanPlayAgain) {
  World w;
  auto* ps = w.scene.CreateObject("Burst")->AddComponent<ParticleSystem>();
  ps->playOnAwake = false;
  ParticleBurst b;
  b.lifetimeMin = b.lifetimeMax = 0.1f;
  ps->bursts.push_back(b);
  w.engine.RunFrames(3);
  EXPECT_FALSE(ps->isPlaying());
  ps->Play();
  // Play emits at once, before another frame runs. The count was not set above, so 10 is the
  // burst's default.
  EXPECT_EQ(ps->ParticleCount(), 10u);
  // A lifetime of 0.1 s is 6 frames, so 10 are enough for the burst to end.
  w.engine.RunFrames(10);
  EXPECT_FALSE(ps->isPlaying());
  EXPECT_FALSE(ps->Object().IsDestroyed());
}

// The world's draw list is kept between frames; each change below shows in the next frame's order.
TEST(RenderSystem, KeptWorldListFollowsEachChange) {
  World w;
  SpriteRenderer* a = w.Add("a", 0);
  SpriteRenderer* b = w.Add("b", 0);
  SpriteRenderer* c = w.Add("c", 1, &a->Object());
  w.engine.RunFrame();
  ASSERT_EQ(w.Drawn(), (std::vector<std::string>{"a", "b", "c"}));
  struct Step {
    const char* name;
    std::function<void()> change;
    std::vector<std::string> drawn;
  };
  // Each row starts from the state the previous one left. For example, a raised to order 2 passes
  // both b at 0 and c at 1, and it stays last until b is destroyed along with its children.
  const std::vector<Step> steps = {
      {"a sorting order raised", [&] { a->sortingOrder = 2; }, {"b", "c", "a"}},
      {"an object switched off", [&] { b->Object().SetActive(false); }, {"c", "a"}},
      {"switched back on", [&] { b->Object().SetActive(true); }, {"b", "c", "a"}},
      {"a renderer switched off", [&] { c->SetEnabled(false); }, {"b", "a"}},
      {"a sprite added", [&] { w.Add("d", 0); }, {"b", "d", "a"}},
      {"moved ahead of its siblings", [&] { w.scene.Find("d")->SetSiblingIndex(1); }, {"d", "b", "a"}},
      {"a parent moved under another", [&] {
         c->SetEnabled(true);
         a->Object().SetParent(&b->Object());
       }, {"d", "b", "c", "a"}},
      {"destroyed", [&] { ::Destroy(&b->Object()); }, {"d"}},
  };
  for (const Step& s : steps) {
    // The change is made between frames, so the very next frame must already show it.
    s.change();
    w.engine.RunFrame();
    EXPECT_EQ(w.Drawn(), s.drawn) << s.name;
  }
}

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "integration/GameFixture.h"
#include "engine/render/Camera.h"
#include "engine/render/PixelImage.h"
#include "engine/render/Renderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiCanvas.h"
#include "game/core/PrefKeys.h"
#include "game/localisation/Translations.h"

namespace {
using Quad = std::array<Vec2, 4>;  // reference canvas, y up

float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }

// Separating axes of two convex quads: they overlap unless one edge normal parts them.
bool Overlap(const Quad& a, const Quad& b) {
  for (const Quad* q : {&a, &b})
    for (int i = 0; i < 4; ++i) {
      Vec2 e = (*q)[size_t((i + 1) % 4)] - (*q)[size_t(i)];
      Vec2 n{-e.y, e.x};
      float aMin = 1e30f, aMax = -1e30f, bMin = 1e30f, bMax = -1e30f;
      for (Vec2 p : a) aMin = std::min(aMin, Dot(p, n)), aMax = std::max(aMax, Dot(p, n));
      for (Vec2 p : b) bMin = std::min(bMin, Dot(p, n)), bMax = std::max(bMax, Dot(p, n));
      if (aMax < bMin || bMax < aMin) return false;
    }
  return true;
}

// The drawn part of a sprite (its opaque pixels' bounds) in the sprite's local space, world units.
Quad OpaqueBounds(const Sprite& s) {
  const PixelImage& img = *s->image;
  int x0 = int(s->rect.w), y0 = int(s->rect.h), x1 = -1, y1 = -1;
  for (int y = 0; y < int(s->rect.h); ++y)
    for (int x = 0; x < int(s->rect.w); ++x)
      if ((img.At(int(s->rect.x) + x, int(s->rect.y) + y) >> 24) > 8) {
        x0 = std::min(x0, x), x1 = std::max(x1, x + 1), y0 = std::min(y0, y), y1 = std::max(y1, y + 1);
      }
  // Pixels are counted from the picture's top left, y down; local space is y up about the pivot.
  auto local = [&](float u, float v) {
    return Vec2{(u - s->pivot.x * s->rect.w) / s->pixelsPerUnit, ((1 - s->pivot.y) * s->rect.h - v) / s->pixelsPerUnit};
  };
  return {local(float(x0), float(y1)), local(float(x0), float(y0)), local(float(x1), float(y0)),
          local(float(x1), float(y1))};
}

float OpaqueRadius(const Sprite& s) {
  float r = 0;
  const PixelImage& img = *s->image;
  for (int y = 0; y < int(s->rect.h); ++y)
    for (int x = 0; x < int(s->rect.w); ++x)
      if ((img.At(int(s->rect.x) + x, int(s->rect.y) + y) >> 24) > 8) {
        float dx = (x + 0.5f - s->pivot.x * s->rect.w), dy = ((1 - s->pivot.y) * s->rect.h - y - 0.5f);
        r = std::max(r, std::sqrt(dx * dx + dy * dy) / s->pixelsPerUnit);
      }
  return r;
}

Vec2 WorldToCanvas(const Camera& cam, Vec2 world) {
  Vec2 down = cam.WorldToScreenPoint({world.x, world.y, 0});
  return {down.x, REFERENCE_HEIGHT - down.y};
}

struct HudRect {
  std::string path;
  Quad quad;
};
}  // namespace

// The fifth stage: the boss target with its four obstacle knives and one thrown knife, stuck where
// the real physics puts them. Every one of the 40 skins, in every one of those poses turned to any
// angle around the target, every target picture and the knife in hand stay clear of what the HUD
// shows during play.
TEST(HudLayout, KnivesStuckAnywhereOnTheTargetTheTargetAndTheKnifeInHandStayClearOfTheHud) {
  GameFixture f(GameFixture::Sheet(3));
  f.ShowCashFeatures();  // the balances show
  PrefKeys::CurrentStage.Set(5);
  f.gh().SetPreset();
  f.Frames(1);
  f.HoldTarget();
  f.ClearPath();
  f.Throw();
  ASSERT_EQ(f.gh().stuckKnives.size(), 1u) << "the thrown knife stuck";

  Camera* cam = Camera::Main();
  ASSERT_TRUE(cam);
  Vec2 centre = f.Target()->transform.Position().XY();
  std::vector<Affine2> poses;
  for (auto* rb : f.Target()->GetComponentsInChildren<Rigidbody2D>())
    if (rb->Object().tag == "Knife" && rb->Object().ActiveInHierarchy()) poses.push_back(rb->transform().WorldMatrix());
  ASSERT_EQ(poses.size(), 5u) << "four obstacle knives and the thrown one";

  // The claim buttons show during play once a note is hit.
  for (const char* b : {"GameRoot/HUD/CashPrizeButton", "GameRoot/HUD/PaypalPrizeButton"}) f.Find(b)->SetActive(true);
  UiCanvas::UpdateAllLayouts(f.engine->scene());
  constexpr float MARGIN = 12;  // canvas units of air around every HUD element
  std::vector<HudRect> hud;
  for (const char* path : {"PayPal", "Cash", "Level", "StageMarks", "Stage", "KnifeCounter", "Chances",
                           "CashPrizeButton", "PaypalPrizeButton", "SettingsButton", "PhonePrizeButton"}) {
    SceneObject* o = f.Find(std::string("GameRoot/HUD/") + path);
    ASSERT_TRUE(o) << path;
    Vec2 c[4];
    RectTransform::Of(*o)->GetWorldCorners(c);
    float x0 = std::min({c[0].x, c[1].x, c[2].x, c[3].x}) - MARGIN, x1 = std::max({c[0].x, c[1].x, c[2].x, c[3].x}) + MARGIN;
    float y0 = std::min({c[0].y, c[1].y, c[2].y, c[3].y}) - MARGIN, y1 = std::max({c[0].y, c[1].y, c[2].y, c[3].y}) + MARGIN;
    hud.push_back({path, Quad{Vec2{x0, y0}, Vec2{x0, y1}, Vec2{x1, y1}, Vec2{x1, y0}}});
  }

  int overlaps = 0;
  const auto& skins = f.gh().knifeSprites;
  ASSERT_EQ(skins.size(), 40u);
  for (size_t skin = 0; skin < skins.size(); ++skin) {
    Quad local = OpaqueBounds(skins[skin]);
    for (size_t pose = 0; pose < poses.size(); ++pose)
      for (int angle = 0; angle < 360; ++angle) {
        Affine2 turn = Affine2::TRS(centre, float(angle), {1, 1}) * Affine2::TRS(-centre, 0, {1, 1});
        Quad q;
        for (size_t i = 0; i < 4; ++i) q[i] = WorldToCanvas(*cam, (turn * poses[pose]).Apply(local[i]));
        for (const HudRect& r : hud)
          if (Overlap(q, r.quad) && ++overlaps <= 5)
            ADD_FAILURE() << "skin " << skin << ", knife " << pose << " turned " << angle << " degrees covers "
                          << r.path;
      }
  }
  EXPECT_EQ(overlaps, 0);

  // The knife in hand, in every skin, sits clear of the HUD too.
  ASSERT_TRUE(f.gh().currentKnife);
  Affine2 inHand = f.gh().currentKnife->transform.WorldMatrix();
  for (size_t skin = 0; skin < skins.size(); ++skin) {
    Quad local = OpaqueBounds(skins[skin]);
    Quad q;
    for (size_t i = 0; i < 4; ++i) q[i] = WorldToCanvas(*cam, inHand.Apply(local[i]));
    for (const HudRect& r : hud) EXPECT_FALSE(Overlap(q, r.quad)) << "skin " << skin << " in hand covers " << r.path;
  }

  std::vector<Sprite> targets{f.gh().woodSprites.mainSprite};
  for (auto& b : f.gh().bossSprites) targets.push_back(b.mainSprite);
  float ppu = cam->UnitsToCanvas();
  Vec2 c = WorldToCanvas(*cam, centre);
  for (const Sprite& t : targets) {
    float radius = OpaqueRadius(t) * ppu;
    for (const HudRect& r : hud) {
      Vec2 nearest{std::clamp(c.x, r.quad[0].x, r.quad[2].x), std::clamp(c.y, r.quad[0].y, r.quad[2].y)};
      Vec2 d = nearest - c;
      EXPECT_GT(std::sqrt(Dot(d, d)), radius) << t->name << " covers " << r.path;
    }
  }
}

// The balances' texts stay inside their pills, however many digits they grow to; a short balance keeps
// its full size.
TEST(HudLayout, BalancesOfAnyLengthStayInsideTheirPills) {
  GameFixture f;
  f.ShowCashFeatures();
  struct Case {
    int multiplier, payPal, cash;
    bool shrinks;
  };
  const Case cases[] = {
      {1, 90, 7, false},
      {1, 2'147'483'647, 2'147'483'647, true},
      {25'000, 2'000'000'000, 2'147'483'647, true},  // "$50000000000000"
  };
  for (const Case& c : cases) {
    Translations::Instance->currentMultiplier = c.multiplier;
    PrefKeys::PayPalScore.Set(c.payPal);
    PrefKeys::Cash.Set(c.cash);
    f.gh().ConsumePayPal(0);
    f.gh().ConsumeCash(0);
    f.Frames(1);
    for (Text* t : {f.gh().scoreTxt.Get(), f.gh().cashTxt.Get()}) {
      ASSERT_TRUE(t);
      const float box = t->rectTransform()->Size().x;
      const TextLayout& l = t->Layout();
      ASSERT_EQ(l.lines.size(), 1u) << t->text;
      EXPECT_LE(l.width, box) << t->text << " runs out of its pill";
      if (c.shrinks)
        EXPECT_LT(l.fontSize, 56) << t->text;
      else
        EXPECT_EQ(l.fontSize, 56) << t->text;
    }
  }
}

#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/UiCanvas.h"
#include "game/ui/Navigation.h"
#include "integration/GameFixture.h"

namespace {
// Where a graphic stands in the HUD's draw order (later is on top), or -1 when it is not drawn.
int DrawPosition(GameFixture& f, const UiGraphic* g) {
  UiCanvas::UpdateAllLayouts(f.engine->scene());
  const auto& entries = f.Find("GameRoot/HUD")->GetComponent<UiCanvas>()->Entries();
  for (size_t i = 0; i < entries.size(); ++i)
    if (entries[i].graphic == g) return int(i);
  return -1;
}

// Canvas rectangle of the first drawn entry of g.
Rect Drawn(GameFixture& f, const UiGraphic* g) {
  for (const UiDrawEntry& e : f.Find("GameRoot/HUD")->GetComponent<UiCanvas>()->Entries())
    if (e.graphic == g) {
      Vec2 a = e.canvasMatrix.Apply({e.rect.x, e.rect.y}), b = e.canvasMatrix.Apply({e.rect.x + e.rect.w, e.rect.y + e.rect.h});
      return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
    }
  return {};
}

bool Covers(const Rect& outer, const Rect& inner) {
  return outer.x <= inner.x && outer.y <= inner.y && outer.x + outer.w >= inner.x + inner.w &&
         outer.y + outer.h >= inner.y + inner.h;
}
}  // namespace

// Through every frame of an open and a close, the dim covers the whole canvas and the boss banner that
// sweeps in under a closing prize popup; it goes when the popup does.
TEST(PopupBackdrop, EveryFrameOfTheAnimationIsDimmedOverTheWholeScreenAndTheBanner) {
  GameFixture f;
  Navigation& nav = *Navigation::Instance;
  SceneObject* popup = f.Find("GameRoot/HUD/PaypalPrizePopup");
  const UiGraphic* dim = f.Find("GameRoot/HUD/PaypalPrizePopupBackdrop")->GetComponent<Image>();
  SceneObject* banner = f.Find("GameRoot/HUD/BossBanner");
  ASSERT_TRUE(popup && dim && banner);
  const Rect canvas{0, 0, 1080, 1920};
  nav.OpenPayalPrizePopup();
  for (int frame = 0; frame < 20; ++frame) {
    SCOPED_TRACE(frame);
    EXPECT_GE(DrawPosition(f, dim), 0) << "dimmed from the first frame";
    EXPECT_TRUE(Covers(Drawn(f, dim), canvas));
    f.Frames(1);
  }
  nav.ClosePaypalPopup(true);  // the next stage starts at once; a boss's banner sweeps in
  banner->SetActive(true);
  const UiGraphic* strip = banner->GetComponent<Image>();
  int frames = 0;
  for (; popup->activeSelf() && frames < 60; ++frames) {
    SCOPED_TRACE(frames);
    ASSERT_GE(DrawPosition(f, dim), 0);
    EXPECT_TRUE(Covers(Drawn(f, dim), canvas));
    EXPECT_TRUE(Covers(Drawn(f, dim), Drawn(f, strip)));
    EXPECT_GT(DrawPosition(f, dim), DrawPosition(f, strip)) << "the banner stays under the closing popup's dim";
    f.Frames(1);
  }
  EXPECT_GT(frames, 10) << "the close took its quarter second";
  EXPECT_FALSE(popup->activeSelf());
  EXPECT_EQ(DrawPosition(f, dim), -1) << "the dim goes with the popup";
}

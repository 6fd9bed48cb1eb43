/*
 * Plays the game headlessly, frame by frame, and checks where a press goes and what a thrown knife
 * does when it meets a note, the wood or another knife. Each test builds its own GameFixture, acts
 * through taps, throws and clicks, then reads the outcome from the game handler, the scene objects
 * and the stored preferences. Tests that depend on where a knife lands hold the target first,
 * since a turning one would move the point of impact. The last test checks the locator that
 * QuickClick relies on for its press position.
 */
#include <gtest/gtest.h>

#include <optional>

#include "integration/GameFixture.h"
#include "app/ObjectLocator.h"
#include "engine/ui/UiCanvas.h"
#include "game/ui/Navigation.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/PrefKeys.h"

namespace {
// Looks the knife up afresh on each call, because the current knife changes after a throw. A
// pointer taken before a tap therefore still refers to the thrown knife, while a new call gives
// the next one, or null when no knife is in hand.
Dagger* KnifeInHand(GameFixture& f) {
  return f.gh().currentKnife ? f.gh().currentKnife->GetComponent<Dagger>() : nullptr;
}
// Press and release in one frame, as a touchpad or a phone tap gives, fed where the window's events go.
void QuickClick(GameFixture& f, const std::string& path) {
  // The layout pass comes first so that the centre is read from up-to-date rectangles.
  UiCanvas::UpdateAllLayouts(f.engine->scene());
  std::optional<Vec2> at = ObjectLocator::ScreenCentre(f.engine->scene(), path);
  // A failed ASSERT returns from this helper only; the calling test carries on to its own checks.
  ASSERT_TRUE(at) << path << " is not on the screen";
  Vec2 p = *at;
  // Down and up are both queued before the events are processed, so the interface and the knife
  // see the whole click within one frame. The point is captured by value.
  int hook = f.engine->AddHook(Engine::Phase::Input, [&f, p](float) {
    Input::FeedPointerDown(p);
    Input::FeedPointerUp(p);
    f.game->services().events->Process();
  });
  f.Frames(1);
  // Without this the hook would click again in every later frame.
  f.engine->RemoveHook(hook);
}
}  // namespace

TEST(Throw, AQuickClickThatClosesAPageDoesNotThrowThroughIt) {
  GameFixture f;
  f.ShowCashFeatures();
  Navigation& nav = *Navigation::Instance;
  struct Case {
    const char* page;
    void (Navigation::*open)();
  } cases[] = {{"CrazyCashPopup", &Navigation::OpenCrazy},
               {"WithdrawPopup", &Navigation::OpenWithDraw},
               {"BindPopup", &Navigation::OpenBind}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.page);
    (nav.*c.open)();
    f.Frames(1);
    const std::string page = std::string("GameRoot/HUD/") + c.page;
    QuickClick(f, page + "/Panel/CloseButton");
    EXPECT_FALSE(f.Find(page)->activeSelf()) << "the click closed the page";
    Dagger* d = KnifeInHand(f);
    ASSERT_TRUE(d);
    EXPECT_FALSE(d->shooted) << "the press was the page's, not the knife's";
    f.Frames(2);
  }
}

TEST(Throw, ATapOnTheInterfaceDoesNotThrow) {
  GameFixture f;
  f.ShowCashFeatures();  // the balance is there to be tapped
  Dagger* d = KnifeInHand(f);
  ASSERT_TRUE(d);
  f.Tap({240, 100});  // on the PayPal balance
  EXPECT_FALSE(d->shooted);
  // The same knife answers a tap elsewhere, which shows that the first tap was held back by the
  // interface and not by a knife unable to fly.
  f.Tap();
  EXPECT_TRUE(d->shooted);
}

TEST(Throw, ASecondTapInFlightDoesNothingAndTheKnifeSticks) {
  GameFixture f(GameFixture::Sheet(3));
  f.HoldTarget();
  Dagger* first = KnifeInHand(f);
  f.Tap();
  ASSERT_TRUE(first->shooted);
  Ref<SceneObject> firstObj(&first->Object());
  f.Tap();
  f.Frames(30);
  ASSERT_EQ(f.gh().stuckKnives.size(), 1u);
  EXPECT_EQ(f.gh().stuckKnives[0].Get(), firstObj.Get());
  EXPECT_EQ(firstObj->Parent(), f.Target()) << "a stuck knife turns with the target";
  EXPECT_TRUE(firstObj->GetComponent<Rigidbody2D>()->isKinematic());
  EXPECT_FALSE(KnifeInHand(f)->shooted) << "the next knife waits in hand";
}

TEST(Throw, AKnifeThroughANoteCollectsItAndStillSticks) {
  GameFixture f;
  f.HoldTarget();
  SceneObject* note = nullptr;
  // There is no break, so with several active notes the last one is used.
  for (auto& c : f.gh().cashChips)
    if (c->activeSelf()) note = c.Get();
  ASSERT_TRUE(note);
  // Turn the target so the active note sits at the point of impact, straight below the centre.
  Vec2 d = note->transform.Position().XY() - f.Target()->transform.Position().XY();
  // The note's angle from the centre is taken away from -90 degrees, which is straight down. A
  // note at 0 degrees, to the right, needs a turn of -90; one at 90, on top, needs -180.
  f.TurnTarget(-90.f - std::atan2(d.y, d.x) * math::RAD2DEG);
  f.Frames(1);
  int rewardBefore = f.gh().currentCashReward;
  int cashBefore = Prefs::GetInt("Cash", 0);
  f.Throw();
  EXPECT_FALSE(note->activeSelf());
  EXPECT_GT(f.gh().currentCashReward, rewardBefore);
  EXPECT_EQ(Prefs::GetInt("Cash", 0), cashBefore) << "a note hit stores nothing";
  EXPECT_TRUE(f.gh().cashPrizeBtn->activeSelf());
  EXPECT_EQ(f.gh().stuckKnives.size(), 1u);
}

TEST(Throw, StrikingAStuckKnifeFailsAndOnlyTheThrownKnifeReacts) {
  GameFixture f(GameFixture::Sheet(4));
  // Held still, the target offers the second knife the very spot where the first one stuck, so the
  // two must meet.
  f.HoldTarget();
  f.Throw();
  ASSERT_EQ(f.gh().stuckKnives.size(), 1u);
  SceneObject* stuck = f.gh().stuckKnives[0].Get();
  Vec3 stuckPos = stuck->transform.Position();
  Dagger* second = KnifeInHand(f);
  // The Ref can be tested after the object is destroyed, as the last check does; the plain pointer
  // could not.
  Ref<SceneObject> secondObj(&second->Object());
  f.Tap();
  f.Frames(12);
  EXPECT_TRUE(f.gh().isGameOver);
  EXPECT_EQ(stuck->Parent(), f.Target());
  EXPECT_NEAR(stuck->transform.Position().x, stuckPos.x, 1e-3);
  EXPECT_NEAR(stuck->transform.Position().y, stuckPos.y, 1e-3);
  EXPECT_EQ(f.gh().stuckKnives.size(), 1u);
  // Further contacts with the target are ignored: no knife is stuck while failed.
  f.Seconds(1.2f);
  EXPECT_TRUE(f.Find("GameRoot/HUD/ContinuePopup")->activeSelf()) << "after the flash, the continue popup";
  EXPECT_EQ(f.gh().stuckKnives.size(), 1u);
  f.Seconds(2);
  EXPECT_FALSE(secondObj) << "the failed knife is destroyed when its flight ends";
}

TEST(Throw, TheLastKnifeBreaksTheTargetAndTheStageEndsTwoSecondsLater) {
  GameFixture f(GameFixture::Sheet(1));
  f.HoldTarget();
  f.Throw(10);
  EXPECT_FALSE(f.gh().target.mainSprite->enabled());
  EXPECT_FALSE(f.gh().target.mainCollider->enabled());
  for (auto& p : f.gh().target.pieces) EXPECT_TRUE(p->Object().activeSelf());
  EXPECT_EQ(Prefs::GetInt("CurrentStage", 1), 1);
  // The two waits bracket the delay: 1.5 s after the throw the stage is still 1, and at 2.1 s it
  // has moved on to 2.
  f.Seconds(1.5f);
  EXPECT_EQ(Prefs::GetInt("CurrentStage", 1), 1);
  f.Seconds(0.6f);
  EXPECT_EQ(Prefs::GetInt("CurrentStage", 1), 2);
  EXPECT_TRUE(f.gh().target.mainSprite->enabled()) << "the next stage brings the target back whole";
  for (auto& p : f.gh().target.pieces) EXPECT_FALSE(p->Object().activeSelf());
  int obstacles = 0;
  for (auto& k : f.gh().target.knives) obstacles += k->Object().activeSelf() ? 1 : 0;
  EXPECT_EQ(obstacles, 1) << "stage 2 has one obstacle knife";
}

TEST(Throw, TheHintShowsUntilTheFirstThrowOfAnInstall) {
  {
    GameFixture f;
    SceneObject* hint = f.Find("GameRoot/HUD/ThrowHint");
    ASSERT_TRUE(hint);
    EXPECT_TRUE(hint->activeSelf()) << "a fresh install is told how to throw";
    EXPECT_EQ(hint->GetComponent<Text>()->text, "Tap to throw");
    Dagger* d = KnifeInHand(f);
    Vec2 onHint = RectTransform::Of(*hint)->CanvasCenter();
    // The canvas measures y upwards and a tap measures it downwards, so y is flipped over the 1920
    // height: a canvas y of 500 is tapped at 1420.
    f.Tap({onHint.x, 1920 - onHint.y});  // the hint lets the press through
    EXPECT_TRUE(d->shooted);
    EXPECT_FALSE(hint->activeSelf());
    EXPECT_EQ(PrefKeys::FirstThrowDone.Get(), 1);
    f.Frames(30);
    f.gh().ResetStages();
    f.Frames(1);
    EXPECT_FALSE(hint->activeSelf()) << "a full reset does not bring it back";
  }
  // The callback stores the flag in time for the game's start, so the hint is already hidden
  // before any frame is run here.
  GameFixture returning(GameFixture::DefaultSheet(), 7, [] { PrefKeys::FirstThrowDone.Set(1); });
  EXPECT_FALSE(returning.Find("GameRoot/HUD/ThrowHint")->activeSelf()) << "an install that has thrown";
}

// The page's tests tap what the locator's rectangle says: it is the laid-out button, around its centre.
TEST(Throw, TheLocatorsRectangleIsTheButtonsAroundItsCentre) {
  GameFixture f;
  Scene& scene = f.engine->scene();
  const std::string shop = "GameRoot/HUD/ShopButton";
  std::optional<Rect> r = ObjectLocator::ScreenRect(scene, shop);
  std::optional<Vec2> centre = ObjectLocator::ScreenCentre(scene, shop);
  ASSERT_TRUE(r && centre);
  EXPECT_NEAR(r->x + r->w / 2, centre->x, 0.5f);
  EXPECT_NEAR(r->y + r->h / 2, centre->y, 0.5f);
  Vec2 size = RectTransform::Of(*f.Find(shop))->Size();
  EXPECT_NEAR(r->w, size.x, 0.5f);
  EXPECT_NEAR(r->h, size.y, 0.5f);
  EXPECT_LT(r->y, REFERENCE_HEIGHT / 2) << "the HUD's buttons are in the upper half, y down";
  EXPECT_FALSE(ObjectLocator::ScreenRect(scene, "GameRoot/HUD/NoSuchButton"));
  f.Find(shop)->SetActive(false);
  EXPECT_FALSE(ObjectLocator::ScreenRect(scene, shop)) << "an inactive button is not on the screen";
}

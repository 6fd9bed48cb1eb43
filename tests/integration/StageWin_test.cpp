#include <gtest/gtest.h>

#include "integration/GameFixture.h"
#include "engine/physics/Collision2D.h"
#include "engine/ui/Image.h"
#include "game/core/PrefKeys.h"

namespace {
// Counts the contacts of one knife with other knives.
class KnifeContacts : public Component {
 public:
  int* count = nullptr;
  void OnCollisionEnter2D(const Collision2D& other) override {
    if (other.tag == "Knife" && count) ++*count;
  }
};
}  // namespace

// Knives stuck side by side, a step apart that is just wide enough for a knife to stick beside the
// last: the stage's last knife meets its neighbour in the same physics step as the target, and the
// knives start falling while that contact is still being reported. The steps run from too close
// (a knife strikes its neighbour before the wood: a plain failure, skipped) to clear of each other.
TEST(StageWin, ALastKnifeStuckCloseToOthersWinsTheStageOverManySeeds) {
  int cases = 0, lastKnifeTouchedOne = 0;
  for (int hundredths = 790; hundredths <= 870; hundredths += 2) {
    const float step = float(hundredths) / 100.f;
    const uint64_t seed = uint64_t(hundredths / 2 % 7 + 1);
    SCOPED_TRACE("step " + std::to_string(step) + " seed " + std::to_string(seed));
    GameFixture f(GameFixture::Sheet(5), seed);
    f.HoldTarget();
    for (int guard = 0; guard < 20 && !f.gh().lastKnife && !f.gh().isGameOver; ++guard) {
      f.Throw();
      f.TurnTarget(step);
    }
    if (f.gh().isGameOver) continue;  // too close for the knives before the last
    ASSERT_TRUE(f.gh().lastKnife);
    int touches = 0;
    for (auto& k : f.gh().stuckKnives) k->AddComponent<KnifeContacts>()->count = &touches;

    SceneObject* popup = f.Find("GameRoot/HUD/ContinuePopup");
    ASSERT_TRUE(popup);
    f.Tap();
    // Every frame from the break to the next stage: no failure, flash or popup.
    bool broke = false, struckFirst = false;
    for (int frame = 0; frame < 140 && !struckFirst; ++frame) {
      f.Frames(1);
      broke |= !f.gh().target.mainCollider->enabled();
      struckFirst = !broke && f.gh().isGameOver;
      if (!broke) continue;
      ASSERT_FALSE(f.gh().isGameOver) << "frame " << frame;
      ASSERT_FALSE(popup->activeSelf()) << "frame " << frame;
      ASSERT_FALSE(f.gh().damageImage->Object().activeSelf()) << "frame " << frame;
    }
    if (struckFirst) continue;  // the last knife met a stuck one before the wood: a plain failure
    EXPECT_TRUE(broke) << "the last knife broke the target";
    EXPECT_EQ(PrefKeys::CurrentStage.Get(), 2) << "the stage counted as won";
    EXPECT_EQ(PrefKeys::Chances.Get(), 3);
    ++cases;
    lastKnifeTouchedOne += touches > 0 ? 1 : 0;
  }
  // Most steps let the knives stick; the case only shows when the last one meets a stuck one.
  EXPECT_GE(cases, 20);
  EXPECT_GE(lastKnifeTouchedOne, 8);
}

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
// knives start falling while that contact is still being reported.
TEST(StageWin, ALastKnifeStuckCloseToOthersWinsTheStageOverManySeeds) {
  int lastKnifeTouchedOne = 0, cases = 0;
  for (float step : {8.0f, 8.1f, 8.2f, 8.3f, 8.6f})
    for (uint64_t seed = 1; seed <= 6; ++seed) {
      SCOPED_TRACE("step " + std::to_string(step) + " seed " + std::to_string(seed));
      GameFixture f(GameFixture::Sheet(5), seed);
      f.HoldTarget();
      for (int guard = 0; guard < 20 && !f.gh().lastKnife; ++guard) {
        f.Throw();
        ASSERT_FALSE(f.gh().isGameOver) << "a knife a step apart sticks";
        f.TurnTarget(step);
      }
      ASSERT_TRUE(f.gh().lastKnife);
      int touches = 0;
      for (auto& k : f.gh().stuckKnives) k->AddComponent<KnifeContacts>()->count = &touches;

      SceneObject* popup = f.Find("GameRoot/HUD/ContinuePopup");
      ASSERT_TRUE(popup);
      f.Tap();
      // Every frame from the throw through the break to the next stage: no failure, flash or popup.
      bool broke = false;
      for (int frame = 0; frame < 140; ++frame) {
        f.Frames(1);
        broke |= !f.gh().target.mainCollider->enabled();
        ASSERT_FALSE(f.gh().isGameOver) << "frame " << frame;
        ASSERT_FALSE(popup->activeSelf()) << "frame " << frame;
        ASSERT_FALSE(f.gh().damageImage->Object().activeSelf()) << "frame " << frame;
      }
      EXPECT_TRUE(broke) << "the last knife broke the target";
      EXPECT_EQ(PrefKeys::CurrentStage.Get(), 2) << "the stage counted as won";
      EXPECT_EQ(PrefKeys::Chances.Get(), 3);
      ++cases;
      lastKnifeTouchedOne += touches > 0 ? 1 : 0;
    }
  // The case only shows when the last knife meets a stuck one; most of the steps above make it.
  EXPECT_GE(lastKnifeTouchedOne, cases / 2);
}

/*
 * Feeds loop counts to BobCount: halves go to the even neighbour, so 2.5 gives 2, and the result
 * is at least 1.
 */
#include "game/rewards/CollectEffect.h"

#include <gtest/gtest.h>

TEST(CollectEffectTest, BobsAreRoundedHalfToEvenAndNeverEndless) {
  struct Case {
    float loops;
    int bobs;
  } cases[] = {{2, 2}, {2.5f, 2}, {3.5f, 4}, {1.4f, 1}, {1.6f, 2}, {0.5f, 1}, {1.5f, 2}, {4.5f, 4}, {0, 1}, {-3, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.loops);
    EXPECT_EQ(CollectEffect::BobCount(c.loops), c.bobs);
  }
}

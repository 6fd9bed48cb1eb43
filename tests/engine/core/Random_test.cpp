/*
 * Checks which bounds Random::Range can return and that the same seed gives the same sequence.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Random.h"

TEST(Random, IntegerRangesExcludeMaxFloatRangesIncludeBoth) {
  Random::InitState(42);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) seen.insert(Random::Range(3, 6));
  EXPECT_EQ(seen, (std::set<int>{3, 4, 5}));
  // With no value to choose from, because the bounds are equal or reversed, the first argument
  // comes back.
  EXPECT_EQ(Random::Range(4, 4), 4);
  EXPECT_EQ(Random::Range(5, 2), 5);
  for (int i = 0; i < 2000; ++i) {
    float v = Random::Range(1.f, 2.f);
    ASSERT_GE(v, 1.f);
    ASSERT_LE(v, 2.f);
  }
}

TEST(Random, SeedRepeatsTheRun) {
  Random::InitState(7);
  std::vector<int> a;
  for (int i = 0; i < 20; ++i) a.push_back(Random::Range(0, 1000));
  Random::InitState(7);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(Random::Range(0, 1000), a[i]);
}

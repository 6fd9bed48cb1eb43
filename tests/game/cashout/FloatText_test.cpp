#include "game/cashout/FloatText.h"

#include <gtest/gtest.h>

TEST(FloatTextTest, RoundsToCentsHalfToEvenAndWritesTheShortestForm) {
  struct Case {
    float value;
    const char* text;
  } cases[] = {
      {250, "250"},          {12.345f, "12.34"},  // 1234.5 in single precision: to the even 1234
      {0.125f, "0.12"},      {0.375f, "0.38"},    // exact halves, down and up to the even cent
      {2.5f, "2.5"},         {0, "0"},
      {1600, "1600"},        {1000000, "1000000"},
      {-3.75f, "-3.75"},     {-0.001f, "0"},  // rounds to zero without a sign
      {99.999f, "100"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(FloatText::Cents(c.value), c.text);
  }
}

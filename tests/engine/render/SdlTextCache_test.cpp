#include "engine/render/sdl/SdlTextCache.h"

#include <gtest/gtest.h>

// Entries without textures: the cache's bookkeeping is what is under test.
TEST(RenderTextCache, EvictsTheLeastRecentlyUsedRunFirst) {
  SdlTextCache cache(2, size_t(1) << 30);
  cache.Insert("sans", 40, "a", {nullptr, 10, 10});
  cache.Insert("sans", 40, "b", {nullptr, 10, 10});
  ASSERT_NE(cache.Find("sans", 40, "a"), nullptr);  // "a" is now the most recent
  cache.Insert("sans", 40, "c", {nullptr, 10, 10});
  EXPECT_NE(cache.Find("sans", 40, "a"), nullptr);
  EXPECT_EQ(cache.Find("sans", 40, "b"), nullptr);
  EXPECT_NE(cache.Find("sans", 40, "c"), nullptr);
  // Font and size are part of the key.
  EXPECT_EQ(cache.Find("cjk", 40, "a"), nullptr);
  EXPECT_EQ(cache.Find("sans", 41, "a"), nullptr);
}

TEST(RenderTextCache, ByteBudgetEvictsButKeepsTheNewestEvenWhenHuge) {
  SdlTextCache cache(100, 1000);
  cache.Insert("sans", 10, "small", {nullptr, 10, 10});  // 400 bytes
  cache.Insert("sans", 10, "small2", {nullptr, 10, 10});
  EXPECT_EQ(cache.Size(), 2u);
  cache.Insert("sans", 10, "huge", {nullptr, 100, 100});
  EXPECT_EQ(cache.Size(), 1u);
  EXPECT_NE(cache.Find("sans", 10, "huge"), nullptr);
  cache.Clear();
  EXPECT_EQ(cache.Bytes(), 0u);
}

#include "engine/platform/sdl/SdlScaledCache.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {
// Stand-in source textures: the cache only compares them, and its entries here hold none.
SDL_Texture* Source(uintptr_t id) { return reinterpret_cast<SDL_Texture*>(id); }

SdlScaledCache::Key Quad(uintptr_t source, int w, int h) {
  SdlScaledCache::Key k;
  k.source = Source(source);
  k.n = 2;
  k.gx[1] = w;
  k.gy[1] = h;
  k.us[1] = k.vs[1] = 1;
  return k;
}
}  // namespace

TEST(RenderScaledCache, ADrawIsBakedOnlyOnceItsSizeHolds) {
  SdlScaledCache cache;
  EXPECT_FALSE(cache.Steady(Quad(1, 100, 50), 1));
  EXPECT_FALSE(cache.Steady(Quad(1, 100, 50), 2));
  EXPECT_FALSE(cache.Steady(Quad(1, 101, 50), 3));  // a size that moves is another draw
  EXPECT_TRUE(cache.Steady(Quad(1, 100, 50), 3));
  EXPECT_FALSE(cache.Steady(Quad(1, 100, 50), 5) && cache.Steady(Quad(2, 100, 50), 5));
  SdlScaledCache::Key sliced = Quad(1, 100, 50);
  sliced.n = 4;
  sliced.gx[1] = 10, sliced.gx[2] = 90, sliced.gx[3] = 100;
  EXPECT_FALSE(cache.Steady(sliced, 6));  // the grid is part of the draw
}

TEST(RenderScaledCache, CopiesGoWithTheirSourceAndStayWithinBudget) {
  SdlScaledCache cache(100 * 100 * 4 * 2 + 50 * 50 * 4);  // two 100 x 100 copies and a 50 x 50 one
  cache.Insert(Quad(1, 100, 100), {nullptr, 100, 100, 1, nullptr});
  cache.Insert(Quad(2, 100, 100), {nullptr, 100, 100, 1, nullptr});
  ASSERT_NE(cache.Find(Quad(1, 100, 100), 2), nullptr);  // now the most recent
  cache.Insert(Quad(3, 100, 100), {nullptr, 100, 100, 2, nullptr});
  EXPECT_EQ(cache.Find(Quad(2, 100, 100), 2), nullptr);
  EXPECT_NE(cache.Find(Quad(1, 100, 100), 2), nullptr);
  EXPECT_EQ(cache.Bytes(), size_t(100 * 100 * 4 * 2));

  cache.Insert(Quad(1, 50, 50), {nullptr, 50, 50, 2, nullptr});
  cache.Forget(Source(1));  // the picture changed: every copy made from it goes
  EXPECT_EQ(cache.Find(Quad(1, 100, 100), 3), nullptr);
  EXPECT_EQ(cache.Find(Quad(1, 50, 50), 3), nullptr);
  EXPECT_EQ(cache.Size(), 1u);

  cache.Sweep(200, 100);  // unused since frame 2
  EXPECT_EQ(cache.Size(), 0u);
  EXPECT_EQ(cache.Bytes(), 0u);
}

// The bound follows the output: a full-screen copy of a large window must not evict the popup's others.
TEST(RenderScaledCache, TheBudgetIsSizedToTheOutputAndANewOneEvictsDownToIt) {
  constexpr size_t MIB = size_t(1) << 20;
  EXPECT_EQ(SdlScaledCache::BudgetFor(540, 960), 16 * MIB);  // the floor for small windows
  EXPECT_EQ(SdlScaledCache::BudgetFor(1080, 1920), size_t(4) * 1080 * 1920 * 4);
  EXPECT_EQ(SdlScaledCache::BudgetFor(-5, 0), 16 * MIB);
  SdlScaledCache cache(SdlScaledCache::BudgetFor(1080, 1920));
  for (uintptr_t s = 1; s <= 3; ++s) cache.Insert(Quad(s, 1080, 1920), {nullptr, 1080, 1920, s, nullptr});
  EXPECT_EQ(cache.Size(), 3u) << "three full-screen copies fit a 1080x1920 output";
  cache.SetMaxBytes(SdlScaledCache::BudgetFor(540, 960));  // the window shrank
  EXPECT_EQ(cache.Size(), 2u);
  EXPECT_EQ(cache.Find(Quad(1, 1080, 1920), 4), nullptr) << "the least recent goes first";
  EXPECT_NE(cache.Find(Quad(3, 1080, 1920), 4), nullptr);
  EXPECT_LE(cache.Bytes(), 16 * MIB);
}

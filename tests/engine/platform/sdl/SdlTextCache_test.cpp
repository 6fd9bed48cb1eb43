#include "engine/platform/sdl/SdlTextCache.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>

#include <vector>

// Entries without textures: the cache's bookkeeping is what is under test.
TEST(RenderTextCache, EvictsTheLeastRecentlyUsedRunFirst) {
  SdlTextCache cache(2, size_t(1) << 30);
  cache.Insert("sans", 40, "a", {nullptr, 10, 10, nullptr});
  cache.Insert("sans", 40, "b", {nullptr, 10, 10, nullptr});
  ASSERT_NE(cache.Find("sans", 40, "a"), nullptr);  // "a" is now the most recent
  cache.Insert("sans", 40, "c", {nullptr, 10, 10, nullptr});
  EXPECT_NE(cache.Find("sans", 40, "a"), nullptr);
  EXPECT_EQ(cache.Find("sans", 40, "b"), nullptr);
  EXPECT_NE(cache.Find("sans", 40, "c"), nullptr);
  // Font and size are part of the key.
  EXPECT_EQ(cache.Find("cjk", 40, "a"), nullptr);
  EXPECT_EQ(cache.Find("sans", 41, "a"), nullptr);
}

TEST(RenderTextCache, ByteBudgetEvictsButKeepsTheNewestEvenWhenHuge) {
  SdlTextCache cache(100, 1000);
  cache.Insert("sans", 10, "small", {nullptr, 10, 10, nullptr});  // 400 bytes
  cache.Insert("sans", 10, "small2", {nullptr, 10, 10, nullptr});
  EXPECT_EQ(cache.Size(), 2u);
  cache.Insert("sans", 10, "huge", {nullptr, 100, 100, nullptr});
  EXPECT_EQ(cache.Size(), 1u);
  EXPECT_NE(cache.Find("sans", 10, "huge"), nullptr);
  cache.Clear();
  EXPECT_EQ(cache.Bytes(), 0u);
}

TEST(RenderTextCache, AColourGetsItsOwnRunOnlyOnceItHolds) {
  struct Case {
    const char* name;
    std::vector<uint64_t> frames;  // frames the run is asked for in one colour
    bool steadyAtLast;
  };
  const Case cases[] = {
      {"three frames in a row", {1, 2, 3}, true},
      {"two frames", {1, 2}, false},
      {"the same frame again and again", {4, 4, 4, 4}, false},
      {"a gap starts over", {1, 2, 4, 5}, false},
      {"and then holds", {1, 2, 4, 5, 6}, true},
  };
  for (const Case& c : cases) {
    SdlTextCache cache;
    bool steady = false;
    for (uint64_t f : c.frames) steady = cache.Steady("sans", 40, "a", 0xFF9630, f);
    EXPECT_EQ(steady, c.steadyAtLast) << c.name;
  }
  // Each colour, size and text counts on its own.
  SdlTextCache cache;
  for (uint64_t f = 1; f <= 3; ++f) cache.Steady("sans", 40, "a", 0xFF9630, f);
  EXPECT_FALSE(cache.Steady("sans", 40, "a", 0x82E270, 3));
  EXPECT_FALSE(cache.Steady("sans", 41, "a", 0xFF9630, 3));
  EXPECT_FALSE(cache.Steady("sans", 40, "b", 0xFF9630, 3));
}

TEST(RenderTextCache, ColouredRunsAreEntriesOfTheirOwn) {
  SdlTextCache cache;
  cache.Insert("sans", 40, "a", {nullptr, 10, 10, nullptr});
  EXPECT_EQ(cache.Find("sans", 40, "a", 0xFF9630), nullptr);  // only the white run so far
  cache.Insert("sans", 40, "a", {nullptr, 10, 10, nullptr}, 0xFF9630);
  EXPECT_NE(cache.Find("sans", 40, "a", 0xFF9630), nullptr);
  EXPECT_NE(cache.Find("sans", 40, "a"), nullptr);
  EXPECT_EQ(cache.Size(), 2u);
  EXPECT_EQ(cache.Bytes(), 800u);
}

// A balance that counted up leaves its old numbers behind: they go once idle, what is still drawn stays.
TEST(RenderTextCache, RunsIdleForLongerThanTheSweepsWindowGo) {
  SdlTextCache cache;
  cache.SetFrame(1);
  cache.Insert("sans", 40, "R$850", {nullptr, 60, 20, nullptr});
  cache.Insert("sans", 40, "Level 2", {nullptr, 60, 20, nullptr});
  cache.SetFrame(50);
  cache.Insert("sans", 40, "R$880", {nullptr, 60, 20, nullptr});
  cache.SetFrame(100);
  ASSERT_NE(cache.Find("sans", 40, "Level 2"), nullptr);
  ASSERT_NE(cache.Find("sans", 40, "R$880"), nullptr);
  cache.SetFrame(140);
  cache.Sweep(60);
  EXPECT_EQ(cache.Size(), 2u) << "only the old balance was idle for over 60 frames";
  EXPECT_EQ(cache.Find("sans", 40, "R$850"), nullptr);
  cache.SetFrame(200);
  ASSERT_NE(cache.Find("sans", 40, "R$880"), nullptr);  // still on screen
  cache.Sweep(60);
  EXPECT_EQ(cache.Find("sans", 40, "Level 2"), nullptr) << "idle since frame 100";
  EXPECT_EQ(cache.Size(), 1u);
  EXPECT_EQ(cache.Bytes(), size_t(60 * 20 * 4));
}

// A run blitted from its pixels gets a texture only for a scaled draw: the budget counts every copy it holds.
TEST(RenderTextCache, TheBudgetCountsEachCopyOfARun) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_ARGB8888);
  ASSERT_NE(surface, nullptr) << SDL_GetError();
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  ASSERT_NE(renderer, nullptr) << SDL_GetError();
  {
    SdlTextCache cache(100, 1000);  // room for two 10x10 copies, not three
    auto pixels = std::make_shared<const std::vector<uint32_t>>(100, 0xFFFFFFFFu);
    SdlTextCache::Entry* a = cache.Insert("sans", 10, "a", {nullptr, 10, 10, pixels});
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(cache.Bytes(), 400u);
    cache.AttachTexture(*a, SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 10, 10));
    EXPECT_EQ(cache.Bytes(), 800u) << "the texture is a second copy";
    cache.Insert("sans", 10, "b", {nullptr, 10, 10, pixels});
    EXPECT_EQ(cache.Find("sans", 10, "a"), nullptr) << "three copies are over the budget: the oldest run goes";
    EXPECT_NE(cache.Find("sans", 10, "b"), nullptr);
    EXPECT_EQ(cache.Bytes(), 400u);
  }
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
}

TEST(RenderTextCache, TheBudgetFollowsTheCanvasWithinItsBounds) {
  struct Case {
    int w, h;
    size_t bytes;
  };
  const Case cases[] = {
      {540, 960, size_t(8) << 20},            // two screens are less than the floor
      {1080, 1920, 2u * 1080u * 1920u * 4u},  // two screens
      {3840, 2160, size_t(48) << 20},         // the ceiling
      {0, 0, size_t(8) << 20},
  };
  for (const Case& c : cases) EXPECT_EQ(SdlTextCache::BudgetFor(c.w, c.h), c.bytes) << c.w << "x" << c.h;
  // A smaller bound evicts down to it at once, the oldest runs first.
  SdlTextCache cache(100, 10000);
  for (const char* t : {"a", "b", "c"}) cache.Insert("sans", 10, t, {nullptr, 10, 10, nullptr});
  cache.SetMaxBytes(800);
  EXPECT_EQ(cache.Size(), 2u);
  EXPECT_EQ(cache.Find("sans", 10, "a"), nullptr);
  EXPECT_NE(cache.Find("sans", 10, "c"), nullptr);
}

#include <gtest/gtest.h>

#include <SDL_ttf.h>

#include <string>

#include "engine/platform/sdl/SdlFontLibrary.h"

// The start-up lookup of every font at once finds, key by key, the file a lookup of that key alone finds.
TEST(SdlFontLibrary, LookingUpAllAtOnceFindsWhatEachLookupFinds) {
  auto all = SdlFontLibrary::LocateAll();
  for (const char* key : {"sans", "sans-bold", "cjk", "cjk-bold"}) {
    SCOPED_TRACE(key);
    SdlFontLibrary::FontFile one;
    bool found = SdlFontLibrary::Locate(key, one);
    ASSERT_EQ(all.count(key) == 1, found);
    if (!found) continue;
    EXPECT_EQ(all[key].path, one.path);
    EXPECT_EQ(all[key].index, one.index);
  }
  EXPECT_EQ(all.count("sans"), 1u) << "the game's text font is installed";
  EXPECT_EQ(all.count("no-such-key"), 0u);
}

// A size only measured (a best fit's tries) comes from one font set to it in turn, which must measure what a
// font opened at that size measures, whichever sizes it was set to before.
TEST(SdlFontLibrary, AResizedFontMeasuresAsOneOpenedAtTheSize) {
  ASSERT_EQ(TTF_Init(), 0);
  {
    SdlFontLibrary measuring, opened;
    const char* texts[] = {"Watch 30 ads", "WAVY fjord, kerning AV To", "1 234,56 R$"};
    for (const char* key : {"sans", "sans-bold"})
      for (int px : {41, 13, 96, 40, 41, 7, 200}) {
        SCOPED_TRACE(std::string(key) + " at " + std::to_string(px));
        TTF_Font* resized = measuring.ForMeasuring(key, px);
        ASSERT_NE(resized, nullptr);
        TTF_Font* own = opened.Get(key, px);
        ASSERT_NE(own, nullptr);
        EXPECT_EQ(TTF_FontLineSkip(resized), TTF_FontLineSkip(own));
        EXPECT_EQ(TTF_FontAscent(resized), TTF_FontAscent(own));
        for (const char* t : texts) {
          int w1 = 0, h1 = 0, w2 = 0, h2 = 0;
          ASSERT_EQ(TTF_SizeUTF8(resized, t, &w1, &h1), 0);
          ASSERT_EQ(TTF_SizeUTF8(own, t, &w2, &h2), 0);
          EXPECT_EQ(w1, w2) << t;
          EXPECT_EQ(h1, h2) << t;
        }
      }
    // A size that is open already is measured with that very font.
    EXPECT_EQ(opened.ForMeasuring("sans", 96), opened.Get("sans", 96));
  }
  TTF_Quit();
}

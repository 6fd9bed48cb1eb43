#include <gtest/gtest.h>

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

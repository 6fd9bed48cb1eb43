/*
 * Checks how text with colour tags is split into coloured runs, how a colour name or hex code is
 * parsed, and how tags are stripped. The tables compare whole run lists against a base colour with
 * distinct channels, so a run that wrongly falls back to the base or loses its opacity shows up.
 */
#include "engine/ui/RichText.h"

#include <gtest/gtest.h>

#include <vector>

namespace {
const Color BASE{0.2f, 0.3f, 0.4f, 0.5f};
// A tag without its own alpha keeps the base opacity of 0.5.
Color Tag(uint8_t r, uint8_t g, uint8_t b) { return {r / 255.f, g / 255.f, b / 255.f, BASE.a}; }
RichRun Plain(const char* t) { return {t, BASE, false}; }
// The flag is true for text inside a colour tag and false for text in the base colour.
RichRun Coloured(const char* t, Color c) { return {t, c, true}; }
}  // namespace

TEST(UiRichText, ColourTagsBecomeRunsAndAreNeverShown) {
  struct Case {
    const char* what;
    const char* text;
    std::vector<RichRun> runs;
  };
  const Color orange = Tag(255, 165, 0), yellow = Tag(255, 255, 0), red = Tag(255, 0, 0);
  // Neighbouring runs of the same colour are expected as one, which is why "abc" stays whole.
  // There the unknown tag still pairs with the closing tag, so c remains red. Hex alpha 80 is 128,
  // giving 128 / 255 * 0.5, about 0.25.
  const Case cases[] = {
      {"no tags", "Watch 30 ads", {Plain("Watch 30 ads")}},
      {"named colour in the middle",
       "Watch <color=orange>30</color> ads",
       {Plain("Watch "), Coloured("30", orange), Plain(" ads")}},
      {"hex colour", "<color=#FF0000>x</color>", {Coloured("x", red)}},
      {"hex with alpha multiplies the opacity",
       "<color=#00FF0080>g</color>",
       {Coloured("g", {0, 1, 0, (128 / 255.f) * 0.5f})}},
      {"quoted and upper-case", "<COLOR=\"Yellow\">y</Color>", {Coloured("y", yellow)}},
      {"nested tags return to the outer colour",
       "<color=red>a<color=yellow>b</color>c</color>d",
       {Coloured("a", red), Coloured("b", yellow), Coloured("c", red), Plain("d")}},
      {"stray closing tag is dropped", "a</color>b", {Plain("ab")}},
      {"unclosed tag colours to the end", "a<color=orange>bc", {Plain("a"), Coloured("bc", orange)}},
      {"unknown colour keeps the current colour and stays hidden",
       "<color=red>a<color=nonsense>b</color>c",
       {Coloured("abc", red)}},
      {"style tags are dropped", "<b>bold</b> <size=40>big</size>", {Plain("bold big")}},
      {"angle brackets that are no tag are text", "1 < 2 > 0 <3", {Plain("1 < 2 > 0 <3")}},
      {"unfinished tag at the end is text", "x <color=red", {Plain("x <color=red")}},
      {"empty text", "", {}},
      {"tags only", "<color=red></color>", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(RichText::Parse(c.text, BASE), c.runs) << c.what;
}

TEST(UiRichText, ParseColorAcceptsNamesAndHexAndRejectsTheRest) {
  struct Case {
    const char* text;
    bool ok;
    Color expected;
  };
  // Three and eight hex digits are accepted, five are not, and names match in either case but only
  // in full.
  const Case cases[] = {
      {"orange", true, Color::RGB8(255, 165, 0)},
      {"WHITE", true, Color::White()},
      {"#fff", true, Color::White()},
      {"#12345678", true, Color::RGB8(0x12, 0x34, 0x56, 0x78)},
      {"#12345", false, {}},
      {"#GGGGGG", false, {}},
      {"", false, {}},
      {"orang", false, {}},
  };
  for (const Case& c : cases) {
    Color out;
    EXPECT_EQ(RichText::ParseColor(c.text, out), c.ok) << c.text;
    // After a rejected text the content of `out` is left unchecked.
    if (c.ok) {
      EXPECT_EQ(out, c.expected) << c.text;
    }
  }
}

TEST(UiRichText, StripLeavesOnlyTheShownCharacters) {
  EXPECT_EQ(RichText::Strip("<color=yellow>Level 3</color> done</color>"), "Level 3 done");
}

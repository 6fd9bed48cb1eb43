#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/render/RecordingRenderer.h"

namespace {

// Approximate metrics at size 10: letters 5.6 wide, a space 3.2, an ideograph 10.
std::vector<std::string> Lines(const std::string& text, float maxWidth) {
  auto runs = RichText::Parse(text, Color::White());
  TextLayout l = TextLayout::Build(runs, {10, maxWidth, 1}, TextLayout::ApproximateMeasure);
  std::vector<std::string> out;
  for (auto& line : l.lines) {
    std::string s;
    for (auto& seg : line.segments) s += seg.text;
    out.push_back(s);
  }
  return out;
}

using V = std::vector<std::string>;

}  // namespace

TEST(UiText, WrapsAtSpacesBetweenIdeographsAndCutsOverlongWords) {
  struct Case {
    const char* what;
    std::string text;
    float width;
    V lines;
  };
  const Case cases[] = {
      {"fits on one line", "aaaa bbbb", 50, {"aaaa bbbb"}},
      {"breaks at the space, no blank carried over", "aaaa bbbb cccc", 50, {"aaaa bbbb", "cccc"}},
      {"a word wider than the line is cut", "aaaaaaaaaaaa", 50, {"aaaaaaaa", "aaaa"}},
      {"newlines, an empty line kept", "a\n\nb", 50, {"a", "", "b"}},
      {"ideographs break anywhere", "日本語のテキスト", 35, {"日本語", "のテキ", "スト"}},
      {"a lone kana on a wrapped line takes the one before", "あいうえおかき", 30, {"あいう", "えお", "かき"}},
      {"closing punctuation never starts a line", "あいう。えおか", 30, {"あい", "う。え", "おか"}},
      {"a small kana stays with the one before", "あいうっえ", 30, {"あい", "うっえ"}},
      {"a comma stays with the word before it", "日本語、テキ", 30, {"日本", "語、", "テキ"}},
      {"a line after a newline may be short", "あいう\nえ", 30, {"あいう", "え"}},
      {"a lone kana after a word that ends a line", "ab あ", 12, {"ab", "あ"}},
      {"tags do not take room", "<color=red>aaaa</color> bbbb", 50, {"aaaa bbbb"}},
      {"no wrapping without a width", "aaaa bbbb cccc dddd", 0, {"aaaa bbbb cccc dddd"}},
  };
  for (const Case& c : cases) EXPECT_EQ(Lines(c.text, c.width), c.lines) << c.what;
}

TEST(UiText, BestFitTakesTheLargestSizeThatFits) {
  auto runs = RichText::Parse("aaaa bbbb cccc dddd", Color::White());
  Vec2 box{100, 60};
  TextLayout best = TextLayout::BuildBestFit(runs, {0, box.x, 1}, box, 5, 40, TextLayout::ApproximateMeasure);
  EXPECT_GT(best.fontSize, 5);
  EXPECT_LT(best.fontSize, 40);
  EXPECT_LE(best.height, box.y + 0.5f);
  // One size up must overflow in height or width, which shows that the chosen size is the largest
  // and not just one that fits.
  TextLayout bigger = TextLayout::Build(runs, {best.fontSize + 1, box.x, 1}, TextLayout::ApproximateMeasure);
  EXPECT_TRUE(bigger.height > box.y + 0.5f || bigger.width > box.x + 0.5f);
}

TEST(UiText, DrawsAlignedLinesInTagColoursWithTheElementOpacity) {
  // Centred two-line text: each line centred in the box; the tagged word keeps its colour.
  RecordingRenderer rec;
  Renderer::SetCurrent(&rec);
  {
    UiFixture f;
    SceneObject* o = f.Box("Label", {540, 960}, {200, 100});
    Text* t = o->AddComponent<Text>();
    t->fontSize = 10;
    t->alignment = TextAlignment::MiddleCenter;
    t->color = {1, 1, 1, 0.5f};
    t->text = "aaaa\n<color=#FF0000>bb</color>";
    f.Layout();
    f.canvasObject->GetComponent<UiCanvas>()->Draw(rec);
    auto texts = rec.Of("text");
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].text, "aaaa");
    EXPECT_EQ(texts[0].color, (Color{1, 1, 1, 0.5f}));
    EXPECT_EQ(texts[1].text, "bb");
    // The tag replaces red, green and blue, while the alpha of 0.5 still comes from the element.
    EXPECT_EQ(texts[1].color, (Color{1, 0, 0, 0.5f}));
    // Box left edge 440 (screen space); line widths 22.4 and 11.2, centred.
    EXPECT_NEAR(texts[0].Origin().x, 440 + (200 - 22.4f) / 2, 1e-3);
    EXPECT_NEAR(texts[1].Origin().x, 440 + (200 - 11.2f) / 2, 1e-3);
    float lineH = TextLayout::ApproximateMeasure("Ag", 10).height;
    // The box top is 960 + 50 = 1010 with y up, which is 910 from the top of the 1920-high screen.
    EXPECT_NEAR(texts[0].Origin().y, (1920 - 1010) + (100 - 2 * lineH) / 2, 1e-3);
    EXPECT_NEAR(texts[1].Origin().y - texts[0].Origin().y, lineH, 1e-3);
    t->SetEnabled(false);  // drawing switched off, object still shown
    // The recorder still holds the first draw's calls, which would otherwise be counted again.
    rec.calls.clear();
    f.canvasObject->GetComponent<UiCanvas>()->Draw(rec);
    EXPECT_TRUE(rec.Of("text").empty());
  }
  Renderer::SetCurrent(nullptr);
}

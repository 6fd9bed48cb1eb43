#include "engine/core/Utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/Utf8Cases.h"

TEST(Utf8, SplitsEveryTextIntoTheSharedPiecesAndCodePoints) {
  for (const Utf8Case& c : Utf8Cases()) {
    SCOPED_TRACE(c.scenario);
    std::vector<std::string> pieces;
    std::vector<uint32_t> codePoints;
    std::string wellFormed;
    for (size_t i = 0; i < c.text.size();) {
      const utf8::Sequence s = utf8::Read(c.text, i);
      ASSERT_GE(s.length, 1u);
      EXPECT_EQ(s.length, utf8::CharLength(c.text, i));
      EXPECT_EQ(s.codePoint, utf8::Decode(c.text, i));
      EXPECT_EQ(s.state == utf8::State::Complete, s.codePoint != utf8::REPLACEMENT);
      pieces.push_back(c.text.substr(i, s.length));
      codePoints.push_back(s.codePoint);
      wellFormed += s.state == utf8::State::Complete ? c.text.substr(i, s.length) : std::string(utf8::REPLACEMENT_TEXT);
      i += s.length;
    }
    EXPECT_EQ(pieces, c.pieces);
    EXPECT_EQ(codePoints, c.codePoints);
    EXPECT_EQ(wellFormed, c.wellFormed);
    EXPECT_EQ(utf8::CountChars(c.text), c.pieces.size());
  }
}

TEST(Utf8, PopBackRemovesTheLastPieceAWalkFromTheStartFinds) {
  for (const Utf8Case& c : Utf8Cases()) {
    SCOPED_TRACE(c.scenario);
    std::string text = c.text;
    for (size_t left = c.pieces.size(); left > 0; --left) {
      std::string expected;
      for (size_t k = 0; k + 1 < left; ++k) expected += c.pieces[k];
      utf8::PopBack(text);
      ASSERT_EQ(text, expected) << left << " pieces before";
    }
    utf8::PopBack(text);
    EXPECT_EQ(text, "");
  }
}

TEST(Utf8, ACutCharacterIsTruncatedOnlyAtTheEnd) {
  const std::string cut = "\xE2\x82";
  EXPECT_EQ(utf8::Read(cut, 0).state, utf8::State::Truncated);
  EXPECT_EQ(utf8::Read(cut + "A", 0).state, utf8::State::Invalid);
  EXPECT_EQ(utf8::Read(std::string("\xC0\x80"), 0).state, utf8::State::Invalid);
}

#pragma once
#include <cstdint>
#include <string>
#include <vector>

// UTF-8 texts and how the one decoder splits them, shared by every reader of text (the UI helpers,
// the CSV reader) so they cannot drift apart. Each piece is one character or one ill-formed piece.
struct Utf8Case {
  const char* scenario;
  std::string text;
  std::vector<std::string> pieces;
  std::vector<uint32_t> codePoints;  // 0xFFFD for an ill-formed piece
  std::string wellFormed;            // the text with each ill-formed piece replaced by U+FFFD
};

inline const std::vector<Utf8Case>& Utf8Cases() {
  static const std::string R = "\xEF\xBF\xBD";
  static const std::vector<Utf8Case> cases = {
      {"ASCII", "aZ~", {"a", "Z", "~"}, {0x61, 0x5A, 0x7E}, "aZ~"},
      {"two, three and four bytes", "\xC3\xA9\xE6\x97\xA5\xF0\x9F\x94\xAA",
       {"\xC3\xA9", "\xE6\x97\xA5", "\xF0\x9F\x94\xAA"}, {0xE9, 0x65E5, 0x1F52A},
       "\xC3\xA9\xE6\x97\xA5\xF0\x9F\x94\xAA"},
      {"the first and last code point of each length",
       "\xC2\x80\xDF\xBF\xE0\xA0\x80\xEF\xBF\xBF\xF0\x90\x80\x80\xF4\x8F\xBF\xBF",
       {"\xC2\x80", "\xDF\xBF", "\xE0\xA0\x80", "\xEF\xBF\xBF", "\xF0\x90\x80\x80", "\xF4\x8F\xBF\xBF"},
       {0x80, 0x7FF, 0x800, 0xFFFF, 0x10000, 0x10FFFF},
       "\xC2\x80\xDF\xBF\xE0\xA0\x80\xEF\xBF\xBF\xF0\x90\x80\x80\xF4\x8F\xBF\xBF"},
      {"an overlong NUL is two ill-formed bytes", "a\xC0\x80z", {"a", "\xC0", "\x80", "z"},
       {0x61, 0xFFFD, 0xFFFD, 0x7A}, "a" + R + R + "z"},
      {"overlong three- and four-byte forms", "\xE0\x80\xAF\xF0\x80\x80\xAF",
       {"\xE0", "\x80", "\xAF", "\xF0", "\x80", "\x80", "\xAF"},
       {0xFFFD, 0xFFFD, 0xFFFD, 0xFFFD, 0xFFFD, 0xFFFD, 0xFFFD}, R + R + R + R + R + R + R},
      {"a surrogate is rejected", "\xED\xA0\x80", {"\xED", "\xA0", "\x80"}, {0xFFFD, 0xFFFD, 0xFFFD}, R + R + R},
      {"nothing above U+10FFFF", "\xF4\x90\x80\x80\xF5\x80", {"\xF4", "\x90", "\x80", "\x80", "\xF5", "\x80"},
       {0xFFFD, 0xFFFD, 0xFFFD, 0xFFFD, 0xFFFD, 0xFFFD}, R + R + R + R + R + R},
      {"bytes that never start a character", "\xFF\x80\xFE", {"\xFF", "\x80", "\xFE"}, {0xFFFD, 0xFFFD, 0xFFFD},
       R + R + R},
      {"a cut character before ASCII is one piece", "\xE2\x82" "A", {"\xE2\x82", "A"}, {0xFFFD, 0x41}, R + "A"},
      {"a cut character at the end is one piece", "x\xF0\x9F\x94", {"x", "\xF0\x9F\x94"}, {0x78, 0xFFFD}, "x" + R},
      {"a character with one continuation byte too many", "\xE2\x82\xAC\xAC", {"\xE2\x82\xAC", "\xAC"},
       {0x20AC, 0xFFFD}, "\xE2\x82\xAC" + R},
  };
  return cases;
}

#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// The one UTF-8 decoder: strict (no overlong forms, no surrogates, nothing above U+10FFFF). An
// ill-formed piece is its longest well-formed start, at least one byte, and stands for one U+FFFD.
namespace utf8 {

inline constexpr uint32_t REPLACEMENT = 0xFFFD;
inline constexpr std::string_view REPLACEMENT_TEXT = "\xEF\xBF\xBD";

enum class State { Complete, Invalid, Truncated };  // Truncated: the text ends inside a character

struct Sequence {
  size_t length;       // bytes taken: the whole character, or the ill-formed piece
  State state;
  uint32_t codePoint;  // REPLACEMENT unless Complete
};

// The character starting at p, of at most available (> 0) bytes.
inline Sequence Read(const unsigned char* p, size_t available) {
  const unsigned lead = p[0];
  if (lead < 0x80) return {1, State::Complete, lead};
  size_t trail = 0;
  unsigned low = 0x80;
  unsigned high = 0xBF;
  uint32_t cp = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    trail = 1;
    cp = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    trail = 2;
    cp = lead & 0x0F;
    if (lead == 0xE0) low = 0xA0;   // no overlong forms
    if (lead == 0xED) high = 0x9F;  // no surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    trail = 3;
    cp = lead & 0x07;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;  // nothing above U+10FFFF
  } else {
    return {1, State::Invalid, REPLACEMENT};
  }
  for (size_t i = 1; i <= trail; ++i) {
    if (i >= available) return {i, State::Truncated, REPLACEMENT};
    if (p[i] < low || p[i] > high) return {i, State::Invalid, REPLACEMENT};
    cp = (cp << 6) | (p[i] & 0x3F);
    low = 0x80;
    high = 0xBF;
  }
  return {trail + 1, State::Complete, cp};
}

// The character starting at s[i] (i < s.size()).
inline Sequence Read(std::string_view s, size_t i) {
  return Read(reinterpret_cast<const unsigned char*>(s.data()) + i, s.size() - i);
}

// Length in bytes of the character (or ill-formed piece) starting at s[i].
inline size_t CharLength(std::string_view s, size_t i) { return Read(s, i).length; }

// Code point of the character starting at s[i]; REPLACEMENT for an ill-formed piece.
inline uint32_t Decode(std::string_view s, size_t i) { return Read(s, i).codePoint; }

inline size_t CountChars(std::string_view s) {
  size_t n = 0;
  for (size_t i = 0; i < s.size(); i += CharLength(s, i)) ++n;
  return n;
}

// Removes the last character (all of its bytes), cut where a walk from the start would cut.
inline void PopBack(std::string& s) {
  if (s.empty()) return;
  // A piece starts at a byte that is not a continuation byte, or is a lone continuation byte.
  size_t i = s.size() - 1;
  while (i > 0 && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80 && s.size() - i < 4) --i;
  if (CharLength(s, i) != s.size() - i) i = s.size() - 1;
  s.erase(i);
}

// Ideographs and kana: lines may break between any two of them.
inline bool IsWide(uint32_t cp) {
  return (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xAC00 && cp <= 0xD7AF) || (cp >= 0xF900 && cp <= 0xFAFF) ||
         (cp >= 0xFF00 && cp <= 0xFFEF) || (cp >= 0x20000 && cp <= 0x2FFFF);
}

}  // namespace utf8

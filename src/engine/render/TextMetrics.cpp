/*
 * Estimates a line's size without a font, by adding a fixed share of the size per character: "a b"
 * at size 100 is 56 + 32 + 56 = 144 wide.
 */
#include "engine/render/TextMetrics.h"

#include <cmath>

#include "engine/core/Utf8.h"

TextMetrics TextMetrics::Approximate(std::string_view text, float size) {
  float w = 0;
  for (size_t i = 0; i < text.size(); i += utf8::CharLength(text, i)) {
    uint32_t cp = utf8::Decode(text, i);
    w += utf8::IsWide(cp) ? size : (cp == ' ' ? 0.32f * size : 0.56f * size);
  }
  return {w, std::ceil(size * 1.17f), std::ceil(size * 0.93f)};
}

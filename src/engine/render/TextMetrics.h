#pragma once
#include <string_view>

// Size of one laid-out text run in canvas units.
struct TextMetrics {
  float width = 0;
  float height = 0;  // the font's line height at that size
  float ascent = 0;

  // Approximate metrics for when no font is loaded (headless runs, tests).
  static TextMetrics Approximate(std::string_view utf8, float pixelSize);
};

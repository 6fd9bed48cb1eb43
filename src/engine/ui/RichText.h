#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

// A stretch of text drawn in one colour.
struct RichRun {
  std::string text;
  Color color;
  bool tagged = false;  // coloured by a tag rather than by the base colour
  bool operator==(const RichRun&) const = default;
};

// Colour tags in texts: "<color=orange>", "<color=#RRGGBB>", "<color=#RRGGBBAA>", "</color>".
// Tags nest. A closing tag with nothing open is dropped; an opening tag never closed colours to
// the end; a tag with an unknown colour keeps the current colour. "<b>", "<i>" and "<size=..>"
// (and their closings) are dropped, since the text has one style. Anything else in angle brackets
// is ordinary text.
class RichText {
 public:
  // Runs with their colours; a tag colour replaces the base colour's rgb and multiplies its opacity.
  static std::vector<RichRun> Parse(std::string_view text, Color base);
  static std::string Strip(std::string_view text);  // the characters that are shown
  // Named colours ("red", "orange", ...) and "#RGB", "#RRGGBB", "#RRGGBBAA".
  static bool ParseColor(std::string_view value, Color& out);
};

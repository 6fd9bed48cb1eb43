#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Renderer.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextAlignment.h"

// A piece of one line in one colour; x from the line's left edge.
struct TextSegment {
  std::string text;
  Color color;
  bool tagged = false;  // false: drawn in the element's current colour
  float x = 0;
};

struct TextLine {
  std::vector<TextSegment> segments;
  float width = 0;
};

// Breaks coloured runs into lines that fit a width. Lines break at spaces, between ideographs
// and at "\n"; a word wider than the line is cut between characters. Closing punctuation and small
// kana never begin a line, and a wrapped line never holds one East Asian character alone.
class TextLayout {
 public:
  using Measure = std::function<TextMetrics(std::string_view text, float pixelSize)>;

  struct Params {
    float fontSize = 40;
    float maxWidth = 0;  // <= 0: no wrapping
    float lineSpacing = 1;
  };

  std::vector<TextLine> lines;
  float fontSize = 0;
  float lineHeight = 0;
  float ascent = 0;
  float width = 0;   // of the widest line
  float height = 0;  // lines x lineHeight

  static TextLayout Build(const std::vector<RichRun>& runs, const Params& p, const Measure& measure);
  // Largest whole size in [minSize, maxSize] whose layout fits box (minSize when none fits).
  static TextLayout BuildBestFit(const std::vector<RichRun>& runs, Params p, Vec2 box, float minSize, float maxSize,
                                 const Measure& measure);
  // Approximate metrics for when no font is loaded (headless runs, tests).
  static TextMetrics ApproximateMeasure(std::string_view text, float pixelSize);
};

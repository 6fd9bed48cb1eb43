#pragma once
#include <string>

#include "engine/ui/TextAlignment.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UiGraphic.h"

// A text element: UTF-8 with colour tags, wrapped to its rectangle's width and aligned in it.
// fontSize is in canvas units. The layout is redone only when something it depends on changes.
class Text : public UiGraphic {
 public:
  std::string text;
  std::string font = "sans";  // "sans", "sans-bold", "cjk", "cjk-bold"
  float fontSize = 40;
  TextAlignment alignment = TextAlignment::UpperLeft;
  bool richText = true;
  bool wrap = true;  // false: lines run past the right edge
  float lineSpacing = 1;
  bool personal = false;  // the player's own data (an account): dumps of the scene leave it out
  bool bestFit = false;  // shrink (down to minSize, up to maxSize) until the text fits the rectangle
  float minSize = 10;
  float maxSize = 60;
  float scrollX = 0;  // the lines are drawn this far right of where alignment puts them (an input field scrolls)

  Text() { raycastTarget = false; }  // labels do not catch presses; a text-only button turns it on
  const TextLayout& Layout();       // for the current fields and rectangle
  float PreferredWidth();           // one line, unwrapped
  float PreferredHeight();          // wrapped to the current width
  std::string VisibleText() const;  // the text without tags

  void DrawGraphic(Renderer& r, const Affine2& box, Vec2 size) override;

  // The measure used for layout: the current renderer's, or an approximation without one.
  static TextLayout::Measure MeasureFor(const std::string& font);

 private:
  struct Key {
    std::string text, font;
    float fontSize = 0, width = 0, height = 0, lineSpacing = 0, minSize = 0, maxSize = 0;
    bool richText = false, wrap = false, bestFit = false;
    const void* renderer = nullptr;
    bool operator==(const Key&) const = default;
  };
  Key MakeKey(Vec2 size) const;
  TextLayout layout_;
  Key key_;
  bool hasLayout_ = false;
};

/*
 * Lays out and draws a text element. Layout() parses and breaks the text and keeps the result
 * until something in its key changes; DrawGraphic and PreferredHeight go through it, while
 * PreferredWidth builds a separate layout on each call.
 */
#include "engine/ui/Text.h"

#include "engine/render/Renderer.h"
#include "engine/ui/RectTransform.h"

TextLayout::Measure Text::MeasureFor(const std::string& font) {
  if (Renderer* r = Renderer::Current())
    return [r, font](std::string_view s, float size) { return r->MeasureText(s, font, size); };
  return [](std::string_view s, float size) { return TextLayout::ApproximateMeasure(s, size); };
}

Text::Key Text::MakeKey(Vec2 size) const {
  return {text,    font,    fontSize, size.x, size.y,  lineSpacing,
          minSize, maxSize, richText, wrap,   bestFit, Renderer::Current()};
}

const TextLayout& Text::Layout() {
  RectTransform* rt = rectTransform();
  Vec2 size = rt ? rt->Size() : Vec2{};
  Key key = MakeKey(size);
  if (hasLayout_ && key == key_) return layout_;
  // Parsing against white keeps a tag's own opacity and leaves the element's colour out of the
  // key, so a recolour or fade needs no new layout; DrawGraphic multiplies in the current opacity.
  std::vector<RichRun> runs =
      richText ? RichText::Parse(text, Color::White()) : std::vector<RichRun>{{text, Color::White()}};
  TextLayout::Params p{fontSize, wrap ? size.x : 0, lineSpacing};
  auto measure = MeasureFor(font);
  layout_ = bestFit ? TextLayout::BuildBestFit(runs, p, size, minSize, maxSize, measure)
                    : TextLayout::Build(runs, p, measure);
  key_ = std::move(key);
  hasLayout_ = true;
  return layout_;
}

float Text::PreferredWidth() {
  std::vector<RichRun> runs = richText ? RichText::Parse(text, color) : std::vector<RichRun>{{text, color}};
  // A maxWidth of 0 turns wrapping off, but "\n" still breaks, so this is the widest line at
  // fontSize, even with bestFit.
  return TextLayout::Build(runs, {fontSize, 0, lineSpacing}, MeasureFor(font)).width;
}

float Text::PreferredHeight() { return Layout().height; }

std::string Text::VisibleText() const { return richText ? RichText::Strip(text) : text; }

void Text::DrawGraphic(Renderer& r, const Affine2& box, Vec2 size) {
  const TextLayout& l = Layout();
  if (l.lines.empty()) return;
  // A layout 60 high in a rectangle 100 high starts at 0, 20 or 40; one that is too tall starts
  // above the rectangle unless aligned to the top.
  float top = (size.y - l.height) * AlignmentY(alignment);
  float ax = AlignmentX(alignment);
  for (size_t i = 0; i < l.lines.size(); ++i) {
    const TextLine& line = l.lines[i];
    float left = (size.x - line.width) * ax + scrollX;
    float y = top + l.lineHeight * float(i);
    for (const TextSegment& s : line.segments) {
      Color base = DrawColor();
      Color c = s.tagged ? Color{s.color.r, s.color.g, s.color.b, s.color.a * base.a} : base;
      if (c.a <= 0 || s.text.empty()) continue;
      Affine2 at{1, 0, 0, 1, left + s.x, y};
      r.DrawText(s.text, font, l.fontSize, box * at, c);
    }
  }
}

/*
 * Breaks coloured runs into positioned lines. Build cuts the runs into tokens that must stay
 * whole, measures them, fills lines greedily, repairs lone wide characters and then merges
 * neighbours of one look into segments. BuildBestFit repeats Build at different sizes to search
 * for the largest that fits.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Utf8.h"

namespace {

enum class TokenKind { Word, Space, Newline };
struct Token {
  std::string text;
  Color color;
  bool tagged;
  TokenKind kind;
  // Filled in by Build once the token's text is complete; a Newline keeps 0.
  float width = 0;
};

// Characters that may not begin a line: closing punctuation, small kana, the prolonged sound mark and
// iteration marks. Each stays with the character before it.
bool NoLineStart(uint32_t cp) {
  switch (cp) {
    case 0x3001: case 0x3002: case 0xFF0C: case 0xFF0E: case 0x30FB: case 0xFF1A: case 0xFF1B: case 0xFF1F:
    case 0xFF01: case 0x30FC: case 0xFF09: case 0x300D: case 0x300F: case 0x3011: case 0x3015: case 0x3009:
    case 0x300B: case 0x201D: case 0x2019: case 0x309D: case 0x309E: case 0x30FD: case 0x30FE: case 0x3005:
    case ')': case ',': case '.': case '!': case '?': case ':': case ';':
      return true;
    case 0x3041: case 0x3043: case 0x3045: case 0x3047: case 0x3049: case 0x3063: case 0x3083: case 0x3085:
    case 0x3087: case 0x308E: case 0x3095: case 0x3096: case 0x30A1: case 0x30A3: case 0x30A5: case 0x30A7:
    case 0x30A9: case 0x30C3: case 0x30E3: case 0x30E5: case 0x30E7: case 0x30EE: case 0x30F5: case 0x30F6:
      return true;
    default:
      return false;
  }
}

bool StartsWide(const std::string& text) { return !text.empty() && utf8::IsWide(utf8::Decode(text, 0)); }

std::vector<Token> Tokenize(const std::vector<RichRun>& runs) {
  std::vector<Token> out;
  for (const RichRun& run : runs) {
    std::string_view s = run.text;
    for (size_t i = 0; i < s.size();) {
      size_t n = utf8::CharLength(s, i);
      uint32_t cp = utf8::Decode(s, i);
      TokenKind kind = cp == '\n' ? TokenKind::Newline : (cp == ' ' || cp == '\t') ? TokenKind::Space : TokenKind::Word;
      const bool sameLook = !out.empty() && out.back().kind == TokenKind::Word && out.back().color == run.color &&
                            out.back().tagged == run.tagged;
      const bool afterWide = sameLook && StartsWide(out.back().text);
      // Narrow characters collect into words, while a wide one starts its own token, so a line can
      // break on either side of it. Only characters that may not begin a line are added to a wide
      // token: "ab日。" gives "ab" and "日。". A change of colour also starts a new token, since each
      // token has one.
      bool joins = kind == TokenKind::Word && sameLook &&
                   ((!utf8::IsWide(cp) && !afterWide) || (afterWide && NoLineStart(cp)));
      // Dropped, so "\r\n" counts as one line break.
      if (cp == '\r') {
        i += n;
        continue;
      }
      if (joins)
        out.back().text.append(s.substr(i, n));
      else
        out.push_back({std::string(s.substr(i, n)), run.color, run.tagged, kind});
      i += n;
    }
  }
  return out;
}

}  // namespace

TextMetrics TextLayout::ApproximateMeasure(std::string_view text, float size) {
  return TextMetrics::Approximate(text, size);
}

TextLayout TextLayout::Build(const std::vector<RichRun>& runs, const Params& p, const Measure& measure) {
  TextLayout out;
  out.fontSize = p.fontSize;
  TextMetrics m = measure("Ag", p.fontSize);
  // A spacing of 0 or less counts as 1. The height comes from one sample, so lines are evenly
  // spaced whatever they contain.
  out.lineHeight = m.height * (p.lineSpacing > 0 ? p.lineSpacing : 1);
  out.ascent = m.ascent;
  std::vector<Token> tokens = Tokenize(runs);
  for (auto& t : tokens)
    if (t.kind != TokenKind::Newline) t.width = measure(t.text, p.fontSize).width;

  const bool wrap = p.maxWidth > 0;
  // Starting with one line gives an empty text the height of a single line.
  std::vector<std::vector<Token>> lines(1);
  std::vector<bool> wrapped(1, false);  // the line began because the one before was full
  float lineW = 0;
  auto newLine = [&](bool byWrap) {
    while (!lines.back().empty() && lines.back().back().kind == TokenKind::Space) lines.back().pop_back();
    lines.emplace_back();
    wrapped.push_back(byWrap);
    lineW = 0;
  };
  auto hasWord = [&] {
    return std::any_of(lines.back().begin(), lines.back().end(), [](auto& t) { return t.kind == TokenKind::Word; });
  };
  for (auto& t : tokens) {
    if (t.kind == TokenKind::Newline) {
      newLine(false);
      continue;
    }
    if (t.kind == TokenKind::Space) {
      // With wrapping on, this holds for a line begun by "\n" as well; only the first line keeps
      // its indent.
      if (wrap && lines.size() > 1 && lines.back().empty()) continue;  // no leading blank after a wrap
      lines.back().push_back(t);
      lineW += t.width;
      continue;
    }
    // With maxWidth 100, a word of 30 after 80 moves down. Without hasWord, a word too wide for an
    // empty line would leave a blank line above it.
    if (wrap && lineW + t.width > p.maxWidth && hasWord()) newLine(true);
    if (wrap && t.width > p.maxWidth) {
      // Too wide for any line: cut between characters.
      std::string_view s = t.text;
      for (size_t i = 0; i < s.size();) {
        size_t n = utf8::CharLength(s, i);
        Token c{std::string(s.substr(i, n)), t.color, t.tagged, TokenKind::Word};
        c.width = measure(c.text, p.fontSize).width;
        // A single character wider than maxWidth is still placed, because a line without a word is
        // never left. lineW carries on, so the next word can follow the last piece.
        if (lineW + c.width > p.maxWidth && hasWord()) newLine(true);
        lines.back().push_back(c);
        lineW += c.width;
        i += n;
      }
      continue;
    }
    lines.back().push_back(t);
    lineW += t.width;
  }
  while (!lines.back().empty() && lines.back().back().kind == TokenKind::Space) lines.back().pop_back();

  // A wrapped line holding one East Asian character alone takes the one before it along.
  for (size_t i = 1; wrap && i < lines.size(); ++i) {
    std::vector<Token>& line = lines[i];
    std::vector<Token>& above = lines[i - 1];
    // Lines begun by "\n" are left alone, and the line above needs two tokens so that giving one
    // away cannot empty it.
    if (!wrapped[i] || line.size() != 1 || !StartsWide(line[0].text) || above.size() < 2 ||
        above.back().kind != TokenKind::Word || !StartsWide(above.back().text))
      continue;
    if (above.back().width + line[0].width > p.maxWidth) continue;
    line.insert(line.begin(), std::move(above.back()));
    above.pop_back();
  }

  for (auto& toks : lines) {
    TextLine line;
    float x = 0;
    for (auto& t : toks) {
      // Spaces are merged too, and x is where the segment's first token starts. Widths are sums of
      // token widths; the joined text is not measured again.
      if (!line.segments.empty() && line.segments.back().color == t.color && line.segments.back().tagged == t.tagged)
        line.segments.back().text += t.text;
      else
        line.segments.push_back({t.text, t.color, t.tagged, x});
      x += t.width;
    }
    line.width = x;
    out.width = std::max(out.width, x);
    out.lines.push_back(std::move(line));
  }
  out.height = out.lineHeight * float(out.lines.size());
  return out;
}

TextLayout TextLayout::BuildBestFit(const std::vector<RichRun>& runs, Params p, Vec2 box, float minSize, float maxSize,
                                    const Measure& measure) {
  // Sizes are whole, at least 1, and hi never falls below lo even when maxSize is less than
  // minSize.
  int lo = std::max(1, int(std::floor(minSize))), hi = std::max(lo, int(std::floor(maxSize)));
  auto fits = [&](const TextLayout& l) { return l.height <= box.y + 0.5f && l.width <= box.x + 0.5f; };
  p.fontSize = float(hi);
  TextLayout best = Build(runs, p, measure);
  if (fits(best)) return best;
  p.fontSize = float(lo);
  best = Build(runs, p, measure);
  // Here hi is known not to fit, and best is the layout at lo, which either fits or is the
  // minimum. From 10 and 60 the first try is 35: if it fits, the search goes on in 35..60,
  // otherwise in 10..35, until the two are adjacent.
  while (hi - lo > 1) {
    int mid = (lo + hi) / 2;
    p.fontSize = float(mid);
    TextLayout l = Build(runs, p, measure);
    if (fits(l)) {
      lo = mid;
      best = std::move(l);
    } else {
      hi = mid;
    }
  }
  return best;
}

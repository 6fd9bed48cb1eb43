/*
 * Turns a string with colour tags into runs that each carry one colour. Parse goes through the
 * text once, with a stack of colours whose bottom entry is the base colour and whose top is the
 * current one. Characters gather in a buffer that becomes a run whenever a recognised tag or the
 * end of the text is reached. ParseColor resolves the value of an opening tag, and Strip joins the
 * texts of the same runs, so shown characters and coloured runs agree.
 */
#include "engine/ui/RichText.h"

#include "engine/core/RichTags.h"

#include <algorithm>
#include <cctype>

namespace {

struct NamedColor {
  const char* name;
  uint32_t rgb;
};
constexpr NamedColor NAMED[] = {
    {"aqua", 0x00ffff},      {"black", 0x000000},   {"blue", 0x0000ff},    {"brown", 0xa52a2a},  {"cyan", 0x00ffff},
    {"darkblue", 0x0000a0},  {"fuchsia", 0xff00ff}, {"green", 0x008000},   {"grey", 0x808080},   {"gray", 0x808080},
    {"lightblue", 0xadd8e6}, {"lime", 0x00ff00},    {"magenta", 0xff00ff}, {"maroon", 0x800000}, {"navy", 0x000080},
    {"olive", 0x808000},     {"orange", 0xffa500},  {"purple", 0x800080},  {"red", 0xff0000},    {"silver", 0xc0c0c0},
    {"teal", 0x008080},      {"white", 0xffffff},   {"yellow", 0xffff00},
};

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

bool RichText::ParseColor(std::string_view v, Color& out) {
  if (!v.empty() && v[0] == '#') {
    std::string_view hex = v.substr(1);
    if (hex.size() != 3 && hex.size() != 6 && hex.size() != 8) return false;
    for (char c : hex)
      if (HexDigit(c) < 0) return false;
    // Two hex digits make one channel: "80" gives 8 * 16 + 0 = 128.
    auto byte = [&](size_t k) { return uint8_t(HexDigit(hex[k]) * 16 + HexDigit(hex[k + 1])); };
    if (hex.size() == 3) {
      // Multiplying by 17 doubles the digit, so "f" becomes 0xff (255) and "8" becomes 0x88 (136).
      auto nib = [&](size_t k) { return uint8_t(HexDigit(hex[k]) * 17); };
      out = Color::RGB8(nib(0), nib(1), nib(2));
    } else {
      out = Color::RGB8(byte(0), byte(2), byte(4), hex.size() == 8 ? byte(6) : 255);
    }
    return true;
  }
  std::string name = RichTags::Lower(v);
  for (auto& n : NAMED)
    if (name == n.name) {
      out = Color::RGB8((n.rgb >> 16) & 255, (n.rgb >> 8) & 255, n.rgb & 255);
      return true;
    }
  return false;
}

std::vector<RichRun> RichText::Parse(std::string_view text, Color base) {
  std::vector<RichRun> runs;
  std::vector<Color> stack{base};
  std::string pending;
  auto flush = [&] {
    if (pending.empty()) return;
    bool tagged = stack.size() > 1;
    // Neighbours of equal colour are merged, so a dropped tag leaves no seam: "a<b>b</b>" gives
    // the single run "ab". The tagged flag must match too, since a tag may name the very colour of
    // the base.
    if (!runs.empty() && runs.back().color == stack.back() && runs.back().tagged == tagged)
      runs.back().text += pending;
    else
      runs.push_back({pending, stack.back(), tagged});
    pending.clear();
  };
  for (size_t i = 0; i < text.size();) {
    size_t len = 0;
    std::string_view value;
    RichTags::Kind kind = text[i] == '<' ? RichTags::Read(text, i, len, value) : RichTags::Kind::None;
    // A '<' that opens no known tag is kept as text, and the scan goes on at the next byte.
    if (kind == RichTags::Kind::None) {
      pending += text[i++];
      continue;
    }
    flush();
    if (kind == RichTags::Kind::ColorOpen) {
      Color c;
      if (ParseColor(value, c))
        stack.push_back({c.r, c.g, c.b, c.a * base.a});
      else
        stack.push_back(stack.back());  // unknown colour: keeps nesting balanced
    } else if (kind == RichTags::Kind::ColorClose && stack.size() > 1) {
      // The size check above keeps the base colour on the stack, so back() stays valid after
      // surplus closing tags.
      stack.pop_back();
    }
    i += len;
  }
  flush();
  return runs;
}

std::string RichText::Strip(std::string_view text) {
  std::string out;
  for (auto& r : Parse(text, Color::White())) out += r.text;
  return out;
}

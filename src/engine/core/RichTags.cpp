/*
 * Recognises one rich-text tag at a given '<', matching names in any letter case through Lower but
 * returning a colour's value as written.
 */
#include "engine/core/RichTags.h"

#include <algorithm>
#include <cctype>

namespace RichTags {

std::string Lower(std::string_view s) {
  std::string out(s);
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return out;
}

Kind Read(std::string_view text, size_t i, size_t& len, std::string_view& value) {
  size_t close = text.find('>', i + 1);
  if (close == std::string_view::npos) return Kind::None;
  std::string_view body = text.substr(i + 1, close - i - 1);
  // In "a < b <b>" the first '<' would otherwise swallow the real tag after it.
  if (body.find('<') != std::string_view::npos) return Kind::None;
  // Set even when the answer ends up as None, so callers must go by the Kind.
  len = close - i + 1;
  std::string lower = Lower(body);
  if (lower == "/color") return Kind::ColorClose;
  if (lower.rfind("color=", 0) == 0) {
    value = body.substr(6);
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
      value = value.substr(1, value.size() - 2);
    return Kind::ColorOpen;
  }
  if (lower == "b" || lower == "/b" || lower == "i" || lower == "/i" || lower == "/size" || lower.rfind("size=", 0) == 0)
    return Kind::Style;
  return Kind::None;
}

}  // namespace RichTags

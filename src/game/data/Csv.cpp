#include "game/data/Csv.h"

namespace {

// Appends text to out with every occurrence of from replaced by to, scanning left to right.
void AppendReplaced(std::string& out, std::string_view text, std::string_view from, std::string_view to) {
  std::size_t start = 0;
  for (std::size_t hit = text.find(from); hit != std::string_view::npos; hit = text.find(from, start)) {
    out.append(text.substr(start, hit - start));
    out.append(to);
    start = hit + from.size();
  }
  out.append(text.substr(start));
}

}  // namespace

std::string Csv::Escape(std::string_view text) {
  std::string doubled;
  doubled.reserve(text.size() + 2);
  AppendReplaced(doubled, text, QUOTE, ESCAPED_QUOTE);
  if (doubled.find_first_of(CHARACTERS_THAT_MUST_BE_QUOTED) == std::string::npos) return doubled;
  std::string quoted;
  quoted.reserve(doubled.size() + 2);
  quoted.append(QUOTE).append(doubled).append(QUOTE);
  return quoted;
}

std::string Csv::Unescape(std::string_view field) {
  std::string out;
  Unescape(field, out);
  return out;
}

void Csv::Unescape(std::string_view field, std::string& out) {
  out.clear();
  // A lone quote both starts and ends with a quote but encloses nothing: it is kept as it is.
  if (field.size() < 2 || field.front() != '"' || field.back() != '"') {
    out.assign(field);
    return;
  }
  const std::string_view inner = field.substr(1, field.size() - 2);
  if (inner.find(ESCAPED_QUOTE) == std::string_view::npos) {
    out.assign(inner);
    return;
  }
  AppendReplaced(out, inner, ESCAPED_QUOTE, QUOTE);
}

// UrlText::JoinSegment in the page, which has no libcurl to parse the base: the same checks and
// messages on the text itself (the base is an absolute address the page made or the query gave).
#include <cctype>
#include <optional>

#include "engine/io/UrlText.h"

namespace {
std::optional<std::string> Refuse(std::string* error, const std::string& why) {
  if (error) *error = why;
  return std::nullopt;
}

std::string Scheme(const std::string& url) {
  size_t colon = url.find("://");
  if (colon == std::string::npos || colon == 0) return "";
  std::string s;
  for (size_t i = 0; i < colon; ++i) {
    unsigned char c = static_cast<unsigned char>(url[i]);
    if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') return "";
    s += static_cast<char>(std::tolower(c));
  }
  return s;
}
}  // namespace

std::optional<std::string> UrlText::JoinSegment(const std::string& base, const std::string& name, std::string* error) {
  const std::string shown = "The data address '" + ForLog(base) + "'";
  if (auto why = JoinRefusal(base, name)) return Refuse(error, *why);
  const std::string scheme = Scheme(base);
  if (scheme != "http" && scheme != "https" && scheme != "file")
    return Refuse(error, shown + " must start with http://, https:// or file://");
  const size_t hostStart = scheme.size() + 3;
  if (scheme != "file" && (hostStart >= base.size() || base[hostStart] == '/'))
    return Refuse(error, shown + " is not a usable address: it names no host");
  std::string out = EncodeForRequest(base);
  if (out.find('/', hostStart) == std::string::npos || out.back() != '/') out += '/';
  out += EncodeSegment(name);
  return out;
}

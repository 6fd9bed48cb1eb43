/*
 * Works on addresses purely as text, keeping no state between calls. One half escapes bytes: a
 * whole address keeps its delimiters and existing escapes, while a single path segment keeps
 * neither. The other half makes text fit to print by cutting or replacing the query, and the join
 * check uses it to build its refusal messages.
 */
#include "engine/io/UrlText.h"

#include <cstring>
#include <memory>

namespace {
bool IsHex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// The zero test is needed because strchr also matches the terminating NUL. '%' is not in the set,
// so the caller decides about it.
bool IsKept(unsigned char c) {
  if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) return true;
  // unreserved marks, then the reserved delimiters of RFC 3986
  return c != 0 && std::strchr("-._~!$&'()*+,;=:@/?#[]", c) != nullptr;
}
}  // namespace

bool UrlText::IsUnreserved(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
         c == '_' || c == '~';
}

std::string UrlText::EncodeForRequest(const std::string& url) {
  static const char* HEX_DIGITS = "0123456789ABCDEF";
  std::string out;
  out.reserve(url.size());
  for (size_t i = 0; i < url.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(url[i]);
    // An escape is kept, so encoding twice changes nothing more; a stray '%' is escaped, turning
    // "50%" into "50%25".
    if (c == '%' && i + 2 < url.size() && IsHex(url[i + 1]) && IsHex(url[i + 2])) {
      out += '%';  // already an escape
    } else if (c != '%' && IsKept(c)) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += HEX_DIGITS[c >> 4];
      out += HEX_DIGITS[c & 0x0F];
    }
  }
  return out;
}

std::string UrlText::ForLog(const std::string& url) {
  std::string s = url.substr(0, url.find_first_of("?#"));
  size_t scheme = s.find("://");
  if (scheme != std::string::npos) {
    size_t hostStart = scheme + 3;
    size_t hostEnd = s.find('/', hostStart);
    size_t at = s.rfind('@', hostEnd == std::string::npos ? s.size() : hostEnd);
    if (at != std::string::npos && at >= hostStart) s.erase(hostStart, at + 1 - hostStart);
  }
  for (char& c : s) {
    unsigned char u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7F) c = '?';
  }
  return s;
}

std::string UrlText::Query(const std::string& url) {
  size_t q = url.find('?');
  if (q == std::string::npos) return "";
  size_t end = url.find('#', q);
  return url.substr(q + 1, end == std::string::npos ? std::string::npos : end - q - 1);
}

std::string UrlText::ScrubQuery(const std::string& text, const std::string& url) {
  std::string query = Query(url);
  if (query.empty()) return text;
  std::string out = text;
  for (size_t pos = out.find(query); pos != std::string::npos; pos = out.find(query, pos)) {
    out.replace(pos, query.size(), "...");
    // Steps past the inserted dots; a query of "." would otherwise match them forever.
    pos += 3;
  }
  return out;
}

std::optional<std::string> UrlText::JoinRefusal(const std::string& base, const std::string& name) {
  if (base.empty()) return "No data address is set";
  // Checked on the text: curl drops an empty fragment, and a base that ends in '#' would still cut the name off.
  if (base.find_first_of("?#") != std::string::npos)
    return "The data address '" + ForLog(base) + "' has a query or fragment ('?' or '#'); it must name a folder";
  // The explicit length 2 makes the NUL part of the searched set.
  if (name.empty() || name == "." || name == ".." || name.find_first_of(std::string("/\0", 2)) != std::string::npos)
    return "'" + ForLog(name) + "' is not a file name";
  return std::nullopt;
}

// A '%' is escaped too, so the name "a%20b" becomes "a%2520b" and still means that literal name.
std::string UrlText::EncodeSegment(const std::string& name) {
  static const char* HEX_DIGITS = "0123456789ABCDEF";
  std::string segment;
  for (unsigned char c : name) {
    if (IsUnreserved(c)) {
      segment += static_cast<char>(c);
    } else {
      segment += '%';
      segment += HEX_DIGITS[c >> 4];
      segment += HEX_DIGITS[c & 0x0F];
    }
  }
  return segment;
}

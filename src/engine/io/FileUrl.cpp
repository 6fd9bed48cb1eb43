/*
 * Takes plain file addresses apart by hand and answers nullopt for forms that need a full URL
 * parser. Both public functions start from the same check of scheme, host and dot segments.
 * Decoding comes after the path is cut at '?' or '#', so an escaped %3F stays part of the file
 * name.
 */
#include "engine/io/FileUrl.h"

#include <strings.h>

#include <algorithm>
#include <string_view>

namespace {
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// A dot segment ("." or "..", also escaped) would be resolved by curl; such paths are left to it.
bool HasDotSegment(std::string_view path) {
  for (size_t start = 0; start < path.size();) {
    size_t end = std::min(path.find('/', start), path.size());
    std::string seg;
    for (size_t i = start; i < end; ++i) {
      // The bound is end, not the path's size, so an escape is never read across a '/'. Both
      // ".%2e" and "%2E%2e" become ".." here.
      if (path[i] == '%' && i + 2 < end && path[i + 1] == '2' && (path[i + 2] == 'e' || path[i + 2] == 'E')) {
        seg += '.';
        i += 2;
      } else {
        seg += path[i];
      }
    }
    if (seg == "." || seg == "..") return true;
    start = end + 1;
  }
  return false;
}

// The path of a plain file address (from its first '/' after the authority, up to '?' or '#'); absent
// for any other form.
std::optional<std::string_view> PlainPath(std::string_view url) {
  constexpr std::string_view SCHEME = "file://";
  if (url.size() < SCHEME.size() || strncasecmp(url.data(), SCHEME.data(), SCHEME.size()) != 0) return std::nullopt;
  url.remove_prefix(SCHEME.size());
  size_t slash = url.find('/');
  if (slash == std::string_view::npos) return std::nullopt;
  std::string_view host = url.substr(0, slash);
  if (!host.empty() && !(host.size() == 9 && strncasecmp(host.data(), "localhost", 9) == 0)) return std::nullopt;
  std::string_view path = url.substr(slash);
  path = path.substr(0, path.find_first_of("?#"));
  if (HasDotSegment(path)) return std::nullopt;
  return path;
}
}  // namespace

std::optional<std::string> FileUrl::Path(const std::string& encodedUrl) {
  auto path = PlainPath(encodedUrl);
  if (!path) return std::nullopt;
  std::string out;
  out.reserve(path->size());
  for (size_t i = 0; i < path->size(); ++i) {
    int hi = -1, lo = -1;
    // A '%' without two hex digits after it is copied as it stands: "%4" stays, while "%41"
    // becomes 4 * 16 + 1 = 65, 'A'.
    if ((*path)[i] == '%' && i + 2 < path->size() && (hi = HexValue((*path)[i + 1])) >= 0 &&
        (lo = HexValue((*path)[i + 2])) >= 0) {
      out += char(hi * 16 + lo);
      i += 2;
    } else {
      out += (*path)[i];
    }
  }
  return out;
}

std::optional<std::string> FileUrl::Join(const std::string& encodedBase, const std::string& encodedSegment) {
  // A segment added behind a query or fragment would become part of that instead of the path.
  if (encodedBase.find_first_of("?#") != std::string::npos) return std::nullopt;
  auto path = PlainPath(encodedBase);
  if (!path) return std::nullopt;
  std::string out = "file://" + std::string(*path);
  if (out.back() != '/') out += '/';
  return out + encodedSegment;
}

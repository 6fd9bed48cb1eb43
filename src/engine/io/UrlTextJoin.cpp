// UrlText::JoinSegment, apart from the other text operations: it parses the base with libcurl, which
// the browser build does not have.
#include <curl/curl.h>

#include <memory>

#include "engine/io/FileUrl.h"
#include "engine/io/UrlText.h"

namespace {
struct UrlHandleFree {
  void operator()(CURLU* u) const { curl_url_cleanup(u); }
};
using UrlHandle = std::unique_ptr<CURLU, UrlHandleFree>;

// A part of a parsed address as text; empty when it has none.
std::string Part(CURLU* url, CURLUPart part, bool* present = nullptr) {
  char* text = nullptr;
  const bool found = curl_url_get(url, part, &text, 0) == CURLUE_OK && text;
  std::string out = found ? text : "";
  curl_free(text);
  if (present) *present = found;
  return out;
}

std::optional<std::string> Refuse(std::string* error, const std::string& why) {
  if (error) *error = why;
  return std::nullopt;
}
}  // namespace

std::optional<std::string> UrlText::JoinSegment(const std::string& base, const std::string& name, std::string* error) {
  const std::string shown = "The data address '" + ForLog(base) + "'";
  if (auto why = JoinRefusal(base, name)) return Refuse(error, *why);
  const std::string segment = EncodeSegment(name);
  const std::string encoded = EncodeForRequest(base);
  // The shipped data's plain file:// address is joined here, so reading it does not load libcurl.
  if (auto joined = FileUrl::Join(encoded, segment)) return joined;
  UrlHandle url(curl_url());
  if (!url) return Refuse(error, "Cannot parse addresses (out of memory)");
  if (CURLUcode rc = curl_url_set(url.get(), CURLUPART_URL, encoded.c_str(), 0); rc != CURLUE_OK)
    return Refuse(error, shown + " is not a usable address: " + curl_url_strerror(rc));
  const std::string scheme = Part(url.get(), CURLUPART_SCHEME);
  if (scheme != "http" && scheme != "https" && scheme != "file")
    return Refuse(error, shown + " must start with http://, https:// or file://");
  bool query = false, fragment = false;
  Part(url.get(), CURLUPART_QUERY, &query);
  Part(url.get(), CURLUPART_FRAGMENT, &fragment);
  if (query || fragment) return Refuse(error, shown + " has a query or fragment; it must name a folder");

  std::string path = Part(url.get(), CURLUPART_PATH);
  if (path.empty() || path.back() != '/') path += '/';
  path += segment;
  if (CURLUcode rc = curl_url_set(url.get(), CURLUPART_PATH, path.c_str(), 0); rc != CURLUE_OK)
    return Refuse(error, shown + " cannot take the file name '" + ForLog(name) + "': " + curl_url_strerror(rc));
  bool built = false;
  std::string out = Part(url.get(), CURLUPART_URL, &built);
  if (!built) return Refuse(error, shown + " cannot be joined with '" + ForLog(name) + "'");
  return out;
}

#pragma once
#include <optional>
#include <string>

// Small text operations on addresses shared by the request layer and the browser launcher.
class UrlText {
 public:
  // Percent-encodes bytes an address cannot hold (spaces, quotes, non-ASCII...); keeps valid %XX,
  // reserved characters (/ ? = & : # @ ...) and unreserved ones as they are.
  static std::string EncodeForRequest(const std::string& url);

  // The address as it may be printed: no query or fragment (it may hold an access key), no user
  // credentials, control characters replaced by '?'.
  static std::string ForLog(const std::string& url);

  // The text after the first '?' up to any '#', empty when there is none.
  static std::string Query(const std::string& url);

  // Removes every occurrence of the address's query from text, so an error text never carries it.
  static std::string ScrubQuery(const std::string& text, const std::string& url);

  // The address of the file called name inside the folder at base. The base must parse as an http, https
  // or file address without a query or fragment (a '?' or '#' would cut the name off it); name is one
  // path segment (no '/'), every byte but the unreserved ones percent-encoded. Absent, with the reason in *error,
  // when either cannot be used.
  static std::optional<std::string> JoinSegment(const std::string& base, const std::string& name,
                                                std::string* error = nullptr);

  // RFC 3986's unreserved characters: letters, digits, '-', '.', '_' and '~'.
  static bool IsUnreserved(unsigned char c);

 private:
  // What both builds of JoinSegment (over libcurl, and on the text in the page) check first: the reason
  // base or name cannot be joined on their text alone, absent when they can be.
  static std::optional<std::string> JoinRefusal(const std::string& base, const std::string& name);
  // name as one path segment: every byte but the unreserved ones percent-encoded.
  static std::string EncodeSegment(const std::string& name);
};

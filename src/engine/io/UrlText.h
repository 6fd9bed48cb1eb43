#pragma once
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
};

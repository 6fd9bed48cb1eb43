#pragma once
#include <string>
#include <vector>

// The page's options from its address's query (?language=ja&testing=1), as the command line's words,
// so the same checks and messages apply; unknown names are left alone (a shared link may carry others).
class WebQuery {
 public:
  struct Page {
    std::string query;            // location.search, with or without its '?'
    std::string location;         // location.href: the sheets' default folder is beside the page
    std::string browserLanguage;  // navigator.language ("ja-JP")
  };
  struct Arguments {
    std::vector<std::string> argv;  // argv[0] first
    std::string locale;             // for the system language's fallback ("ja_JP"); empty: none
    std::string error;              // a query the command line could not be given
  };
  static Arguments ToArguments(const Page& page, const std::string& dataDir);
  static std::string Decode(const std::string& component);  // '+' and %XX; a broken escape stays as it is
  static std::string PageFolder(const std::string& location);  // up to the last '/' of the path
};

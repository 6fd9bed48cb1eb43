/*
 * Turns the page's query into command-line words. ToArguments splits the query into pairs, decodes
 * each name and value, and maps known names to options through NAMES; testing is handled apart
 * because its option takes no value. It then fills in what the query left out: a sheet address
 * derived from the page's own, and a locale from the browser's language.
 */
#include "app/WebQuery.h"

#include <cctype>

namespace {
struct Name {
  const char* query;
  const char* option;
};
constexpr Name NAMES[] = {
    {"language", "--language"}, {"data_url", "--data-url"}, {"geo_url", "--geo-url"},
    {"geo_key", "--geo-key"},   {"date", "--date"},
};

int Hex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  // The cast matters: tolower is undefined for a negative char.
  c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}
}  // namespace

std::string WebQuery::Decode(const std::string& s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '+') {
      out += ' ';
    } else if (s[i] == '%' && i + 2 < s.size() && Hex(s[i + 1]) >= 0 && Hex(s[i + 2]) >= 0) {
      // "%2F" gives 2 * 16 + 15 = 47, which is '/'. A '%' with fewer than two characters after it
      // fails the bound above and is copied as it is.
      out += static_cast<char>(Hex(s[i + 1]) * 16 + Hex(s[i + 2]));
      i += 2;
    } else {
      out += s[i];
    }
  }
  return out;
}

std::string WebQuery::PageFolder(const std::string& location) {
  // The query and fragment go first, since a '/' inside them would mislead rfind.
  std::string base = location.substr(0, location.find_first_of("?#"));
  size_t scheme = base.find("://");
  size_t slash = base.rfind('/');
  if (scheme == std::string::npos || slash == std::string::npos || slash < scheme + 3) return base + "/";
  return base.substr(0, slash + 1);
}

WebQuery::Arguments WebQuery::ToArguments(const Page& page, const std::string& dataDir) {
  Arguments out;
  out.argv = {"pelmora", "--data-dir", dataDir};
  bool language = false, geo = false, dataUrl = false;
  std::string query = page.query;
  if (!query.empty() && query.front() == '?') query.erase(0, 1);
  query = query.substr(0, query.find('#'));
  size_t start = 0;
  while (start <= query.size()) {
    size_t end = query.find('&', start);
    if (end == std::string::npos) end = query.size();
    std::string pair = query.substr(start, end - start);
    start = end + 1;
    if (pair.empty()) continue;
    size_t eq = pair.find('=');
    // Decoding follows the splitting, so an escaped '&' or '=' stays part of its name or value.
    std::string name = Decode(pair.substr(0, eq));
    std::string value = eq == std::string::npos ? "" : Decode(pair.substr(eq + 1));
    if (name == "testing") {
      if (value.empty() || value == "1" || value == "true") out.argv.push_back("--testing");
      else if (value != "0" && value != "false")
        out.error = "The query's testing takes 1, true, 0 or false, not '" + value + "'";
      continue;
    }
    for (const Name& n : NAMES) {
      if (name != n.query) continue;
      out.argv.push_back(n.option);
      out.argv.push_back(value);
      language = language || name == "language";
      geo = geo || name == "geo_url";
      dataUrl = dataUrl || name == "data_url";
    }
  }
  // The sheets are beside the page, on its own origin, unless the query names another server.
  if (!dataUrl && !page.location.empty()) {
    out.argv.push_back("--data-url");
    out.argv.push_back(PageFolder(page.location) + "PelmoraData/");
  }
  // An explicit language or lookup address takes priority, so the browser's language is passed on
  // only without both.
  if (!language && !geo && !page.browserLanguage.empty()) {
    out.locale = page.browserLanguage;
    for (char& c : out.locale)
      if (c == '-') c = '_';
  }
  return out;
}

#pragma once
#include <string>

// The country the system language points to, for a run without a geolocation service.
class SystemLocale {
 public:
  // The first set one of LC_ALL, LC_MESSAGES and LANG decides: the country of the language whose locale
  // prefix it starts with (ja* Japan, pt_BR* Brazil, vi* Vietnam); anything else (or none set) gives "".
  static std::string CountryName(const char* lcAll, const char* lcMessages, const char* lang);
  static std::string CountryNameFromEnvironment();
};

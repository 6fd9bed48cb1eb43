#pragma once
#include <string>
#include <string_view>

// Floats as text and back, in the "C" format whatever the locale. The standard library's
// floating-point <charconv> does it where it has one; the browser build's libc++ has none, and there
// the portable forms below give the same texts, so a preference dump or an amount reads alike on both.
class FloatFormat {
 public:
  // The shortest text that reads back as the same float, fixed or scientific, whichever is shorter
  // (fixed on a tie): what std::to_chars(value) writes.
  static std::string Shortest(float value);
  // The shortest fixed-notation text that reads back as the same float: std::to_chars(value, fixed).
  static std::string ShortestFixed(float value);
  // Reads the whole text as a double (std::from_chars' format); false leaves out as it was.
  static bool Parse(std::string_view text, double& out);

  // The same through iostreams with the classic locale, for standard libraries without them.
  static std::string PortableShortest(float value);
  static std::string PortableShortestFixed(float value);
  static bool PortableParse(std::string_view text, double& out);
};

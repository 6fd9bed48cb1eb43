#pragma once
#include <string>
#include <string_view>

// Quoting rules of the game's sheets: a field is quoted when it holds a comma, a quote or a line feed,
// and a quote inside a quoted field is doubled.
class Csv {
 public:
  Csv() = delete;

  static constexpr std::string_view QUOTE = "\"";
  static constexpr std::string_view ESCAPED_QUOTE = "\"\"";
  static constexpr std::string_view CHARACTERS_THAT_MUST_BE_QUOTED = ",\"\n";

  // Writes text so that Unescape gives it back; a carriage return alone does not force quotes.
  static std::string Escape(std::string_view text);

  // A field enclosed in quotes loses them and its doubled quotes become single; any other field, a lone
  // quote included, is kept as it is.
  static std::string Unescape(std::string_view field);

  // Same as Unescape, written into out so a caller walking many fields reuses its storage.
  static void Unescape(std::string_view field, std::string& out);
};

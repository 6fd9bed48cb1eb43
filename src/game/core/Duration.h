#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Countdowns as the store keeps them: whole seconds written "[-][d.]hh:mm:ss". Reading also takes
// a fraction of a second after the seconds (".fffffff", dropped), as older stores may hold one.
class Duration {
 public:
  static constexpr int64_t MINUTE = 60;
  static constexpr int64_t HOUR = 60 * MINUTE;
  static constexpr int64_t DAY = 24 * HOUR;

  // Seconds, or nothing when the text is not of that form (hours above 23, minutes or seconds
  // above 59, missing fields, stray characters, or more days than a 32-bit count holds).
  static std::optional<int64_t> Parse(std::string_view text);
  // Days only when there are any; two digits for each of hours, minutes and seconds.
  static std::string Format(int64_t seconds);

  // 23:59:59, what an absent countdown starts from.
  static constexpr int64_t FULL = 23 * HOUR + 59 * MINUTE + 59;
  // A stored countdown: a damaged one (a hand edit, a broken store) starts full again, with one
  // warning per key and text naming the key.
  static int64_t ReadStored(std::string_view text, const std::string& key);
};

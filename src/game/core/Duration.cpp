/*
 * Converts countdowns between stored text and whole seconds. Parse walks the text with one
 * position that Digits and Expect move forward, and gives up at the first mismatch. Format writes
 * text that Parse accepts, so a value can go through the store and back. ReadStored sits on top of
 * both and always yields a number, using FULL when Parse fails.
 */
#include "game/core/Duration.h"

#include <charconv>
#include <cstdio>
#include <limits>
#include <set>
#include <utility>

#include "engine/core/Log.h"

namespace {
// Reads 1 or more digits (at most maxDigits) into out; advances pos past them.
bool Digits(std::string_view s, size_t& pos, size_t maxDigits, int64_t& out) {
  // The cap leaves extra digits unread, so the caller's next check rejects them: "100:00:00" gives
  // hours 10, then finds '0' where ':' must stand.
  size_t start = pos;
  while (pos < s.size() && pos - start < maxDigits && s[pos] >= '0' && s[pos] <= '9') ++pos;
  if (pos == start) return false;
  auto r = std::from_chars(s.data() + start, s.data() + pos, out);
  return r.ec == std::errc{};
}

bool Expect(std::string_view s, size_t& pos, char c) {
  if (pos >= s.size() || s[pos] != c) return false;
  ++pos;
  return true;
}
}  // namespace

// "1.02:00:00" gives 86400 + 7200 = 93600, and "-00:30:00" gives -1800.
std::optional<int64_t> Duration::Parse(std::string_view s) {
  size_t pos = 0;
  bool negative = pos < s.size() && s[pos] == '-';
  if (negative) ++pos;
  int64_t days = 0, hours = 0, minutes = 0, seconds = 0;
  // A leading run of digits followed by '.' is the day count; followed by ':' it is the hours.
  size_t mark = pos;
  if (!Digits(s, pos, 10, days)) return std::nullopt;
  if (pos < s.size() && s[pos] == '.') {
    ++pos;
    if (days > std::numeric_limits<int32_t>::max()) return std::nullopt;
  } else {
    // No dot followed, so these digits were the hours: go back and read them again under the
    // two-digit limit.
    pos = mark;
    days = 0;
  }
  mark = pos;
  if (!Digits(s, pos, 2, hours) || !Expect(s, pos, ':')) return std::nullopt;
  if (!Digits(s, pos, 2, minutes) || !Expect(s, pos, ':')) return std::nullopt;
  if (!Digits(s, pos, 2, seconds)) return std::nullopt;
  if (pos < s.size() && s[pos] == '.') {
    ++pos;
    int64_t fraction = 0;
    if (!Digits(s, pos, 7, fraction)) return std::nullopt;
  }
  // The position must have reached the end, which also refuses an eighth fraction digit.
  if (pos != s.size() || hours > 23 || minutes > 59 || seconds > 59) return std::nullopt;
  int64_t total = days * DAY + hours * HOUR + minutes * MINUTE + seconds;
  return negative ? -total : total;
}

// 93600 becomes "1.02:00:00" and -1800 becomes "-00:30:00".
std::string Duration::Format(int64_t seconds) {
  bool negative = seconds < 0;
  // Magnitude as unsigned, so the most negative count still prints.
  uint64_t left = negative ? 0 - static_cast<uint64_t>(seconds) : static_cast<uint64_t>(seconds);
  uint64_t days = left / DAY;
  left %= DAY;
  char buf[48];
  int n = 0;
  if (days > 0)
    n = std::snprintf(buf, sizeof buf, "%s%llu.%02llu:%02llu:%02llu", negative ? "-" : "",
                      static_cast<unsigned long long>(days), static_cast<unsigned long long>(left / HOUR),
                      static_cast<unsigned long long>(left % HOUR / MINUTE), static_cast<unsigned long long>(left % MINUTE));
  else
    n = std::snprintf(buf, sizeof buf, "%s%02llu:%02llu:%02llu", negative ? "-" : "",
                      static_cast<unsigned long long>(left / HOUR), static_cast<unsigned long long>(left % HOUR / MINUTE),
                      static_cast<unsigned long long>(left % MINUTE));
  return std::string(buf, n > 0 ? size_t(n) : 0);
}

int64_t Duration::ReadStored(std::string_view text, const std::string& key) {
  if (std::optional<int64_t> seconds = Parse(text)) return *seconds;
  // Once per key and text: a page that lays its cards out again each payout would repeat it.
  static std::set<std::pair<std::string, std::string>> warned;
  if (warned.emplace(key, std::string(text)).second)
    Log::Warning("countdown " + key + " holds " + Log::Quote(std::string(text), 32) +
                 ", not [-][d.]hh:mm:ss; read as " + Format(FULL));
  return FULL;
}

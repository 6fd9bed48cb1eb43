/*
 * Shifts the inner clock's date onto a chosen one while its time of day passes through. Dates
 * become day numbers, so the days passed since construction can be added and turned back into a
 * date, which takes care of month ends and leap years. ParseDate uses the same round trip to turn
 * down days that do not exist.
 */
#include "engine/core/DatedClock.h"

#include <charconv>

namespace {
// Days since 1970-01-01 of a proleptic Gregorian date.
long DaysFromCivil(int y, int m, int d) {
  // Counting years from March puts the leap day last: 1970-01-01 becomes year 1969, era 4, day 306
  // of the year, and the sum is 719468, which the final subtraction brings to 0.
  y -= m <= 2;
  const long era = (y >= 0 ? y : y - 399) / 400;
  const long yoe = y - era * 400;
  const long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

void CivilFromDays(long z, int& y, int& m, int& d) {
  z += 719468;
  const long era = (z >= 0 ? z : z - 146096) / 146097;
  const long doe = z - era * 146097;
  const long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const long mp = (5 * doy + 2) / 153;
  d = int(doy - (153 * mp + 2) / 5 + 1);
  m = int(mp < 10 ? mp + 3 : mp - 9);
  y = int(yoe + era * 400 + (m <= 2));
}

bool Number(std::string_view s, int& out) {
  if (s.empty()) return false;
  // from_chars would take a leading minus sign, so only digits get that far.
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return std::from_chars(s.data(), s.data() + s.size(), out).ec == std::errc{};
}
}  // namespace

DatedClock::DatedClock(Clock& inner, LocalDateTime date) : inner_(inner), date_(date) {
  LocalDateTime now = inner_.LocalNow();
  innerStartDay_ = DaysFromCivil(now.year, now.month, now.day);
}

// inner must not be null: it is dereferenced before ownership moves.
DatedClock::DatedClock(std::unique_ptr<Clock> inner, LocalDateTime date) : DatedClock(*inner, date) {
  owned_ = std::move(inner);
}

LocalDateTime DatedClock::LocalNow() {
  LocalDateTime now = inner_.LocalNow();
  const long passed = DaysFromCivil(now.year, now.month, now.day) - innerStartDay_;
  // With 2024-02-28 chosen and two midnights passed, this gives 2024-03-01.
  CivilFromDays(DaysFromCivil(date_.year, date_.month, date_.day) + passed, now.year, now.month, now.day);
  return now;
}

std::optional<LocalDateTime> DatedClock::ParseDate(std::string_view text) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  LocalDateTime d;
  if (!Number(text.substr(0, 4), d.year) || !Number(text.substr(5, 2), d.month) ||
      !Number(text.substr(8, 2), d.day))
    return std::nullopt;
  if (d.year < 1970 || d.month < 1 || d.month > 12 || d.day < 1) return std::nullopt;
  int y = 0, m = 0, day = 0;
  CivilFromDays(DaysFromCivil(d.year, d.month, d.day), y, m, day);
  if (m != d.month || day != d.day) return std::nullopt;  // 31 April rolls into May
  d.hour = d.minute = d.second = 0;
  return d;
}

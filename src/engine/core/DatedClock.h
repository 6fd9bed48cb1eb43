#pragma once
#include <memory>
#include <optional>
#include <string_view>

#include "engine/core/Time.h"

// Another clock's time on a chosen calendar date: the running seconds and the time of day are the
// other clock's, the date starts at the chosen one and turns over at the other's midnights.
class DatedClock : public Clock {
 public:
  DatedClock(Clock& inner, LocalDateTime date);
  DatedClock(std::unique_ptr<Clock> inner, LocalDateTime date);  // owns the other clock
  double Now() override { return inner_.Now(); }
  LocalDateTime LocalNow() override;

  // "YYYY-MM-DD" of a real day (no 31 April, 29 February in leap years only), years 1970 to 9999.
  static std::optional<LocalDateTime> ParseDate(std::string_view text);

 private:
  std::unique_ptr<Clock> owned_;
  Clock& inner_;
  LocalDateTime date_;
  long innerStartDay_;  // days since 1970 of the inner clock's date when this one was made
};

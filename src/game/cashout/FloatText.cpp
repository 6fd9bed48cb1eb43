#include "game/cashout/FloatText.h"

#include <charconv>
#include <cmath>

std::string FloatText::Cents(float value) {
  // volatile keeps each step in single precision, as the amount is stored.
  volatile float scaled = value * 100.0f;
  volatile float cents = std::nearbyint(float(scaled));  // the default rounding: half to even
  float rounded = float(cents) / 100.0f;
  if (rounded == 0) rounded = 0;  // no "-0"
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, rounded, std::chars_format::fixed);
  return std::string(buf, r.ptr);
}

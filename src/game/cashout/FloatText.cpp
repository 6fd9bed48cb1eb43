#include "game/cashout/FloatText.h"

#include <cmath>

#include "engine/core/FloatFormat.h"

std::string FloatText::Cents(float value) {
  // volatile keeps each step in single precision, as the amount is stored.
  volatile float scaled = value * 100.0f;
  volatile float cents = std::nearbyint(float(scaled));  // the default rounding: half to even
  float rounded = float(cents) / 100.0f;
  if (rounded == 0) rounded = 0;  // no "-0"
  return FloatFormat::ShortestFixed(rounded);
}

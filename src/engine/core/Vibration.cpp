/*
 * Forwards pulses of positive length to one shared handler, and drops them while none is set.
 */
#include "engine/core/Vibration.h"

namespace {
Vibration::Handler& Current() {
  static Vibration::Handler handler;
  return handler;
}
}  // namespace

void Vibration::Pulse(int milliseconds) {
  if (Current() && milliseconds > 0) Current()(milliseconds);
}

void Vibration::SetHandler(Handler handler) { Current() = std::move(handler); }

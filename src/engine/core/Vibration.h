#pragma once
#include <functional>

// The device's vibration, where the platform has one (the page: the browser's vibrate). Without a
// handler a pulse does nothing. Main thread only.
class Vibration {
 public:
  using Handler = std::function<void(int milliseconds)>;
  static void Pulse(int milliseconds);
  static void SetHandler(Handler handler);  // empty: none
};

#pragma once

// What the game does when it leaves the front (focus lost, minimised, the app sent to the
// background) and when it comes back: its game time and its sounds hold still meanwhile, and the
// store is written at once, since a phone may end the process while it is away. Real time runs on.
class FrontPause {
 public:
  static void Apply(bool inFront);
};

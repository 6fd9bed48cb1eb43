#pragma once
#include "engine/core/Component.h"

// A strip across the screen that sweeps in, holds and sweeps out again (about a second in all),
// then hides. It lets presses through, so play goes on under it.
class StageBanner : public Component {
 public:
  float slideSeconds = 0.22f;  // scene
  float holdSeconds = 0.56f;   // scene
  float offscreenX = 1200;     // scene: canvas units left and right of its resting place

  void Play();
  bool IsPlaying() const { return playing_; }
  float TotalSeconds() const { return 2 * slideSeconds + holdSeconds; }

 private:
  bool playing_ = false;
};

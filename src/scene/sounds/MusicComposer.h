#pragma once
#include <cstdint>

#include "engine/audio/AudioClip.h"

// The calm background loop: soft pads, a plucked arpeggio and a round bass over four chords.
class MusicComposer {
 public:
  static constexpr int RATE = 44100;  // the mixer's own rate: played as it is, with no resampling on the first frame
  static constexpr float BPM = 96;
  static constexpr int BARS = 4;
  static constexpr float PEAK = 0.2f;  // well below the effects: it plays all the time
  // Length is exactly BARS bars; notes ringing past the end wrap to the start, so it loops seamlessly.
  static AudioClip Compose(uint32_t seed);
};

#pragma once

// The global listener volume (0..1): scales every source, music and effects alike.
class AudioListenerVolume {
 public:
  static float Get() { return volume_; }
  static void Set(float volume);  // clamped to 0..1; the running audio system applies it at once

 private:
  static inline float volume_ = 1;
};

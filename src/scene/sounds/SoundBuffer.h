#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

// A mono float sound being synthesised: tones, bells and filtered noise are mixed in, then it is
// levelled and turned into a 16-bit clip. A looping buffer wraps writes past its end to its start,
// so the clip repeats without a seam.
class SoundBuffer {
 public:
  SoundBuffer(int sampleRate, float seconds, bool loop = false);

  int Rate() const { return rate_; }
  size_t Size() const { return data_.size(); }
  float Seconds() const { return float(data_.size()) / float(rate_); }
  const std::vector<float>& Samples() const { return data_; }

  // Decaying envelope: linear attack (s), then exp(-t / decay), faded to zero by the end of dur.
  struct Envelope {
    float attack = 0.002f, decay = 0.2f;
  };
  // Sine whose frequency glides exponentially from f0 to f1 over `glide` seconds (0 = whole note).
  void Tone(float start, float dur, float f0, float f1, float amp, Envelope env, float glide = 0);
  // A note made of harmonics: partial k has frequency f * ratios[k], amplitude amps[k] and its
  // own decay scaled by decayScale[k] (a bell or a pluck, depending on the numbers).
  void Partials(float start, float dur, float f, float amp, Envelope env, const std::vector<float>& ratios,
                const std::vector<float>& amps, const std::vector<float>& decayScale);
  // Two-operator FM: modulator at f * ratio with an index that decays with the envelope.
  void Fm(float start, float dur, float f, float ratio, float index, float amp, Envelope env);
  // White noise through a band-pass whose centre glides from c0 to c1 Hz (q ~ 0.5..8).
  void BandNoise(float start, float dur, float c0, float c1, float q, float amp, Envelope env, uint32_t seed);
  // White noise through one-pole low-pass and high-pass filters (Hz; 0 = off).
  void Noise(float start, float dur, float lowpass, float highpass, float amp, Envelope env, uint32_t seed);

  // Adds another buffer of the same length and rate, sample by sample.
  void Mix(const SoundBuffer& other);
  float Peak() const;
  // Scales so the loudest sample sits at `peak` (0..1); silence stays silence.
  void Normalize(float peak);
  AudioClip ToClip(const std::string& name) const;

 private:
  class Cursor;

  int rate_;
  bool loop_;
  std::vector<float> data_;
};

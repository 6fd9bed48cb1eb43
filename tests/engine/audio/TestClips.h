/*
 * Builds a clip in memory, so tests get a known length, channel count and rate without a sound
 * file.
 */
#pragma once
#include <cmath>
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"

// A quiet sine tone of the given length.
inline AudioClip MakeTone(const std::string& name, float seconds, int channels = 1, int rate = 22050) {
  auto d = std::make_shared<AudioClipData>();
  d->name = name;
  d->sampleRate = rate;
  d->channels = channels;
  size_t frames = size_t(seconds * float(rate));
  d->samples.resize(frames * size_t(channels));
  // Samples are interleaved, so i / channels is the frame number and every channel of a frame gets
  // the same value.
  for (size_t i = 0; i < d->samples.size(); ++i)
    d->samples[i] = int16_t(3000 * std::sin(double(i / size_t(channels)) * 2 * 3.14159265 * 440 / rate));
  return d;
}

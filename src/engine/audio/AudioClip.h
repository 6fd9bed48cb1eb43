#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// PCM sound in memory: signed 16-bit, interleaved when stereo.
struct AudioClipData {
  std::string name;
  int sampleRate = 44100;
  int channels = 1;
  std::vector<int16_t> samples;
  float Length() const { return channels > 0 && sampleRate > 0 ? float(samples.size()) / channels / sampleRate : 0.f; }
};
using AudioClip = std::shared_ptr<const AudioClipData>;

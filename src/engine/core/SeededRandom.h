#pragma once
#include <cstdint>

// A small deterministic generator of its own, for procedural art and sound: same seed, same
// sequence on any platform, whatever else draws from Random meanwhile.
class SeededRandom {
 public:
  explicit SeededRandom(uint64_t seed) : state_(seed ^ 0x9E3779B97F4A7C15ULL) {}

  uint32_t Next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return uint32_t((z ^ (z >> 31)) >> 16);
  }
  // 0..1, upper end exclusive.
  float Unit() { return float(Next() >> 8) * (1.f / 16777216.f); }
  float Range(float lo, float hi) { return lo + (hi - lo) * Unit(); }
  // lo inclusive, hi exclusive (hi <= lo answers lo).
  int Int(int lo, int hi) { return hi <= lo ? lo : lo + int(Next() % uint32_t(hi - lo)); }

 private:
  uint64_t state_;
};

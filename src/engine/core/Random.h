#pragma once
#include <cstdint>
#include <random>

// The one source of randomness; a seed makes a run repeatable.
class Random {
 public:
  static void InitState(uint64_t seed) { engine_.seed(seed); }
  // Integers: min inclusive, max exclusive (max <= min answers min).
  static int Range(int min, int maxExclusive);
  // Floats: both ends inclusive.
  static float Range(float min, float max);
  static float value();  // 0..1 inclusive
  static std::mt19937_64& Engine() { return engine_; }

 private:
  static inline std::mt19937_64 engine_{0x5eedULL};
};

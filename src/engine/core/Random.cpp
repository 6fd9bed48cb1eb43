#include "engine/core/Random.h"

// Own mapping instead of std distributions so a seed gives the same run with any standard library.
int Random::Range(int min, int maxExclusive) {
  if (maxExclusive <= min) return min;
  uint64_t span = uint64_t(int64_t(maxExclusive) - int64_t(min));
  uint64_t limit = UINT64_MAX - (UINT64_MAX % span);
  uint64_t r;
  do r = engine_(); while (r >= limit);
  return int(int64_t(min) + int64_t(r % span));
}

float Random::value() { return float(double(engine_() >> 11) / double((1ULL << 53) - 1)); }

float Random::Range(float min, float max) { return min + (max - min) * value(); }

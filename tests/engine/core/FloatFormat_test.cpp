/*
 * Holds FloatFormat's writers to std::to_chars and its parsers to a table of expected results.
 * StdShortest and StdFixed produce the reference text, and the portable writers must match it
 * character for character, first over the Landmarks and seeded random finite floats, then over
 * infinities and NaNs. Both parsers run through the same rows of accepted and refused strings.
 */
#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "engine/core/FloatFormat.h"

namespace {
// to_chars writes no terminating zero, so the string is cut at the end pointer it returns.
std::string StdShortest(float v) {
  char text[64];
  return std::string(text, std::to_chars(text, text + sizeof text, v).ptr);
}
// Without an exponent the smallest float, 1e-45, takes 47 characters: "0.", 44 zeros and a 1. That
// still fits the buffer.
std::string StdFixed(float v) {
  char text[64];
  return std::string(text, std::to_chars(text, text + sizeof text, v, std::chars_format::fixed).ptr);
}

// Values where the two notations trade places, where whole numbers stop being exact, the powers of two
// (whose lower neighbour is nearer than the upper), the limits, and amounts as the game shows them.
std::vector<float> Landmarks() {
  std::vector<float> v = {0.f, -0.f, 0.1f, 0.5f, 1.f, -1.f, 2.5f, 9.99f, 10.f, 100.f, 1e4f, 99999.f, 1e5f, 123456.f,
    1234567.f, 1200000.f, 16777216.f, 16777217.f, 123456789.f, 1e8f, 1e9f, 1e10f, 3e20f, 1e-4f, 1.5e-5f, 1e-5f,
    0.001f, 0.3f, 2.75f, 12.34f, 1000000.f, 0.000123f, 5e-7f, std::numeric_limits<float>::max(),
    std::numeric_limits<float>::min(), std::numeric_limits<float>::denorm_min(), std::numeric_limits<float>::lowest(),
    std::numeric_limits<float>::epsilon()};
  // From the smallest subnormal, 2^-149, to the largest finite power of two.
  for (int e = -149; e <= 127; ++e) {
    float p = std::ldexp(1.f, e);
    v.push_back(p);
    v.push_back(std::nextafter(p, 0.f));
    // At e = 127 the target 2 * p is infinity, but it only gives the direction: the result is the
    // next finite float.
    v.push_back(std::nextafter(p, 2 * p));
  }
  for (int e = -45; e <= 38; ++e) v.push_back(std::pow(10.f, float(e)));
  return v;
}
}  // namespace

// The portable forms stand in for <charconv> in the browser build: each must write what it writes.
TEST(FloatFormat, PortableFormsWriteWhatCharconvWrites) {
  std::vector<float> values = Landmarks();
  std::mt19937 random(7);
  std::uniform_int_distribution<uint32_t> bits;
  for (int i = 0; i < 20000; ++i) {
    // Random bits rather than random values reach every exponent, tiny and huge alike; the
    // infinities and NaNs among them are skipped.
    float f = std::bit_cast<float>(bits(random));
    if (std::isfinite(f)) values.push_back(f);
  }
  std::uniform_real_distribution<float> amounts(0.f, 100000.f);
  // Rounded to two decimals: 1234.567 becomes 123457 and then 1234.57.
  for (int i = 0; i < 5000; ++i) values.push_back(std::round(amounts(random) * 100.f) / 100.f);
  for (float f : values) {
    ASSERT_EQ(FloatFormat::PortableShortest(f), StdShortest(f)) << std::bit_cast<uint32_t>(f);
    ASSERT_EQ(FloatFormat::PortableShortestFixed(f), StdFixed(f)) << std::bit_cast<uint32_t>(f);
    ASSERT_EQ(FloatFormat::Shortest(f), StdShortest(f));
  }
}

TEST(FloatFormat, NonFiniteValuesAreNamed) {
  const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
  for (float f : {inf, -inf, nan, -nan}) {
    EXPECT_EQ(FloatFormat::PortableShortest(f), StdShortest(f));
    EXPECT_EQ(FloatFormat::PortableShortestFixed(f), StdFixed(f));
  }
}

TEST(FloatFormat, ParseTakesWholeNumbersOnly) {
  struct Case {
    const char* text;
    bool ok;
    double value;
  };
  const Case cases[] = {{"0.1", true, 0.1}, {"-2.5", true, -2.5}, {"1e+20", true, 1e20}, {"3", true, 3},
    {"1.5e-07", true, 1.5e-7}, {"", false, 0}, {"+1", false, 0}, {" 1", false, 0}, {"1 ", false, 0},
    {"1x", false, 0}, {"0x10", false, 0}, {"abc", false, 0}, {"1e999", false, 0}, {"-", false, 0}};
  for (const Case& c : cases) {
    for (bool portable : {false, true}) {
      // A refused text must leave the output untouched, so 42, which no row parses to, has to
      // survive.
      double out = 42;
      bool ok = portable ? FloatFormat::PortableParse(c.text, out) : FloatFormat::Parse(c.text, out);
      EXPECT_EQ(ok, c.ok) << c.text << (portable ? " portable" : "");
      EXPECT_EQ(out, c.ok ? c.value : 42) << c.text;
    }
  }
}

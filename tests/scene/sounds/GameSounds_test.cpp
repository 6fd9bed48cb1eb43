#include "scene/sounds/GameSounds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "scene/sounds/SoundBuffer.h"

namespace {
int Peak(const AudioClip& c) {
  int p = 0;
  for (int16_t s : c->samples) p = std::max(p, std::abs(int(s)));
  return p;
}

TEST(GameSounds, EveryClipIsAudibleAndBelowFullScale) {
  // Scenario: each clip the sound manager plays exists, is mono, not silent and never clips.
  const GameSounds& s = GameSounds::Get();
  std::vector<AudioClip> all = s.All();
  ASSERT_EQ(all.size(), 18u);
  for (const AudioClip& c : all) {
    ASSERT_TRUE(c);
    SCOPED_TRACE(c->name);
    EXPECT_TRUE(c->sampleRate == 22050 || c->sampleRate == 44100);
    EXPECT_EQ(c->channels, 1);
    ASSERT_FALSE(c->samples.empty());
    int peak = Peak(c);
    EXPECT_LT(peak, 32767 * 95 / 100);
    EXPECT_GT(peak, 32767 / 10);
    if (c != s.music) {
      // effects are cut after 3 seconds and must not end on a click
      EXPECT_LT(c->Length(), 3.f);
      EXPECT_LT(std::abs(int(c->samples.back())), 33);
    }
  }
}

TEST(GameSounds, MusicIsQuieterThanEffectsAndLoopsWithoutASeam) {
  // Scenario: the music loops for the whole game under the effects.
  const GameSounds& s = GameSounds::Get();
  const std::vector<int16_t>& m = s.music->samples;
  EXPECT_GE(s.music->Length(), 8.f);
  EXPECT_LE(s.music->Length(), 16.f);
  for (const AudioClip& c : s.All()) {
    if (c != s.music) {
      EXPECT_LT(Peak(s.music), Peak(c)) << c->name;
    }
  }
  // the jump from the last sample back to the first is no bigger than a normal step inside
  std::vector<int> steps;
  for (size_t i = 1; i < m.size(); ++i) steps.push_back(std::abs(int(m[i]) - int(m[i - 1])));
  std::nth_element(steps.begin(), steps.begin() + steps.size() * 99 / 100, steps.end());
  int typical = steps[steps.size() * 99 / 100];
  EXPECT_LE(std::abs(int(m.front()) - int(m.back())), typical);
}

TEST(GameSounds, SameSeedSameSamples) {
  // Scenario: synthesis is repeatable.
  GameSounds a = GameSounds::Build(5), b = GameSounds::Build(5);
  std::vector<AudioClip> ca = a.All(), cb = b.All();
  for (size_t i = 0; i < ca.size(); ++i) EXPECT_EQ(ca[i]->samples, cb[i]->samples) << ca[i]->name;
}

TEST(SoundBuffer, LoopingBufferWrapsTheTailToTheStart) {
  // Scenario: a note that rings past the end of a loop continues at its start; a plain buffer drops it.
  SoundBuffer loop(1000, 1.f, true), plain(1000, 1.f, false);
  for (SoundBuffer* b : {&loop, &plain}) b->Tone(0.9f, 0.3f, 50, 50, 0.5f, {0.f, 10.f});
  auto energy = [](const SoundBuffer& b, size_t from, size_t to) {
    double e = 0;
    for (size_t i = from; i < to; ++i) e += b.Samples()[i] * b.Samples()[i];
    return e;
  };
  EXPECT_GT(energy(loop, 0, 150), 10.0);
  EXPECT_EQ(energy(plain, 0, 150), 0.0);
}

TEST(SoundBuffer, ClipClampsAndDropsNonFiniteSamples) {
  // Scenario: a runaway filter must not wrap around or leak NaN into the 16-bit clip.
  SoundBuffer b(1000, 0.004f);
  b.Tone(0, 0.004f, 100, 100, 3.f, {0.f, 0.f});  // far above full scale
  AudioClip loud = b.ToClip("loud");
  EXPECT_EQ(Peak(loud), 32767);
  SoundBuffer silent(1000, 0.01f);
  silent.Normalize(0.5f);
  EXPECT_EQ(silent.Peak(), 0.f);
  const float nan = std::numeric_limits<float>::quiet_NaN();
  SoundBuffer broken(1000, 0.01f);
  broken.Tone(0, 0.01f, 100, 100, nan, {0.f, 1.f});
  AudioClip clip = broken.ToClip("broken");
  for (int16_t v : clip->samples) EXPECT_EQ(v, 0);
}
}  // namespace

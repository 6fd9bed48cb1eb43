#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <thread>
#include <vector>

#include "engine/audio/TestClips.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/platform/sdl/SdlAudioBackend.h"
#include "engine/core/Engine.h"

// The real mixer on SDL's dummy driver: no sound card needed, but channels play in real time.
struct SdlAudio : ::testing::Test {
  SdlAudioBackend backend;
  void SetUp() override {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_TRUE(backend.Open());
  }
  // Polls the backend until cond holds or two seconds pass.
  template <class F>
  bool Eventually(F cond) {
    for (int i = 0; i < 200; ++i) {
      backend.Update(0.01f);
      if (cond()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
  }
};

TEST_F(SdlAudio, ManyOverlappingVoicesAllStart) {
  // More effects than the first channel pool holds: the pool grows instead of dropping sounds.
  AudioClip mono = MakeTone("mono", 1.0f), stereo = MakeTone("stereo", 1.0f, 2, 44100);
  std::vector<int> voices;
  for (int i = 0; i < SdlAudioBackend::INITIAL_CHANNELS + 8; ++i)
    voices.push_back(backend.Start(i % 2 ? mono : stereo, 0.1f, false, i % 3 ? 1.f : 1.5f));
  for (int v : voices) {
    EXPECT_GT(v, 0);
    EXPECT_TRUE(backend.IsPlaying(v));
  }
  EXPECT_GE(backend.ChannelCount(), SdlAudioBackend::INITIAL_CHANNELS + 8);
  EXPECT_EQ(backend.CachedChunks(), 4u);  // two clips at two pitches

  backend.Stop(voices[3]);
  EXPECT_FALSE(backend.IsPlaying(voices[3]));
  EXPECT_TRUE(backend.IsPlaying(voices[4]));
  backend.StopAll();
  for (int v : voices) EXPECT_FALSE(backend.IsPlaying(v));
}

TEST_F(SdlAudio, ShortVoiceEndsLoopingVoiceDoesNot) {
  AudioClip blip = MakeTone("blip", 0.05f);
  int once = backend.Start(blip, 0.2f, false, 1);
  int looping = backend.Start(blip, 0.2f, true, 1);
  ASSERT_GT(once, 0);
  ASSERT_GT(looping, 0);
  EXPECT_TRUE(Eventually([&] { return !backend.IsPlaying(once); }));
  EXPECT_TRUE(backend.IsPlaying(looping));
  backend.SetVolume(looping, 0);
  EXPECT_TRUE(backend.IsPlaying(looping));
  // A finished voice's channel is reused, and the old id stays stopped.
  int next = backend.Start(blip, 0.2f, true, 1);
  backend.Stop(once);
  EXPECT_TRUE(backend.IsPlaying(next));
}

TEST_F(SdlAudio, EveryFormatBecomesTheSameLengthAtTheDevice) {
  // Half a second is half a second at the device's 44.1 kHz stereo whether it was copied in or resampled.
  struct Case {
    int channels, rate;
  } cases[] = {{1, 44100}, {2, 44100}, {1, 22050}, {2, 22050}};
  const size_t halfSecond = 44100 / 2 * 2 * sizeof(int16_t);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.channels) + " channels at " + std::to_string(c.rate) + " Hz");
    AudioClip clip = MakeTone("tone", 0.5f, c.channels, c.rate);
    size_t before = backend.CachedChunkBytes();
    int voice = backend.Start(clip, 0.1f, false, 1);
    EXPECT_GT(voice, 0);
    EXPECT_TRUE(backend.IsPlaying(voice));
    EXPECT_NEAR(double(backend.CachedChunkBytes() - before), double(halfSecond), 64.0);
    backend.Stop(voice);
  }
}

TEST_F(SdlAudio, ClosingIsOverBeforeTheNextOpen) {
  // The device closes on a thread of its own; opening right after must wait for it, not fail.
  AudioClip blip = MakeTone("blip", 0.2f, 1, 44100);
  for (int round = 0; round < 3; ++round) {
    backend.Close();
    EXPECT_FALSE(backend.IsOpen());
    ASSERT_TRUE(backend.Open()) << backend.LastError();
    int voice = backend.Start(blip, 0.1f, false, 1);
    EXPECT_GT(voice, 0);
    EXPECT_TRUE(backend.IsPlaying(voice));
  }
}

TEST_F(SdlAudio, UnusableClipsAreRefused) {
  auto odd = std::make_shared<AudioClipData>();
  odd->name = "odd";
  odd->channels = 0;
  odd->samples = {1, 2, 3};
  EXPECT_EQ(backend.Start(odd, 1, false, 1), 0);
  EXPECT_EQ(backend.Start(nullptr, 1, false, 1), 0);
  EXPECT_EQ(backend.Start(std::make_shared<AudioClipData>(), 1, false, 1), 0);
  auto torn = std::make_shared<AudioClipData>(*MakeTone("torn", 0.1f, 2));
  torn->samples.push_back(5);  // half a stereo frame at the end
  EXPECT_GT(backend.Start(torn, 1, false, 1), 0);
}

TEST(SdlAudioSystem, SourcesPlayThroughTheSystem) {
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  ManualClock clock;
  Engine engine{clock, 1.f / 60.f};
  auto backend = std::make_unique<SdlAudioBackend>();
  ASSERT_TRUE(backend->Open());
  AudioSystem audio(std::move(backend));
  audio.Install(engine);
  AudioSystem::SetCurrent(&audio);
  auto* s = engine.scene().CreateObject("Speaker")->AddComponent<AudioSource>();
  s->PlayOneShot(MakeTone("hit", 1.0f));  // the clip dies here; its voice keeps it alive
  engine.RunFrames(3);
  EXPECT_TRUE(s->isPlaying());
  s->clip = MakeTone("music", 0.05f);
  s->loop = true;
  s->Play();
  s->Stop();
  EXPECT_FALSE(s->isPlaying());
  s->Play();
  engine.RunFrames(3);
  EXPECT_TRUE(s->isPlaying());
}

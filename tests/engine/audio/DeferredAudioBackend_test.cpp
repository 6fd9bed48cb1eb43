#include <gtest/gtest.h>

#include <algorithm>
#include <future>
#include <string>
#include <vector>

#include "TestClips.h"
#include "engine/audio/DeferredAudioBackend.h"

namespace {
// Records every call; Open blocks until the test lets it answer, as a slow device search does.
struct GatedBackend : AudioBackend {
  std::vector<std::string>* log;
  std::shared_future<bool> answer;
  int next = 100;
  GatedBackend(std::vector<std::string>* l, std::shared_future<bool> a) : log(l), answer(std::move(a)) {}
  bool Open() override { return answer.get(); }
  void Close() override { log->push_back("Close"); }
  int Start(const AudioClip& clip, float volume, bool loop, float) override {
    log->push_back("Start " + clip->name + " " + std::to_string(int(volume * 10)) + (loop ? " loop" : ""));
    return next++;
  }
  void Stop(int voice) override { log->push_back("Stop " + std::to_string(voice)); }
  void StopAll() override { log->push_back("StopAll"); }
  void SetVolume(int voice, float v) override {
    log->push_back("SetVolume " + std::to_string(voice) + " " + std::to_string(int(v * 10)));
  }
  bool IsPlaying(int) const override { return true; }
  void Update(float) override {}
  void SetPaused(bool paused) override { log->push_back(paused ? "Pause" : "Resume"); }
  const char* Name() const override { return "gated"; }
};

struct Deferred {
  std::vector<std::string> log;
  std::promise<bool> gate;
  std::vector<bool> reported;
  DeferredAudioBackend backend{std::make_unique<GatedBackend>(&log, gate.get_future().share()),
                               [this](bool opened) { reported.push_back(opened); }};
  void Answer(bool opened) {
    gate.set_value(opened);
    backend.WaitUntilSettled();
  }
};
}  // namespace

// Sounds asked for while the device opens: the music loop and a fresh effect start once it is open,
// at the volume last set; an effect asked for too long before, or stopped meanwhile, never starts.
TEST(DeferredAudioBackend, WhatWaitedStartsOnceOpen) {
  Deferred d;
  ASSERT_TRUE(d.backend.Open());
  AudioClip music = MakeTone("music", 2.f), tick = MakeTone("tick", 0.5f), click = MakeTone("click", 0.5f),
            hit = MakeTone("hit", 0.5f);
  int m = d.backend.Start(music, 0.5f, true, 1);
  int old = d.backend.Start(tick, 1.f, false, 1);
  d.backend.Update(DeferredAudioBackend::STALE_SECONDS + 0.05f);
  int stopped = d.backend.Start(click, 1.f, false, 1);
  int fresh = d.backend.Start(hit, 1.f, false, 1);
  for (int v : {m, old, stopped, fresh}) EXPECT_GT(v, 0);
  EXPECT_TRUE(d.backend.IsPlaying(m));
  d.backend.Stop(stopped);
  d.backend.SetVolume(m, 0.3f);
  EXPECT_TRUE(d.log.empty()) << "nothing reaches the device before it is open";

  d.Answer(true);
  d.backend.Update(0.01f);
  EXPECT_EQ(d.reported, std::vector<bool>{true});
  std::sort(d.log.begin(), d.log.end());
  EXPECT_EQ(d.log, (std::vector<std::string>{"Start hit 10", "Start music 3 loop"}));

  d.log.clear();
  d.backend.SetVolume(m, 0.8f);
  int later = d.backend.Start(tick, 0.2f, false, 1);
  d.backend.Stop(m);
  EXPECT_GT(later, 0);
  EXPECT_EQ(d.log.size(), 3u);
  EXPECT_EQ(d.log[0].rfind("SetVolume 1", 0), 0u) << d.log[0];
  EXPECT_EQ(d.log[1], "Start tick 2");
  EXPECT_EQ(d.log[2].rfind("Stop 1", 0), 0u) << d.log[2];
  d.backend.Update(0.01f);
  EXPECT_EQ(d.reported.size(), 1u) << "the result is reported once";
}

// No device: the game goes on silently, told once; what waited is dropped.
TEST(DeferredAudioBackend, AFailedOpenPlaysNothing) {
  Deferred d;
  ASSERT_TRUE(d.backend.Open());
  d.backend.Start(MakeTone("music", 2.f), 0.5f, true, 1);
  d.Answer(false);
  d.backend.Update(0.01f);
  d.backend.Update(0.01f);
  EXPECT_EQ(d.reported, std::vector<bool>{false});
  EXPECT_EQ(d.backend.Start(MakeTone("tick", 0.1f), 1, false, 1), 0);
  d.backend.Close();
  EXPECT_TRUE(d.log.empty());
}

// Closing while the device is still opening waits for it, then closes it.
TEST(DeferredAudioBackend, CloseWaitsForTheOpen) {
  Deferred d;
  ASSERT_TRUE(d.backend.Open());
  auto closing = std::async(std::launch::async, [&] { d.backend.Close(); });
  d.gate.set_value(true);
  closing.get();
  EXPECT_EQ(d.log, std::vector<std::string>{"Close"});
  EXPECT_FALSE(d.backend.Open()) << "closed for good";
}

// Paused while the device still opens (the game left the front at start-up): the device starts paused
// and what waited for it does not grow stale meanwhile; resuming passes on.
TEST(DeferredAudioBackend, APauseBeforeTheDeviceOpensReachesIt) {
  Deferred d;
  d.backend.Open();
  d.backend.SetPaused(true);
  d.backend.Start(MakeTone("hit", 0.1f), 1, false, 1);
  for (int i = 0; i < 60; ++i) d.backend.Update(1.f / 60.f);  // a second away, longer than the effect
  d.Answer(true);
  d.backend.Update(1.f / 60.f);
  d.backend.SetPaused(false);
  EXPECT_EQ(d.log, (std::vector<std::string>{"Pause", "Start hit 10", "Resume"}));
}

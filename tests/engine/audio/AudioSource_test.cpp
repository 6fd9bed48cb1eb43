/*
 * Checks how AudioSource components start, change and end voices, using a silent backend that
 * records each start. Calls on a source go through the current AudioSystem to the backend, and
 * time passes only when a test runs engine frames, so voice lengths can be counted in frames. The
 * listener volume is reached through static calls and is not part of the fixture, which therefore
 * resets it around each test.
 */
#include <gtest/gtest.h>

#include "TestClips.h"
#include "engine/audio/AudioListenerVolume.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/null/NullAudioBackend.h"
#include "engine/core/Engine.h"

// An engine stepping 1/60 s per frame with the silent backend installed.
struct AudioFixture : ::testing::Test {
  // Must stay above engine, whose initializer uses it.
  ManualClock clock;
  Engine engine{clock, 1.f / 60.f};
  // Not owned: the backend belongs to audio, so this pointer dangles once audio is reset.
  NullAudioBackend* backend = nullptr;
  // Declared after engine, so it is destroyed first, while the scene's sources still exist.
  std::unique_ptr<AudioSystem> audio;
  AudioClip tone = MakeTone("tone", 0.5f);   // 30 frames
  AudioClip blip = MakeTone("blip", 0.1f);   // 6 frames
  AudioFixture() {
    auto b = std::make_unique<NullAudioBackend>();
    // The raw pointer is taken before the move, which leaves b null.
    backend = b.get();
    audio = std::make_unique<AudioSystem>(std::move(b));
    audio->Install(engine);
    AudioSystem::SetCurrent(audio.get());
    AudioListenerVolume::Set(1);
  }
  ~AudioFixture() override { AudioListenerVolume::Set(1); }
  AudioSource* NewSource(const char* name = "Speaker") {
    auto* s = engine.scene().CreateObject(name)->AddComponent<AudioSource>();
    s->clip = tone;
    return s;
  }
};

TEST_F(AudioFixture, PlayRunsForTheClipLengthThenStops) {
  AudioSource* s = NewSource();
  s->volume = 0.5f;
  s->Play();
  ASSERT_EQ(backend->Started().size(), 1u);
  EXPECT_EQ(backend->Started()[0].clipName, "tone");
  EXPECT_FLOAT_EQ(backend->Started()[0].volume, 0.5f);
  EXPECT_FALSE(backend->Started()[0].loop);
  // The clip lasts 30 frames: after 29 it still plays, after 31 it is over. Frame 30 itself is
  // left unchecked, so rounding in the summed steps cannot tip the result.
  engine.RunFrames(29);
  EXPECT_TRUE(s->isPlaying());
  engine.RunFrames(2);
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(backend->PlayingVoices(), 0u);
}

TEST_F(AudioFixture, LoopKeepsPlayingUntilStopped) {
  AudioSource* s = NewSource();
  s->loop = true;
  s->Play();
  engine.RunFrames(200);
  EXPECT_TRUE(s->isPlaying());
  EXPECT_TRUE(backend->Started()[0].loop);
  s->Stop();
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(backend->PlayingVoices(), 0u);
}

TEST_F(AudioFixture, PlayAgainRestartsTheOneVoice) {
  AudioSource* s = NewSource();
  s->Play();
  engine.RunFrames(20);
  s->Play();
  EXPECT_EQ(backend->StartCount("tone"), 2);
  EXPECT_EQ(backend->PlayingCount("tone"), 1);
  // By now 40 frames have passed since the first Play, more than the clip's 30, so only a voice
  // begun afresh at frame 20 can still be playing.
  engine.RunFrames(20);  // the restarted voice has its full length again
  EXPECT_TRUE(s->isPlaying());
}

TEST_F(AudioFixture, OneShotsOverlapEachOtherAndTheMainVoice) {
  // Two effects requested in the same frame both play to the end.
  AudioSource* s = NewSource();
  s->Play();
  s->PlayOneShot(blip, 0.5f);
  s->PlayOneShot(blip);
  EXPECT_EQ(backend->PlayingCount("blip"), 2);
  EXPECT_EQ(backend->PlayingCount("tone"), 1);
  EXPECT_FLOAT_EQ(backend->Started()[1].volume, 0.5f);
  // Seven frames outlast the 6-frame blips but not the 30-frame tone.
  engine.RunFrames(7);
  EXPECT_EQ(backend->PlayingCount("blip"), 0);
  EXPECT_TRUE(s->isPlaying());
  s->PlayOneShot(blip);
  s->Stop();  // stop silences the one-shots as well
  EXPECT_EQ(backend->PlayingVoices(), 0u);
}

TEST_F(AudioFixture, VolumeChangesReachPlayingVoicesWithinTheFrame) {
  AudioSource* music = NewSource("Music");
  music->loop = true;
  music->Play();
  AudioSource* fx = NewSource("Fx");
  fx->PlayOneShot(blip, 0.5f);
  int musicVoice = backend->Started()[0].voice, fxVoice = backend->Started()[1].voice;

  music->volume = 0.25f;
  // A source's own volume reaches its voice when a frame runs; the listener changes below are
  // checked without one.
  engine.RunFrame();
  EXPECT_FLOAT_EQ(backend->Volume(musicVoice), 0.25f);

  // The listener scales everything at once and leaves the sources' own volumes alone.
  AudioListenerVolume::Set(0);
  EXPECT_FLOAT_EQ(backend->Volume(musicVoice), 0.f);
  EXPECT_FLOAT_EQ(backend->Volume(fxVoice), 0.f);
  EXPECT_FLOAT_EQ(music->volume, 0.25f);
  AudioSystem::SetListenerVolume(0.5f);
  // The voice gets source volume times listener volume: 0.25 * 0.5 = 0.125. The one-shot's own
  // scale of 0.5 is kept as well, giving 0.5 * 0.5 = 0.25.
  EXPECT_FLOAT_EQ(backend->Volume(musicVoice), 0.125f);
  EXPECT_FLOAT_EQ(backend->Volume(fxVoice), 0.25f);

  // New voices start at the scaled volume, and the listener volume stays within 0..1.
  AudioListenerVolume::Set(7);
  EXPECT_FLOAT_EQ(AudioSystem::ListenerVolume(), 1.f);
  // Held at 0, so the next one-shot still starts a voice, only at volume 0.
  AudioListenerVolume::Set(-1);
  fx->PlayOneShot(blip);
  EXPECT_FLOAT_EQ(backend->Started().back().volume, 0.f);
}

TEST_F(AudioFixture, DisablingOrDestroyingTheSourceSilencesIt) {
  AudioSource* a = NewSource("A");
  AudioSource* b = NewSource("B");
  a->loop = b->loop = true;
  a->Play();
  b->Play();
  // Both voices loop, so neither can run out and the drop to one comes from the deactivation, with
  // no frame needed.
  a->Object().SetActive(false);
  EXPECT_EQ(backend->PlayingVoices(), 1u);
  a->Play();  // an inactive source refuses to play
  EXPECT_EQ(backend->PlayingVoices(), 1u);

  Destroy(b);
  engine.RunFrame();
  EXPECT_EQ(backend->PlayingVoices(), 0u);
  // The inactive source still counts; only the destroyed one is gone.
  EXPECT_EQ(audio->SourceCount(), 1u);
}

TEST_F(AudioFixture, PlayOnStartAndPitch) {
  AudioSource* s = NewSource();
  // Set after the component was added and still honoured, because the start waits for the first
  // frame.
  s->playOnStart = true;
  s->pitch = 2;
  EXPECT_EQ(backend->Started().size(), 0u);
  engine.RunFrame();
  ASSERT_EQ(backend->Started().size(), 1u);
  EXPECT_FLOAT_EQ(backend->Started()[0].pitch, 2.f);
  engine.RunFrames(15);  // half of the 30-frame clip at double speed
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioFixture, NothingToPlayIsQuiet) {
  AudioSource* s = NewSource();
  s->clip = nullptr;
  s->Play();
  // A clip without samples is ignored like a null one: no voice is recorded.
  s->PlayOneShot(std::make_shared<AudioClipData>());
  EXPECT_FALSE(s->isPlaying());
  EXPECT_TRUE(backend->Started().empty());
}

TEST_F(AudioFixture, SourcesOutlivingTheSystemFallSilent) {
  AudioSource* s = NewSource();
  s->loop = true;
  s->Play();
  // Takes the backend with it, so nothing below may use the backend pointer. The fixture's
  // destructor then sets the listener volume with no system present, which has to work too.
  audio.reset();
  EXPECT_EQ(AudioSystem::Current(), nullptr);
  EXPECT_FALSE(s->isPlaying());
  s->Play();  // no system: silence, no crash
  engine.RunFrames(2);
  EXPECT_FALSE(s->isPlaying());
}

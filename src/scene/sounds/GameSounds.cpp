/*
 * Provides the game's one shared set of clips, either taken from the source set beforehand or
 * synthesised by Build. Build spreads the recipes over parallel jobs and waits for them. Slots and
 * All list the clips by expanding GAME_SOUNDS_CLIPS, the same list that declares the fields.
 */
#include "scene/sounds/GameSounds.h"

#include "scene/art/ParallelJobs.h"
#include "scene/sounds/EffectSynth.h"
#include "scene/sounds/MusicComposer.h"

namespace {
GameSounds::Source& SoundSource() {
  static GameSounds::Source source;
  return source;
}
}  // namespace

void GameSounds::SetSource(Source source) { SoundSource() = std::move(source); }

const GameSounds& GameSounds::Get() {
  // The initialiser runs once, so a source set after the first call is ignored. No source, or one
  // that answers nullopt, leads to Build.
  static const GameSounds sounds = [] {
    if (SoundSource())
      if (std::optional<GameSounds> kept = SoundSource()()) return std::move(*kept);
    return Build(DEFAULT_SEED);
  }();
  return sounds;
}

GameSounds GameSounds::Build(uint32_t seed) {
  GameSounds s;
  // each job fills its own clips only; the music is the longest, so it gets a thread of its own
  ParallelJobs jobs;
  jobs.Add([&] { s.music = MusicComposer::Compose(seed + 11); });
  jobs.Add([&] {
    s.win = EffectSynth::Win();
    s.lastHit = EffectSynth::LastHit(seed + 10);
    s.collected = EffectSynth::Collected();
    s.singletick = EffectSynth::Tick();
    s.stageClear = EffectSynth::StageClear(seed + 12);
    s.bossDefeated = EffectSynth::BossDefeated(seed + 13);
  });
  jobs.Add([&] {
    s.shoot = EffectSynth::Throw(seed + 1);
    s.knives = EffectSynth::Knives(seed + 2);
    s.fragments = EffectSynth::Fragments(seed + 3);
    s.click = EffectSynth::Click(seed + 4);
    s.earnCash = EffectSynth::EarnCash(seed + 5);
  });
  jobs.Add([&] {
    s.error = EffectSynth::Error();
    s.settlement = EffectSynth::Settlement(seed + 6);
    s.crediting = EffectSynth::Crediting();
    s.metalHit = EffectSynth::MetalHit(seed + 7);
    s.woodHit = EffectSynth::WoodHit(seed + 8);
    s.bossHit = EffectSynth::BossHit(seed + 9);
  });
  // The jobs write into the local s by reference, so they must all finish before it is returned.
  jobs.Wait();
  return s;
}

namespace {
#define GAME_SOUNDS_COUNT(name) +1
// Each name expands to +1. The list does not fill a clip, though: a new one also needs a line in a
// job of Build.
constexpr size_t CLIP_COUNT = 0 GAME_SOUNDS_CLIPS(GAME_SOUNDS_COUNT);
#undef GAME_SOUNDS_COUNT
// A clip declared beside the list fails here.
static_assert(sizeof(GameSounds) == CLIP_COUNT * sizeof(AudioClip), "every clip of GameSounds is in GAME_SOUNDS_CLIPS");
}  // namespace

std::vector<AudioClip*> GameSounds::Slots() {
#define GAME_SOUNDS_SLOT(name) &name,
  return {GAME_SOUNDS_CLIPS(GAME_SOUNDS_SLOT)};
#undef GAME_SOUNDS_SLOT
}

std::vector<AudioClip> GameSounds::All() const {
  std::vector<AudioClip> all;
  // Slots is not const, but the pointers are only read here, to copy each clip.
  for (AudioClip* c : const_cast<GameSounds*>(this)->Slots()) all.push_back(*c);
  return all;
}

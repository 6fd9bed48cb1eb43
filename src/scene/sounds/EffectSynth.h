#pragma once
#include <cstdint>

#include "engine/audio/AudioClip.h"

// Recipes for the game's short sound effects (44100 Hz mono), one per clip.
class EffectSynth {
 public:
  static constexpr int RATE = 44100;
  static AudioClip Throw(uint32_t seed);       // whoosh of a thrown knife
  static AudioClip WoodHit(uint32_t seed);     // knife biting into wood
  static AudioClip BossHit(uint32_t seed);     // heavier, ringing hit on a boss target
  static AudioClip LastHit(uint32_t seed);     // the target cracking apart
  static AudioClip MetalHit(uint32_t seed);    // knife on knife: a clang
  static AudioClip Tick();                     // one short tick
  static AudioClip Click(uint32_t seed);       // interface click
  static AudioClip EarnCash(uint32_t seed);    // two-note coin chime
  static AudioClip Win();                      // rising jingle
  static AudioClip Error();                    // low double buzz
  static AudioClip Settlement(uint32_t seed);  // icons taking off towards the balance
  static AudioClip Crediting();                // small coin ping as an icon lands
  static AudioClip Collected();                // three quick sparkles
  static AudioClip Knives(uint32_t seed);      // blade drawn from a sheath
  static AudioClip Fragments(uint32_t seed);   // glassy tinkle
  static AudioClip StageClear(uint32_t seed);  // a bright "ta-da" over sparkles
  static AudioClip BossDefeated(uint32_t seed);  // a boom, a rising fanfare and a held chord
};

#pragma once
#include <cstdint>
#include <vector>

#include "engine/audio/AudioClip.h"

// Every sound of the game, synthesised at start: the sound manager's clips and the music loop.
class GameSounds {
 public:
  static constexpr uint32_t DEFAULT_SEED = 7321u;

  // Built once with DEFAULT_SEED on first use (thread-safe), then shared.
  static const GameSounds& Get();
  static GameSounds Build(uint32_t seed);

  AudioClip shoot, collected, singletick, win, knives, fragments, click, earnCash, error, settlement, crediting,
      metalHit, woodHit, bossHit, lastHit;
  AudioClip music;  // loops seamlessly; quieter than the effects

  // Every effect above, in declaration order, then the music.
  std::vector<AudioClip> All() const;
};

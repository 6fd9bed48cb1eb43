#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "engine/audio/AudioClip.h"

// Every sound of the game, synthesised at start: the sound manager's clips and the music loop.
class GameSounds {
 public:
  static constexpr uint32_t DEFAULT_SEED = 7321u;

  // Built once with DEFAULT_SEED on first use (thread-safe), then shared.
  static const GameSounds& Get();
  // Where Get's first call looks before synthesizing: the sounds kept from an earlier run, or nullopt.
  // Set it before anything asks for the sounds.
  using Source = std::function<std::optional<GameSounds>()>;
  static void SetSource(Source source);
  static GameSounds Build(uint32_t seed);

  AudioClip shoot, collected, singletick, win, knives, fragments, click, earnCash, error, settlement, crediting,
      metalHit, woodHit, bossHit, lastHit;
  AudioClip music;  // loops seamlessly; quieter than the effects

  // Every effect above, in declaration order, then the music.
  std::vector<AudioClip> All() const;
  // The same, as the fields themselves, to fill them in.
  std::vector<AudioClip*> Slots();
};

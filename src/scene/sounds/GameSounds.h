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

  // Every sound of the game, declared once: the fields and Slots() both come from this list, so a
  // sound cannot be added without the sound cache keeping it.
#define GAME_SOUNDS_CLIPS(X)                                                                              \
  X(shoot) X(collected) X(singletick) X(win) X(knives) X(fragments) X(click) X(earnCash) X(error)         \
  X(settlement) X(crediting) X(metalHit) X(woodHit) X(bossHit) X(lastHit)                                 \
  X(stageClear) X(bossDefeated) /* the celebrations of a cleared stage and of a beaten boss */            \
  X(music) /* loops seamlessly; quieter than the effects */

#define GAME_SOUNDS_FIELD(name) AudioClip name;
  GAME_SOUNDS_CLIPS(GAME_SOUNDS_FIELD)
#undef GAME_SOUNDS_FIELD

  // Every clip of the list, in its order: the effects, then the music.
  std::vector<AudioClip> All() const;
  // The same, as the fields themselves, to fill them in.
  std::vector<AudioClip*> Slots();
};

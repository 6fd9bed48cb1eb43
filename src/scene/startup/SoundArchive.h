#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "scene/sounds/GameSounds.h"

// The game's sounds as bytes and back: every clip with its name, rate, channels and samples.
class SoundArchive {
 public:
  static std::string Encode(const GameSounds& sounds);
  // nullopt for bytes that do not hold exactly one whole GameSounds.
  static std::optional<GameSounds> Decode(std::string_view bytes);
};

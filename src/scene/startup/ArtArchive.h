#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "scene/art/GameArt.h"

// The game's art as bytes and back: every sprite with its picture, rectangle, pivot, scale and
// borders; pictures shared by sprites are kept once.
class ArtArchive {
 public:
  static std::string Encode(const GameArt& art);
  // nullopt for bytes that do not hold exactly one whole GameArt.
  static std::optional<GameArt> Decode(std::string_view bytes);
};

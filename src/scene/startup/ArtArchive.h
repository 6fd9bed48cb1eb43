#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/io/ByteSource.h"
#include "scene/art/GameArt.h"

// The game's art as bytes and back: every sprite with its picture, rectangle, pivot, scale and
// borders; pictures shared by sprites are kept once. An index of the sprites and the pictures' sizes
// comes first, then the pictures' pixels one after another.
class ArtArchive {
 public:
  static std::string Encode(const GameArt& art);
  // nullopt for bytes that do not hold exactly one whole GameArt. Only the sprites and the pictures'
  // sizes are read here: each picture reads its pixels from source the first time they are looked at.
  static std::optional<GameArt> Decode(const std::shared_ptr<const ByteSource>& source);
  static std::optional<GameArt> Decode(std::string_view bytes);
};

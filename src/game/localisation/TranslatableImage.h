#pragma once
#include <array>

#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "game/localisation/LanguageInfo.h"

// A picture with words in it and its version in each language.
struct TranslatableImage {
  Ref<Image> img;
  std::array<Sprite, LANGUAGE_COUNT> pictures;  // by the languages' table column
};

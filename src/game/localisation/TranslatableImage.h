#pragma once
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"

// A picture with words in it and its version in each language.
struct TranslatableImage {
  Ref<Image> img;
  Sprite jap, brz, viet, eng;
};

#pragma once
#include <array>

#include "scene/art/KnifeStyle.h"

// The 40 knife skins of the shop, plain first and fancier towards the last page.
class KnifeCatalog {
 public:
  static constexpr int COUNT = 40;
  static const std::array<KnifeStyle, COUNT>& All();
};

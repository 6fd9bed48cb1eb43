#pragma once
#include "scene/art/Canvas.h"

// Banknotes: a framed note with guilloche waves, corner rosettes and a centre emblem.
class NotePainter {
 public:
  enum class Mark { PayPal, Dollar };
  struct Colours {
    Color light, main, dark, ink;
  };
  static Colours Green();  // PayPal notes
  static Colours Gold();   // Cash notes
  static Canvas Draw(const Colours& colours, Mark mark, int width, int height);
};

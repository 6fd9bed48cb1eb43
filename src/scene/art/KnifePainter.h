#pragma once
#include "scene/art/Canvas.h"
#include "scene/art/KnifeStyle.h"

// Draws one knife skin, tip up, centred on the canvas' vertical axis, with a dark sticker outline.
class KnifePainter {
 public:
  static constexpr float TIP_Y = 3;          // blade tip row
  static constexpr float GRIP_BOTTOM = 264;  // lowest row of the grip; the pommel hangs below

  static Canvas Draw(const KnifeStyle& style, int width, int height);
  // The shop's locked look: the knife's silhouette with a padlock over it.
  static Canvas DrawLocked(const Canvas& knife);

 private:
  static void DrawBlade(Canvas& c, const KnifeStyle& style, float cx);
};

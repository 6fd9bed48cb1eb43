#pragma once
#include "scene/art/Canvas.h"
#include "scene/art/KnifeStyle.h"

// Guard, grip and pommel of a knife, drawn below the blade base.
class HiltPainter {
 public:
  // Draws the grip between top and bottom (y, pixels), then the guard at guardY and the pommel.
  static void Draw(Canvas& c, const KnifeStyle& style, float centreX, float guardY, float bottom);
  // Height in pixels that the guard takes below the blade base.
  static float GuardHeight(Guard g);

 private:
  static void DrawGrip(Canvas& c, const KnifeStyle& style, float cx, float top, float bottom);
  static void DrawGuard(Canvas& c, const KnifeStyle& style, float cx, float y);
  static void DrawPommel(Canvas& c, const KnifeStyle& style, float cx, float y);
};

#pragma once
#include "engine/render/Sprite.h"
#include "scene/art/Canvas.h"

// Interface pictures: background, panels, buttons, bars and effect particles.
class UiPainter {
 public:
  struct ButtonColours {
    Color top, bottom, lip;
  };
  static ButtonColours Green();
  static ButtonColours Blue();
  static ButtonColours Orange();
  static ButtonColours Grey();

  static Canvas Background(int width, int height);
  static Canvas Panel(int size, float inset, float radius);
  static Canvas Button(const ButtonColours& colours, int width, int height);
  static Canvas CloseButton(int size);
  static Canvas Circle(int size);
  static Canvas BarTrack(int width, int height);
  static Canvas BarFill(int width, int height);
  static Canvas ParticleDot(int size);
  static Canvas Spark(int size);
  static Canvas WoodChip(int width, int height);

  // A sprite with nine-slice borders (pixels) for stretching.
  static Sprite Sliced(const std::string& name, const Canvas& c, float left, float bottom, float right, float top);
};

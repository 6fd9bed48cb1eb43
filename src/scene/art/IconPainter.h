#pragma once
#include <string_view>

#include "scene/art/Canvas.h"

// Round game icons: coin, wallet mark, heart, phone fragment, padlock and the stage marks.
class IconPainter {
 public:
  // The star coin, or a coin struck with the sign of the currency written symbol for the balance of
  // that currency (the star for a currency without a sign of its own).
  static Canvas Coin(int size, std::string_view symbol = {});
  static Canvas PayPalMark(int size);
  static Canvas Heart(int size);
  static Canvas PhoneFragment(int size);
  static Canvas Lock(int size);
  enum class Stage { Done, Current, Todo, Boss };
  static Canvas StageMark(Stage stage, int size);

  // Padlock centred at `centre`, `size` pixels tall.
  static void DrawLock(Canvas& c, Vec2 centre, float size);
  static void DrawSkull(Canvas& c, Vec2 centre, float size, Color bone, Color holes);
  // Soft drop shadow under everything drawn so far.
  static Canvas WithShadow(const Canvas& art, int blur, int offsetY, float opacity);
};

#pragma once
#include "engine/core/Math.h"

// What one knife skin looks like: blade outline and metal, guard, grip and pommel.
enum class BladeShape { Classic, Spear, Dagger, Curved, Serrated, Tanto, Cleaver, Wavy, Leaf, Clip, Sheepsfoot };
enum class Metal { Steel, Gold, Black, Copper, Blue, Rose, Emerald, Crimson, Purple, Damascus, Rainbow, Ice };
enum class Grip { Plain, Wood, Wrapped, Segmented, Riveted };
enum class Guard { None, Bar, Disc, Curved, Spiked };
enum class Pommel { None, Ball, Cap, Ring, Gem };

struct KnifeStyle {
  BladeShape blade = BladeShape::Classic;
  Metal bladeMetal = Metal::Steel;
  float bladeWidth = 24;    // pixels at the widest
  float bladeLength = 150;  // pixels from tip to guard
  Guard guard = Guard::Bar;
  Metal guardMetal = Metal::Steel;
  Grip grip = Grip::Wood;
  Color handle = Color::RGB8(140, 86, 46);
  Pommel pommel = Pommel::Cap;
  Color gem = Color::RGB8(220, 30, 60);  // pommel gem, when there is one
};

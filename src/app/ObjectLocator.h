#pragma once
#include <optional>
#include <string>

#include "engine/core/Math.h"

class Scene;

// Where a scene object appears on the screen, in Input's units (reference canvas, y down).
class ObjectLocator {
 public:
  // A UI object: the centre of its rectangle; another object: its position through the main
  // camera. nullopt when the path names nothing or the object is inactive.
  static std::optional<Vec2> ScreenCentre(Scene& scene, const std::string& path);
  // A UI object's rectangle as it is laid out (its corners' bounds, for a turned one); nullopt for
  // an object without a rectangle, a missing or an inactive one.
  static std::optional<Rect> ScreenRect(Scene& scene, const std::string& path);
};

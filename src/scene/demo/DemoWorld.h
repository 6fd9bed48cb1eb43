#pragma once

class DemoController;
class Scene;

// The play field of the demo: camera, background, the turning target, the note in the knife's path
// and the particle bursts, wired to the controller.
class DemoWorld {
 public:
  static void Build(Scene& scene, DemoController& controller);
};

#pragma once
#include <cstddef>

#include "engine/core/Math.h"

class Engine;
class Renderer;
class Scene;

// Draws a scene each frame: the world through the main camera (sprite renderers and particle
// systems of active objects, by sortingOrder, then hierarchy order), then the UI canvases on top.
class RenderSystem {
 public:
  RenderSystem(Renderer& renderer, Scene& scene);
  ~RenderSystem();
  RenderSystem(const RenderSystem&) = delete;
  RenderSystem& operator=(const RenderSystem&) = delete;

  Color barColor = Color::Black();    // around the letterboxed canvas
  Color clearColor = Color::Black();  // used when there is no camera

  void Install(Engine& engine);  // draws in the Render phase; also makes this Current
  void Uninstall();
  void RenderFrame();
  Renderer& renderer() { return renderer_; }
  size_t DrawnLastFrame() const { return drawn_; }  // world items (sprites, particle systems)

  static RenderSystem* Current() { return current_; }
  static void SetCurrent(RenderSystem* r) { current_ = r; }

 private:
  Renderer& renderer_;
  Scene& scene_;
  Engine* engine_ = nullptr;
  int hook_ = 0;
  size_t drawn_ = 0;
  static inline RenderSystem* current_ = nullptr;
};

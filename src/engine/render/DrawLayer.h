#pragma once

class Renderer;
class Scene;
class SceneObject;

// Something drawn over the world each frame, such as the UI canvases; registered with RenderSystem.
class DrawLayer {
 public:
  virtual ~DrawLayer() = default;
  // True when obj and everything under it are this layer's to draw, so the world pass skips them.
  virtual bool Claims(const SceneObject& obj) const = 0;
  virtual void Draw(Renderer& renderer, const Scene& scene) = 0;
};

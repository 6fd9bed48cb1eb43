#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

class DrawLayer;
class ParticleSystem;
class SceneObject;
class SpriteRenderer;
class Engine;
class Renderer;
class Scene;

// Draws a scene each frame: the world through the main camera (sprite renderers and particle
// systems of active objects, by sortingOrder, then hierarchy order), then the draw layers on top
// (the UI canvases), in the order they were added.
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

  // Layers are shared by every RenderSystem, as the objects they draw live in any scene.
  static void AddLayer(DrawLayer& layer);  // once; adding it again changes nothing
  static void RemoveLayer(DrawLayer& layer);

  static RenderSystem* Current() { return current_; }
  static void SetCurrent(RenderSystem* r) { current_ = r; }

 private:
  struct WorldItem {
    int order;
    size_t sequence;  // hierarchy order
    const SpriteRenderer* sprite;
    const ParticleSystem* particles;
  };
  static void CollectWorld(const SceneObject& obj, const std::vector<DrawLayer*>& layers,
                           std::vector<WorldItem>& out);
  // What draws in the world, in hierarchy order, as found at the scene's change count worldSeen_ with
  // the layers worldLayers_ (a layer's claim goes by components, which the count follows).
  std::vector<WorldItem> world_, sorted_;
  std::vector<DrawLayer*> worldLayers_;
  uint64_t worldSeen_ = UINT64_MAX;
  Renderer& renderer_;
  Scene& scene_;
  Engine* engine_ = nullptr;
  int hook_ = 0;
  size_t drawn_ = 0;
  static inline RenderSystem* current_ = nullptr;
  static inline std::vector<DrawLayer*> layers_;
};

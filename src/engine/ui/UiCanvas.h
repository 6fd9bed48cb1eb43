#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiLayoutPlan.h"

class Renderer;
class UiGraphic;
class Scene;

// The root of a UI tree: fills the whole reference canvas (1080 x 1920, which the backend
// letterboxes into the window) and draws over the world. Higher sortOrder draws later (on top);
// equal orders go by hierarchy. A canvas inside another canvas is drawn as part of the outer one.
// A particle system inside the tree draws among the UI in canvas units (a canvas at the scene
// root puts its elements' world positions in canvas space).
class UiCanvas : public Component {
 public:
  UiCanvas();  // makes sure the UI draw layer is registered
  int sortOrder = 0;

  // Layout pass for this tree: layout groups, controls' visuals, then every RectTransform.
  void UpdateLayout();
  // Graphics that are drawn, in draw order (later = on top).
  void CollectGraphics(std::vector<UiDrawEntry>& out) const;
  // The same list, kept from frame to frame and walked again only where it changed.
  const std::vector<UiDrawEntry>& Entries() const { return drawList_.Of(Object()); }
  void Draw(Renderer& r) const;

  // Draws the graphics under root (root itself shown or not, below it the shown ones) in the renderer's warm
  // pass, so their pictures and texts are ready before root is first shown. Nothing when it has none.
  static void Warm(Renderer& r, const SceneObject& root);
  // Element space of obj -> canvas space, through the transforms from its canvas down.
  static Affine2 CanvasMatrix(const SceneObject& obj);
  // Root canvases that are active, in draw order.
  static std::vector<UiCanvas*> ActiveCanvases(const Scene& scene);
  static void UpdateAllLayouts(const Scene& scene);
  // Canvas space (y up) <-> screen space of Input (y down), both in reference units.
  static Vec2 ScreenToCanvas(Vec2 screen);
  static Vec2 CanvasToScreen(Vec2 canvas);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Pin();
  static inline std::vector<UiCanvas*> enabled_;
  static inline uint64_t enabledChanges_ = 0;  // each time enabled_ changes

  mutable UiDrawList drawList_;
  UiLayoutPlan layoutPlan_;
};

/*
 * Turns the scene into an ordered series of draw calls, run from a hook on the engine's Render
 * phase. CollectWorld walks the active hierarchy into a cached list; RenderFrame copies, sorts and
 * draws that list through the main camera's matrix, then lets the layers draw on top. The layers
 * and the current pointer are static and so shared between instances, while the cached list
 * belongs to each one.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <vector>

#include "engine/core/ComponentCast.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawLayer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"

void RenderSystem::CollectWorld(const SceneObject& obj, const std::vector<DrawLayer*>& layers,
                                std::vector<WorldItem>& out) {
  // Returning here cuts off the whole subtree, so children of an inactive object are not visited.
  if (!obj.activeSelf() || obj.IsDestroyQueued()) return;
  for (const DrawLayer* layer : layers)
    if (layer->Claims(obj)) return;  // drawn by that layer (UI trees by their canvas)
  for (auto& c : obj.Components()) {
    if (!c->enabled() || c->IsDestroyed()) continue;
    if (auto* s = ComponentCast<SpriteRenderer>(c.get()))
      out.push_back({s->sortingOrder, out.size(), s, nullptr});
    else if (auto* p = ComponentCast<ParticleSystem>(c.get()))
      out.push_back({p->sortingOrder, out.size(), nullptr, p});
  }
  for (auto& ch : obj.Children()) CollectWorld(*ch, layers, out);
}

void RenderSystem::AddLayer(DrawLayer& layer) {
  if (std::find(layers_.begin(), layers_.end(), &layer) == layers_.end()) layers_.push_back(&layer);
}

void RenderSystem::RemoveLayer(DrawLayer& layer) { std::erase(layers_, &layer); }

RenderSystem::RenderSystem(Renderer& renderer, Scene& scene) : renderer_(renderer), scene_(scene) {}

RenderSystem::~RenderSystem() {
  Uninstall();
  if (current_ == this) current_ = nullptr;
  // Cleared only if it still points at this renderer, so one installed later by another system
  // stays current.
  if (Renderer::Current() == &renderer_) Renderer::SetCurrent(nullptr);
}

void RenderSystem::Install(Engine& engine) {
  // Drops an earlier hook first; otherwise installing twice would draw each frame twice.
  Uninstall();
  engine_ = &engine;
  current_ = this;
  Renderer::SetCurrent(&renderer_);
  hook_ = engine.AddHook(Engine::Phase::Render, [this](float) { RenderFrame(); });
}

void RenderSystem::Uninstall() {
  if (engine_ && hook_) engine_->RemoveHook(hook_);
  engine_ = nullptr;
  hook_ = 0;
}

void RenderSystem::RenderFrame() {
  Camera* cam = Camera::Main();
  renderer_.BeginFrame(cam ? cam->backgroundColor : clearColor, barColor);
  drawn_ = 0;
  if (cam) {
    // The hierarchy is walked again only when the scene's change count or the set of layers
    // differs from the last walk. The initial worldSeen_ of UINT64_MAX forces the first one.
    if (worldSeen_ != scene_.Changes() || worldLayers_ != layers_) {
      world_.clear();
      for (auto& ch : scene_.Root().Children()) CollectWorld(*ch, layers_, world_);
      worldSeen_ = scene_.Changes();
      worldLayers_ = layers_;
    }
    // The same things as last frame: only their sorting orders may have moved.
    std::vector<WorldItem>& items = sorted_;
    // Sorting a copy leaves world_ in hierarchy order for later frames, and assigning into sorted_
    // lets its storage be reused.
    items = world_;
    for (WorldItem& it : items) it.order = it.sprite ? it.sprite->sortingOrder : it.particles->sortingOrder;
    std::stable_sort(items.begin(), items.end(), [](const WorldItem& a, const WorldItem& b) {
      return a.order != b.order ? a.order < b.order : a.sequence < b.sequence;
    });
    Affine2 view = cam->WorldToCanvasMatrix();
    for (auto& it : items) {
      Log::Guard("world draw", [&] {
        if (it.sprite)
          it.sprite->Draw(renderer_, view);
        else
          it.particles->Draw(renderer_, view);
      });
    }
    drawn_ += items.size();
  }
  // Outside the camera check, so layers are drawn even when no camera is enabled.
  for (DrawLayer* layer : layers_) layer->Draw(renderer_, scene_);
  renderer_.EndFrame();
}

#include "engine/ui/EventSystem.h"

#include "engine/core/ComponentCast.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiGraphic.h"

EventSystem::EventSystem(Scene& scene) : scene_(scene) {}

EventSystem::~EventSystem() {
  Uninstall();
  if (current_ == this) current_ = nullptr;
}

void EventSystem::Install(Engine& engine) {
  Uninstall();
  engine_ = &engine;
  hook_ = engine.AddHook(Engine::Phase::Input, [this](float) { Process(); });
}

void EventSystem::Uninstall() {
  if (engine_ && hook_) engine_->RemoveHook(hook_);
  engine_ = nullptr;
  hook_ = 0;
}

UiGraphic* EventSystem::Raycast(Vec2 screen) const {
  Vec2 p = UiCanvas::ScreenToCanvas(screen);
  std::vector<UiCanvas*> canvases = UiCanvas::ActiveCanvases(scene_);
  // Both lists are walked from the back, so the last canvas and its last matching entry win.
  for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
    const std::vector<UiDrawEntry>& entries = (*it)->Entries();
    for (auto e = entries.rbegin(); e != entries.rend(); ++e) {
      if (!e->graphic || !e->graphic->raycastTarget) continue;
      if (e->clipped && !e->clip.Contains(p)) continue;
      // The clip is compared in canvas space, but rect is in the entry's own space, so the point
      // goes through the inverse matrix first.
      if (e->rect.Contains(e->canvasMatrix.Inverse().Apply(p))) return e->graphic;
    }
  }
  return nullptr;
}

bool EventSystem::IsPointerOverUI() const { return IsPointerOverUI(Input::PointerPosition()); }
bool EventSystem::IsPointerOverUI(Vec2 screen) const { return Raycast(screen) != nullptr; }
bool EventSystem::PressLandedOnUI() const { return uiPressFrame_ == Time::frameCount(); }

// A disabled control is passed over, but one that is not interactable is still returned, which
// lets PointerDown swallow the press. The climb ends at the object with the canvas, after its own
// components were looked at.
UiControl* EventSystem::HandlerFor(UiGraphic* g) {
  for (SceneObject* o = g ? g->ObjectPtr() : nullptr; o && o->Parent(); o = o->Parent()) {
    for (auto& c : o->Components())
      if (auto* ctl = ComponentCast<UiControl>(c.get()); ctl && ctl->IsActiveAndEnabled()) return ctl;
    if (o->GetComponent<UiCanvas>()) break;
  }
  return nullptr;
}

// Unlike HandlerFor, this passes over controls that are not interactable or do not drag, so a
// press on a button inside a pager can find the pager.
UiControl* EventSystem::DragHandlerFor(UiGraphic* g) {
  for (SceneObject* o = g ? g->ObjectPtr() : nullptr; o && o->Parent(); o = o->Parent()) {
    for (auto& c : o->Components())
      if (auto* ctl = ComponentCast<UiControl>(c.get()); ctl && ctl->WantsDrag() && ctl->IsInteractable()) return ctl;
    if (o->GetComponent<UiCanvas>()) break;
  }
  return nullptr;
}

void EventSystem::SetSelected(UiControl* c) {
  if (selected_.Get() == c) return;
  Ref<UiControl> old = selected_;
  // Stored before OnDeselect runs, so a callback that asks for the selection sees the new one.
  // OnSelect is skipped if that callback left nothing selected.
  selected_ = c;
  if (old) old->OnDeselect();
  if (c && selected_) c->OnSelect();
}

// The delta is measured from lastPos_, so an event has to be made before lastPos_ moves on.
PointerEvent EventSystem::MakeEvent(Vec2 canvas) { return {canvas, pressPos_, canvas - lastPos_}; }

void EventSystem::Process() {
  UiCanvas::UpdateAllLayouts(scene_);
  Vec2 screen = Input::PointerPosition();
  Vec2 canvas = UiCanvas::ScreenToCanvas(screen);
  if (Input::GetPointerDown()) PointerDown(canvas, screen);
  // Also runs in the frame of the release, so the last stretch of movement can still start or
  // continue a drag before PointerUp.
  if (down_ && (Input::GetPointer() || Input::GetPointerUp())) PointerMove(canvas);
  if (down_ && !Input::GetPointer()) PointerUp(canvas, screen);  // released, or input was reset
}

void EventSystem::PointerDown(Vec2 canvas, Vec2 screen) {
  if (down_) PointerUp(lastPos_, UiCanvas::CanvasToScreen(lastPos_));  // a lost release: finish that press first
  UiGraphic* hit = Raycast(screen);
  if (hit) uiPressFrame_ = Time::frameCount();
  UiControl* handler = HandlerFor(hit);
  bool takes = handler && handler->IsInteractable();
  SetSelected(takes ? handler : nullptr);
  down_ = true;
  pressPos_ = lastPos_ = canvas;
  pressed_ = takes ? handler : nullptr;
  dragCandidate_ = DragHandlerFor(hit);
  dragging_ = nullptr;
  if (pressed_) {
    pressed_->pressed_ = true;
    pressed_->OnPointerDown(MakeEvent(canvas));
  }
}

void EventSystem::PointerMove(Vec2 canvas) {
  PointerEvent ev = MakeEvent(canvas);
  // With the default threshold of 24, a move of (12, 16) has length 20 and remains a press; (20,
  // 15) has length 25 and begins the drag.
  if (!dragging_ && dragCandidate_ && dragCandidate_->IsInteractable() &&
      (canvas - pressPos_).Length() >= dragThreshold) {
    dragging_ = dragCandidate_;
    if (pressed_ && pressed_ != dragging_) {
      pressed_->pressed_ = false;
      pressed_->OnPointerUp(ev);
      pressed_ = nullptr;  // the press became a drag of something else: no click
    }
    if (dragging_) dragging_->OnBeginDrag(ev);
  }
  if (dragging_ && (ev.delta.x != 0 || ev.delta.y != 0)) dragging_->OnDrag(ev);
  lastPos_ = canvas;
}

void EventSystem::PointerUp(Vec2 canvas, Vec2 screen) {
  PointerEvent ev = MakeEvent(canvas);
  down_ = false;
  // The members are cleared before the callbacks run, so code called from them finds no press in
  // progress; the local Refs carry the rest of the release.
  Ref<UiControl> pressed = pressed_, dragging = dragging_;
  pressed_ = dragging_ = dragCandidate_ = nullptr;
  if (dragging) dragging->OnEndDrag(ev);
  if (pressed) {
    pressed->pressed_ = false;
    pressed->OnPointerUp(ev);
    if (pressed && pressed->IsInteractable() && HandlerFor(Raycast(screen)) == pressed.Get())
      pressed->OnPointerClick(ev);
  }
}

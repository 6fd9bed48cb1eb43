#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/UiControl.h"

class Engine;
class Scene;
class UiGraphic;

// Routes the pointer to UI controls. A press goes to the topmost raycast-target graphic under
// the pointer; the nearest control at or above it takes it, if interactable (a non-interactable
// control, or a plain image such as a popup's blocker, swallows the press). A click fires on
// release over the control that was pressed. Moving a press by more than dragThreshold hands it
// to the nearest control that drags (a pager, a slider), cancelling the click.
// Pointer positions come from Input in reference units (y down) and are turned into canvas space.
class EventSystem {
 public:
  explicit EventSystem(Scene& scene);
  ~EventSystem();
  EventSystem(const EventSystem&) = delete;
  EventSystem& operator=(const EventSystem&) = delete;

  float dragThreshold = 24;  // canvas units

  // Adds the per-frame processing to the Input phase; install after whatever feeds Input.
  void Install(Engine& engine);
  void Uninstall();
  void Process();  // one frame: layout, then the pointer and the focused control's keys

  // True when the pointer is over any raycast-target UI element (a press there is a UI press).
  bool IsPointerOverUI() const;
  bool IsPointerOverUI(Vec2 screenPoint) const;
  // True in the frame of a press that landed on UI, even if that UI hid itself on the same frame's click.
  bool PressLandedOnUI() const;
  // The topmost raycast-target graphic at a screen point (Input's space), or null.
  UiGraphic* Raycast(Vec2 screenPoint) const;
  UiControl* Selected() const { return selected_.Get(); }
  void SetSelected(UiControl* c);

  static EventSystem* Current() { return current_; }
  static void SetCurrent(EventSystem* e) { current_ = e; }

 private:
  static UiControl* HandlerFor(UiGraphic* g);
  static UiControl* DragHandlerFor(UiGraphic* g);
  PointerEvent MakeEvent(Vec2 canvas);
  void PointerDown(Vec2 canvas, Vec2 screen);
  void PointerMove(Vec2 canvas);
  void PointerUp(Vec2 canvas, Vec2 screen);
  Scene& scene_;
  Engine* engine_ = nullptr;
  int hook_ = 0;
  Ref<UiControl> pressed_, dragCandidate_, dragging_, selected_;
  Vec2 pressPos_{}, lastPos_{};
  bool down_ = false;
  int64_t uiPressFrame_ = -1;  // the frame whose press the raycast found on UI
  static inline EventSystem* current_ = nullptr;
};

#pragma once
#include "engine/ui/UiControl.h"
#include "engine/ui/UiEvent.h"

// Fires onClick when pressed and released over itself while interactable.
class Button : public UiControl {
 public:
  UiEvent<> onClick;

  void OnPointerClick(const PointerEvent&) override { onClick.Invoke(); }
};

#pragma once
#include "engine/core/Component.h"

// Base of UI components that take part in the layout pass of their canvas.
class UiBehaviour : public Component {
 public:
  // Bottom-up, children first: components that size themselves to their content.
  virtual void OnFitPass() {}
  // Top-down, before this object's children are placed: position children, refresh visuals.
  virtual void OnLayoutPass() {}
};

#pragma once
#include "engine/core/Component.h"

// A marker for objects of the scene; being shown does nothing more.
class CallOnEnable : public Component {
 public:
  void OnEnable() override {}
};

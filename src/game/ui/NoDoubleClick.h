#pragma once
#include "engine/core/Component.h"

class Button;

// Refuses further presses of the button on the same object for two seconds after each press.
class NoDoubleClick : public Component {
 public:
  static constexpr float BLOCK_SECONDS = 2.f;

  Ref<Button> btn;  // looked up when the component is created

  void Awake() override;
  void OnEnable() override;
  void DisableClick();
};

#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

// On a popup: shows its dim backdrop, a sibling drawn just under it, exactly while the popup is shown.
// The backdrop stays out of the popup's own tree, so the open and close animations that scale the popup
// leave the dimming whole and still.
class PopupBackdrop : public Component {
 public:
  void Follow(SceneObject* backdrop);  // takes the popup's shown state at once
  SceneObject* Backdrop() const { return backdrop_.Get(); }

  void OnEnable() override;
  void OnDisable() override;

 private:
  Ref<SceneObject> backdrop_;
  bool shown_ = false;  // between OnEnable and OnDisable
};

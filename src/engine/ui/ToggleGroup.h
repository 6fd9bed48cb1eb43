#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class Toggle;

// Keeps at most one of its toggles on.
class ToggleGroup : public Component {
 public:
  bool allowSwitchOff = false;

  void Register(Toggle* t);
  void Unregister(Toggle* t);
  void NotifyToggleOn(Toggle* t, bool notify);  // turns the others off
  bool AnyTogglesOn() const;
  Toggle* FirstActiveToggle() const;
  const std::vector<Ref<Toggle>>& Toggles() const { return toggles_; }

 private:
  std::vector<Ref<Toggle>> toggles_;
};

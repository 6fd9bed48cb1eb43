/*
 * Holds the member list and switches the other members off when one turns on; empty references are
 * dropped whenever a toggle registers or unregisters.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/ui/Toggle.h"

void ToggleGroup::Register(Toggle* t) {
  std::erase_if(toggles_, [](const Ref<Toggle>& r) { return !r; });
  if (std::none_of(toggles_.begin(), toggles_.end(), [t](const Ref<Toggle>& r) { return r.Get() == t; }))
    toggles_.push_back(t);
}

void ToggleGroup::Unregister(Toggle* t) {
  std::erase_if(toggles_, [t](const Ref<Toggle>& r) { return !r || r.Get() == t; });
}

void ToggleGroup::NotifyToggleOn(Toggle* t, bool notify) {
  // A copy, because a listener run by SetIsOn may register or unregister toggles and so change
  // toggles_ during the loop.
  auto list = toggles_;
  for (auto& r : list)
    if (r && r.Get() != t && r->isOn()) {
      if (notify)
        r->SetIsOn(false);
      else
        r->SetIsOnWithoutNotify(false);
    }
}

bool ToggleGroup::AnyTogglesOn() const { return FirstActiveToggle() != nullptr; }

Toggle* ToggleGroup::FirstActiveToggle() const {
  for (auto& r : toggles_)
    if (r && r->isOn()) return r.Get();
  return nullptr;
}

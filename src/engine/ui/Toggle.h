#pragma once
#include "engine/core/Ref.h"
#include "engine/ui/UiControl.h"
#include "engine/ui/UiEvent.h"

class ToggleGroup;

// An on/off switch; graphic (a check mark) is drawn only while on, offGraphic (if any) only while off,
// however the state was set. In a group, turning one on turns
// the others off, and a click cannot turn the last one off unless the group allows it.
class Toggle : public UiControl {
 public:
  Ref<UiGraphic> graphic;
  Ref<UiGraphic> offGraphic;
  UiEvent<bool> onValueChanged;

  bool isOn() const { return isOn_; }
  void SetIsOn(bool on);  // notifies when it changed
  void SetIsOnWithoutNotify(bool on);
  ToggleGroup* group() const { return group_.Get(); }
  void SetGroup(ToggleGroup* g);

  void OnPointerClick(const PointerEvent&) override;
  void OnLayoutPass() override;
  void OnDestroy() override;

 private:
  void Set(bool on, bool notify);
  void ShowState();
  bool isOn_ = false;
  Ref<ToggleGroup> group_;
};

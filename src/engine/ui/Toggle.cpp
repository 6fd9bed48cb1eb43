/*
 * Holds an on/off state that clicks and both setters change through Set, which keeps the group,
 * the graphics and the listeners in step with it.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/ToggleGroup.h"

void Toggle::SetGroup(ToggleGroup* g) {
  if (group_) group_->Unregister(this);
  group_ = g;
  if (g) {
    g->Register(this);
    // Joining while on turns the others off without events.
    if (isOn_) g->NotifyToggleOn(this, false);
  }
}

void Toggle::Set(bool on, bool notify) {
  if (isOn_ == on) return;
  isOn_ = on;
  // Comes after isOn_ is set and before onValueChanged, so the group has been told by the time
  // this toggle's listeners run.
  if (on && group_) group_->NotifyToggleOn(this, notify);
  ShowState();
  if (notify) onValueChanged.Invoke(on);
}

void Toggle::SetIsOn(bool on) { Set(on, true); }
void Toggle::SetIsOnWithoutNotify(bool on) { Set(on, false); }

void Toggle::OnPointerClick(const PointerEvent&) {
  if (isOn_ && group_ && !group_->allowSwitchOff) return;  // the group keeps one on
  SetIsOn(!isOn_);
}

void Toggle::OnLayoutPass() {
  UiControl::OnLayoutPass();
  ShowState();
}

void Toggle::ShowState() {
  if (graphic && graphic->enabled() != isOn_) graphic->SetEnabled(isOn_);
  if (offGraphic && offGraphic->enabled() == isOn_) offGraphic->SetEnabled(!isOn_);
}

void Toggle::OnDestroy() {
  if (group_) group_->Unregister(this);
}

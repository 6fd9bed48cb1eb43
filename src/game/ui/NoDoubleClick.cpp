/*
 * Each press disables the button and schedules OnEnable, which enables it again; showing the
 * object also enables it.
 */
#include "game/ui/NoDoubleClick.h"

#include "engine/ui/Button.h"

void NoDoubleClick::Awake() {
  btn = GetComponent<Button>();
  if (btn) btn->onClick.AddPersistentListener([this] { DisableClick(); });
}

void NoDoubleClick::OnEnable() {
  if (btn) btn->interactable = true;
}

void NoDoubleClick::DisableClick() {
  if (btn) btn->interactable = false;
  Invoke(&NoDoubleClick::OnEnable, BLOCK_SECONDS);
}

/*
 * Turns presses of Left and Right into page steps, ignored while the pager is missing or inactive.
 */
#include "engine/ui/ScrollSnapKeys.h"

#include "engine/core/Input.h"
#include "engine/ui/ScrollSnap.h"

void ScrollSnapKeys::Update() {
  ScrollSnap* s = snap.Get();
  if (!s || !s->IsActiveAndEnabled()) return;
  if (Input::GetKeyDown(KeyCode::Left)) s->PreviousPage();
  if (Input::GetKeyDown(KeyCode::Right)) s->NextPage();
}

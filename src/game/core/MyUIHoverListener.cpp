/*
 * Polls the current event system each frame; without one the flag is false.
 */
#include "game/core/MyUIHoverListener.h"

#include "engine/ui/EventSystem.h"

void MyUIHoverListener::Update() {
  EventSystem* es = EventSystem::Current();
  isUIOverride = es && es->IsPointerOverUI();
}

/*
 * Keeps this-frame flags apart from held state; BeginFrame wipes only the former, so it must run
 * before the frame's events are fed.
 */
#include "engine/core/Input.h"

void Input::BeginFrame() {
  pointerDown_ = pointerUp_ = false;
  keysDown_.fill(false);
  typed_.clear();
}

void Input::Reset() {
  BeginFrame();
  pointerHeld_ = false;
  keysHeld_.fill(false);
}

void Input::FeedPointerDown(Vec2 p) {
  pointer_ = p;
  pointerDown_ = true;
  pointerHeld_ = true;
}

void Input::FeedPointerUp(Vec2 p) {
  pointer_ = p;
  // The down flag stays, so a tap within one frame shows both.
  pointerUp_ = true;
  pointerHeld_ = false;
}

void Input::FeedKeyDown(KeyCode k) {
  if (!keysHeld_[size_t(k)]) keysDown_[size_t(k)] = true;  // key repeat is not a new press
  keysHeld_[size_t(k)] = true;
}

void Input::FeedKeyUp(KeyCode k) { keysHeld_[size_t(k)] = false; }

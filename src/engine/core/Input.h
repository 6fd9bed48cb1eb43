#pragma once
#include <array>
#include <string>

#include "engine/core/KeyCode.h"
#include "engine/core/Math.h"

// Per-frame input state. Pointer positions are in reference canvas units (1080 x 1920 whatever the
// window), origin at the top left, y down.
// Fed by the window backend or by a script; read by components.
class Input {
 public:
  static bool GetPointerDown() { return pointerDown_; }  // pressed this frame
  static bool GetPointer() { return pointerHeld_; }      // held now
  static bool GetPointerUp() { return pointerUp_; }      // released this frame
  static Vec2 PointerPosition() { return pointer_; }
  static bool GetKeyDown(KeyCode k) { return keysDown_[size_t(k)]; }
  static bool GetKey(KeyCode k) { return keysHeld_[size_t(k)]; }
  static const std::string& TypedText() { return typed_; }  // UTF-8 typed this frame
  static Vec2 ScreenSize() { return screen_; }

  // Owner side.
  static void BeginFrame();  // clears the this-frame flags; held state stays
  static void Reset();
  static void SetScreenSize(Vec2 size) { screen_ = size; }
  static void FeedPointerDown(Vec2 p);
  static void FeedPointerMove(Vec2 p) { pointer_ = p; }
  static void FeedPointerUp(Vec2 p);
  static void FeedKeyDown(KeyCode k);
  static void FeedKeyUp(KeyCode k);
  static void FeedText(const std::string& utf8) { typed_ += utf8; }

 private:
  static inline bool pointerDown_ = false, pointerHeld_ = false, pointerUp_ = false;
  static inline Vec2 pointer_{}, screen_{1080, 1920};
  static inline std::array<bool, size_t(KeyCode::Count)> keysDown_{}, keysHeld_{};
  static inline std::string typed_;
};

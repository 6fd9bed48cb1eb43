#pragma once
#include <functional>

#include "engine/core/KeyCode.h"
#include "engine/core/Math.h"
#include "engine/core/TextEntry.h"

class Engine;

// The window beside the Renderer: its size, where a window point falls on the reference canvas,
// fullscreen, typing, and the one event pump. The pump feeds Input with the pointer (mouse, or the
// first finger) in canvas units and with typed text; keys go to the listener's key handlers when
// set (the owner's key actions), otherwise straight to Input. Main thread only.
class Window {
 public:
  struct Listener {
    std::function<void()> quit;                          // the close button, or the system asking
    std::function<void(KeyCode, bool repeat)> keyDown;  // unset: Input::FeedKeyDown
    std::function<void(KeyCode)> keyUp;                  // unset: Input::FeedKeyUp
    // false when the game leaves the front (focus lost, minimised, the app sent to the background),
    // true when it is back; called on changes only.
    std::function<void(bool inFront)> inFront;
  };

  virtual ~Window();

  virtual Vec2 Size() const = 0;                       // in window coordinates
  virtual Vec2 ToCanvas(Vec2 windowPoint) const = 0;   // clamped to the canvas
  virtual void ToggleFullscreen() = 0;
  virtual bool IsFullscreen() const = 0;
  virtual void PumpEvents() = 0;                       // everything that arrived since the last pump
  virtual TextEntry::Platform TextInput() = 0;         // the on-screen keyboard and the clipboard

  void SetListener(Listener listener) { listener_ = std::move(listener); }
  bool InFront() const { return inFront_; }
  // Pumps at the start of the Input phase; install before anything that reads Input there.
  void Install(Engine& engine);
  void Uninstall();

 protected:
  // What every backend's pump calls, so all of them route the same way.
  void DeliverKeyDown(KeyCode key, bool repeat);
  void DeliverKeyUp(KeyCode key);
  void DeliverQuit();
  void SetInFront(bool inFront);

 private:
  Listener listener_;
  bool inFront_ = true;
  Engine* engine_ = nullptr;
  int hook_ = 0;
};

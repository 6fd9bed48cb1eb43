#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/Script.h"
#include "engine/core/Math.h"

class Engine;

// What a script needs from the app around it.
struct ScriptHost {
  // false, with error naming the file, when the output could not be written.
  std::function<bool(const std::string& file, std::string& error)> screenshot;
  std::function<bool(const std::string& file, std::string& error)> dump;
  std::function<void()> quit;
  // The screen point (Input units) of the centre of the object at path; nullopt when not found.
  std::function<std::optional<Vec2>(const std::string& path)> locate;
  // Where `key` presses go, as a real key would (a window quits on Escape); unset: straight to Input.
  std::function<void(KeyCode)> keyDown, keyUp;
};

// Plays a script into Input during Engine::Phase::Input. Presses last one frame and are released on
// the next, and the following line runs the frame after that; screenshots and dumps are taken once
// the frame that reached them is drawn (AfterFrame). With gameFrames, `wait` counts 60 frames per
// second; otherwise it waits real seconds.
class ScriptRunner {
 public:
  static constexpr int FRAMES_PER_SECOND = 60;

  ScriptRunner(Script script, ScriptHost host, bool gameFrames);
  ~ScriptRunner();
  ScriptRunner(const ScriptRunner&) = delete;
  ScriptRunner& operator=(const ScriptRunner&) = delete;

  void Install(Engine& engine);
  void OnInput();     // once per frame, in the Input phase
  void AfterFrame();  // once per frame, after rendering
  bool Finished() const;
  bool ScreenshotDue() const;  // a screenshot waits for the end of this frame
  int Failures() const { return failures_; }  // screenshots and dumps that could not be written

 private:
  void Press(Vec2 point);
  bool Execute(const ScriptCommand& c);  // false: the command holds the script until a later frame
  std::string Where(const ScriptCommand& c) const;

  Script script_;
  ScriptHost host_;
  bool gameFrames_;
  size_t next_ = 0;
  int failures_ = 0;
  long frame_ = 0;
  long resumeFrame_ = 0;
  double resumeTime_ = 0;
  double waitCarry_ = 0;  // frames a headless wait's rounding owes the next one, within half a frame
  std::optional<Vec2> release_;
  std::optional<int> keyUp_;
  std::vector<ScriptCommand> afterFrame_;
  Engine* engine_ = nullptr;
  int hook_ = 0;
};

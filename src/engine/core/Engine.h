#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"

// Drives one frame in a fixed order. Engine modules hook into the phases; the owner (the app or a
// test) decides which are present. Phases, in order:
//   Input -> FixedStep (50 Hz, from an accumulator of game time) -> Start/Update -> Scheduler ->
//   Tweens -> Late (HTTP polling, audio bookkeeping) -> Destroys -> EndOfFrame (preference commit)
//   -> Render
class Engine {
 public:
  enum class Phase { Input, FixedStep, Tweens, Late, EndOfFrame, Render };
  using Hook = std::function<void(float dt)>;  // FixedStep gets the fixed step; others the frame delta

  // fixedFrameTime > 0: every frame advances both clocks by exactly that (headless, tests).
  explicit Engine(Clock& clock, float fixedFrameTime = 0);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  Scene& scene() { return *scene_; }
  int AddHook(Phase phase, Hook hook);
  void RemoveHook(int id);

  void RunFrame();
  void RunFrames(int n) {
    for (int i = 0; i < n; ++i) RunFrame();
  }
  float fixedFrameTime() const { return fixedFrameTime_; }
  int fixedStepsLastFrame() const { return fixedStepsLastFrame_; }

  static Engine* Current() { return current_; }

 private:
  void RunHooks(Phase p, float dt);
  Clock& clock_;
  float fixedFrameTime_;
  double lastClock_ = 0;
  double accumulator_ = 0;
  int fixedStepsLastFrame_ = 0;
  struct Entry {
    int id;
    Phase phase;
    Hook hook;
    bool removed = false;
  };
  // Shared so a hook may add or remove hooks while it runs without pulling the ground away.
  std::vector<std::shared_ptr<Entry>> hooks_;
  int running_ = 0;
  int nextHook_ = 1;
  std::unique_ptr<Scene> scene_;
  static inline Engine* current_ = nullptr;
};

/*
 * Sets up the scene and the current pointers, then runs each frame as a fixed sequence of hook
 * phases around the scene's own work. Frame time goes through Time first; the resulting game time
 * feeds an accumulator that pays for fixed steps, while Tweens get the game delta and the
 * remaining phases the real one. Hooks may be added or removed from inside a hook, because removal
 * only marks an entry until no phase is running.
 */
#include "engine/core/Engine.h"

#include "engine/core/Input.h"
#include "engine/core/Log.h"

Engine::Engine(Clock& clock, float fixedFrameTime) : clock_(clock), fixedFrameTime_(fixedFrameTime) {
  Time::Reset(&clock_);
  Input::Reset();
  Log::MarkMainThread();
  lastClock_ = clock_.Now();
  scene_ = std::make_unique<Scene>();
  Scene::SetCurrent(scene_.get());
  Scheduler::SetCurrent(&scene_->scheduler);
  current_ = this;
}

Engine::~Engine() {
  scene_.reset();
  // A newer engine that has taken over keeps its own scene and scheduler as current.
  if (Scene::Current() == nullptr || current_ == this) {
    Scene::SetCurrent(nullptr);
    Scheduler::SetCurrent(nullptr);
  }
  if (current_ == this) current_ = nullptr;
  // The final commit and shutdown hooks belong to the owner; hooks are dropped here.
}

int Engine::AddHook(Phase phase, Hook hook) {
  hooks_.push_back(std::make_shared<Entry>(Entry{nextHook_, phase, std::move(hook)}));
  return nextHook_++;
}

void Engine::RemoveHook(int id) {
  for (auto& e : hooks_)
    if (e->id == id) e->removed = true;
  if (running_ == 0) std::erase_if(hooks_, [](const auto& e) { return e->removed; });
}

void Engine::RunHooks(Phase p, float dt) {
  ++running_;
  // Indexed, since a hook may grow the list; one added for this phase still runs in this pass.
  for (size_t i = 0; i < hooks_.size(); ++i) {
    Entry* e = hooks_[i].get();  // entries are only dropped once no phase runs, so this one outlives its call
    if (e->phase == p && !e->removed) Log::Guard("engine hook", [&] { e->hook(dt); });
  }
  if (--running_ == 0) std::erase_if(hooks_, [](const auto& e) { return e->removed; });
}

void Engine::RunFrame() {
  float realDelta;
  if (fixedFrameTime_ > 0) {
    realDelta = fixedFrameTime_;
  } else {
    double now = clock_.Now();
    realDelta = float(now - lastClock_);
    lastClock_ = now;
  }
  Time::BeginFrame(realDelta);
  Log::DispatchPending();

  Input::BeginFrame();
  RunHooks(Phase::Input, realDelta);

  accumulator_ += Time::deltaTime();
  fixedStepsLastFrame_ = 0;
  const float step = Time::fixedDeltaTime();
  // The small tolerance lets a sum that rounding left just short of a step still run it.
  while (accumulator_ + 1e-7 >= step && fixedStepsLastFrame_ < 8) {
    accumulator_ -= step;
    ++fixedStepsLastFrame_;
    RunHooks(Phase::FixedStep, step);
  }
  if (fixedStepsLastFrame_ == 8) accumulator_ = 0;  // too far behind: drop the backlog rather than spiral

  scene_->RunStartAndUpdate();
  scene_->scheduler.Tick();
  RunHooks(Phase::Tweens, Time::deltaTime());
  RunHooks(Phase::Late, realDelta);
  scene_->FlushDestroys();
  RunHooks(Phase::EndOfFrame, realDelta);
  RunHooks(Phase::Render, realDelta);
}

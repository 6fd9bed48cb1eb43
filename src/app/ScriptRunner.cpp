/*
 * Plays a parsed script into the game, a few commands per frame. OnInput(), hooked into the input
 * phase, first lets go of what the last command pressed, then runs commands until one needs a
 * later frame. Screenshots, dumps and quitting are queued in afterFrame_ and carried out by
 * AfterFrame(), which has to be called once the frame is done, because a filled queue holds back
 * further commands.
 */
#include "app/ScriptRunner.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

ScriptRunner::ScriptRunner(Script script, ScriptHost host, bool gameFrames)
    : script_(std::move(script)), host_(std::move(host)), gameFrames_(gameFrames) {}

ScriptRunner::~ScriptRunner() {
  // The pointer is compared before it is used, so an engine that has already gone is not touched.
  if (engine_ && Engine::Current() == engine_) engine_->RemoveHook(hook_);
}

void ScriptRunner::Install(Engine& engine) {
  engine_ = &engine;
  hook_ = engine.AddHook(Engine::Phase::Input, [this](float) { OnInput(); });
}

bool ScriptRunner::Finished() const {
  // A wait or a frame count on the last line is still part of the run until it has passed.
  const bool waiting = frame_ + 1 < resumeFrame_ || (!gameFrames_ && Time::unscaledTimeAsDouble() < resumeTime_);
  // A count of 3 frames run in frame 10 sets resumeFrame_ to 13, and the script is finished once
  // frame 12 has passed.
  return next_ >= script_.commands.size() && !release_ && !keyUp_ && afterFrame_.empty() && !waiting;
}

bool ScriptRunner::ScreenshotDue() const {
  for (const ScriptCommand& c : afterFrame_)
    if (c.kind == ScriptCommand::Kind::Screenshot) return true;
  return false;
}

std::string ScriptRunner::Where(const ScriptCommand& c) const {
  return (script_.origin.empty() ? std::string("script") : script_.origin) + ":" + std::to_string(c.line);
}

void ScriptRunner::Press(Vec2 point) {
  Input::FeedPointerMove(point);
  Input::FeedPointerDown(point);
  release_ = point;
  // Pressed in frame 10, released in 11, next command in 12: the game sees the press and the
  // release in separate frames.
  resumeFrame_ = frame_ + 2;
}

void ScriptRunner::OnInput() {
  ++frame_;
  // Releases come before the wait checks, so no wait can hold a pointer or key down longer.
  if (release_) {
    Input::FeedPointerUp(*release_);
    release_.reset();
  }
  if (keyUp_) {
    KeyCode key = KeyCode(*keyUp_);
    keyUp_.reset();
    if (host_.keyUp) host_.keyUp(key);
    else Input::FeedKeyUp(key);
  }
  if (frame_ < resumeFrame_) return;
  if (!gameFrames_ && Time::unscaledTimeAsDouble() < resumeTime_) return;
  while (next_ < script_.commands.size() && afterFrame_.empty()) {
    const ScriptCommand& c = script_.commands[next_++];
    // True from Execute() means the next command may run in this same frame.
    if (!Execute(c)) return;
  }
}

bool ScriptRunner::Execute(const ScriptCommand& c) {
  using K = ScriptCommand::Kind;
  switch (c.kind) {
    case K::Wait:
      if (gameFrames_) {
        // Whole frames; what rounding leaves over goes to the next wait, so waits add up like their seconds.
        const double exact = c.seconds * FRAMES_PER_SECOND + waitCarry_;
        const long frames = std::lround(exact);
        // Two waits of 1.5 frames each: the first rounds to 2 and carries -0.5, the second comes
        // to 1, together 3.
        waitCarry_ = exact - double(frames);
        resumeFrame_ = frame_ + frames;
        return resumeFrame_ <= frame_;
      }
      resumeTime_ = Time::unscaledTimeAsDouble() + c.seconds;
      resumeFrame_ = frame_ + 1;
      return c.seconds <= 0;
    case K::Frames:
      resumeFrame_ = frame_ + c.frames;
      return c.frames == 0;
    case K::Tap: {
      Vec2 screen = Input::ScreenSize();
      Press({c.x * screen.x, c.y * screen.y});
      return false;
    }
    case K::Click: {
      std::optional<Vec2> at = host_.locate ? host_.locate(c.text) : std::nullopt;
      if (!at) {
        Log::Error(Where(c) + ": click: no visible object at " + Log::Quote(c.text, 80));
        return true;
      }
      Press(*at);
      return false;
    }
    case K::Key:
      keyUp_ = int(c.key);
      if (host_.keyDown) host_.keyDown(c.key);
      else Input::FeedKeyDown(c.key);
      resumeFrame_ = frame_ + 2;
      return false;
    case K::Type:
      Input::FeedText(c.text);
      resumeFrame_ = frame_ + 1;
      return false;
    case K::Screenshot:
    case K::Dump:
    case K::Quit:
      afterFrame_.push_back(c);
      resumeFrame_ = frame_ + 1;
      return false;
  }
  return true;
}

void ScriptRunner::AfterFrame() {
  std::vector<ScriptCommand> due;
  // Emptied before the host is called, so OnInput() can go on with the script in the next frame.
  due.swap(afterFrame_);
  for (const ScriptCommand& c : due) {
    std::string error = "Cannot write " + c.text + ": nothing in this run takes it";
    switch (c.kind) {
      case ScriptCommand::Kind::Screenshot:
        // A host without this callback counts as a failure too, with the message prepared above.
        if (!host_.screenshot || !host_.screenshot(c.text, error)) {
          ++failures_;
          Log::Error(Where(c) + ": screenshot: " + error);
        }
        break;
      case ScriptCommand::Kind::Dump:
        if (!host_.dump || !host_.dump(c.text, error)) {
          ++failures_;
          Log::Error(Where(c) + ": dump: " + error);
        }
        break;
      case ScriptCommand::Kind::Quit:
        // Skips the remaining commands and drops any wait, so that Finished() holds from here on.
        next_ = script_.commands.size();
        resumeFrame_ = 0;
        resumeTime_ = 0;
        if (host_.quit) host_.quit();
        break;
      default:
        break;
    }
  }
}

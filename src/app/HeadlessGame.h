#pragma once
#include <memory>
#include <string>

#include "engine/core/Time.h"

class Engine;
class EventSystem;
class PhysicsWorld;
class PreferenceStore;
class Http;
class TweenManager;
class AudioSystem;
class Autoplay;

// The game scene with every service the executable installs, headless and on a manual clock,
// for tests and benchmarks that step frames themselves.
class HeadlessGame {
 public:
  struct Options {
    std::string dataUrl;  // base address of the sheets
    std::string dataDir;  // persistent data (the store lives here)
    uint64_t seed = 7;
    bool autoplay = false;
  };
  explicit HeadlessGame(const Options& options);
  ~HeadlessGame();
  HeadlessGame(const HeadlessGame&) = delete;
  HeadlessGame& operator=(const HeadlessGame&) = delete;

  void Frames(int n);
  Engine& engine() { return *engine_; }

  ManualClock clock;
  std::unique_ptr<Engine> engine_;
  std::unique_ptr<EventSystem> events;
  std::unique_ptr<PhysicsWorld> physics;
  std::unique_ptr<PreferenceStore> prefs;
  std::unique_ptr<Http> http;
  std::unique_ptr<TweenManager> tweens;
  std::unique_ptr<AudioSystem> audio;
  std::unique_ptr<Autoplay> autoplay;
};

#pragma once
#include <memory>
#include <string>

#include "app/GameServices.h"
#include "engine/core/Time.h"

class Engine;
class Autoplay;

// The game scene with every service the executable installs, headless and on a manual clock,
// for tests and benchmarks that step frames themselves.
class HeadlessGame {
 public:
  struct Options {
    std::string dataUrl;  // base address of the sheets
    std::string dataDir;  // persistent data (the store lives here)
    std::string language = "en";  // fixed, so a run does not depend on the system language
    std::string geoUrl, geoKey;    // the geolocation service; empty: none
    uint64_t seed = 7;
    bool autoplay = false;
  };
  explicit HeadlessGame(const Options& options);
  ~HeadlessGame();
  HeadlessGame(const HeadlessGame&) = delete;
  HeadlessGame& operator=(const HeadlessGame&) = delete;

  void Frames(int n);
  Engine& engine() { return *engine_; }
  GameServices& services() { return *services_; }

  ManualClock clock;
  std::unique_ptr<Engine> engine_;
  std::unique_ptr<GameServices> services_;
  std::unique_ptr<Autoplay> autoplay;
};

#pragma once
#include <optional>
#include <random>
#include <string>

#include "engine/core/Math.h"

class Engine;
class Scene;
struct PopupRow;

// The bot behind --autoplay: it looks at the scene and plays only through Input, as a player
// would. It waits for the knife in hand, throws when no stuck knife will be near the point of
// impact (at a target that stands still, after a moment whatever is there), and answers every
// popup: it continues after a failure, takes or declines each offer at random (by the game's
// seed), picks the level's cards, collects and closes. Runs in Engine::Phase::Input.
class Autoplay {
 public:
  Autoplay() = default;
  ~Autoplay();
  Autoplay(const Autoplay&) = delete;
  Autoplay& operator=(const Autoplay&) = delete;

  static constexpr float CLEARANCE_DEGREES = 14;   // no stuck knife this close to the impact point
  static constexpr float TIGHT_CLEARANCE = 9;      // after a long wait a person takes a narrower gap
  static constexpr int PATIENCE_FRAMES = 150;
  static constexpr int STILL_FRAMES = 300;         // 5 s: longer than one still segment of a sheet's row
  static constexpr float STILL_DEGREES = 0.01f;    // a frame's turn below this is standing still
  static constexpr float FLIGHT_SECONDS = 0.08f;    // from the tap to the knife reaching the rim
  static constexpr Vec2 THROW_TAP{540, 1450};      // an empty part of the screen, reference units

  void Install(Engine& engine);
  void Update();

  int throws = 0;
  int answers = 0;
  int taken = 0;     // offers taken (claim or video)
  int declined = 0;  // offers refused

 private:
  bool ClickIfShown(Scene& scene, const std::string& path);
  bool AnswerPopups(Scene& scene);
  bool AnswerOffer(Scene& scene, const PopupRow& popup);
  bool PickCard(Scene& scene, const PopupRow& popup);
  bool Coin() { return std::bernoulli_distribution(0.5)(rng_); }
  std::mt19937_64 rng_;
  bool levelDecline_ = false;  // the choice for the level prize popup now shown
  bool levelSeen_ = false;
  bool PathIsClear(Scene& scene);
  Engine* engine_ = nullptr;
  int hook_ = 0;
  bool releasePending_ = false;
  Vec2 pressedAt_{};
  int cooldown_ = 0;
  std::optional<float> lastRotation_;
  float angularSpeed_ = 0;  // degrees per second, as seen over the last frame
  int waited_ = 0;          // frames the knife in hand has waited for a gap
  int stillFrames_ = 0;     // frames the target has not turned
};

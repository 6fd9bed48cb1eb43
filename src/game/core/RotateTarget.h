#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/tween/Ease.h"

// Scene data of one "Level" value; only the first ease is used.
struct LevelSettings {
  std::vector<float> durations;
  std::vector<float> rotationValues;
  std::vector<int> rotationDirections;
  int knivesStuck = 0;
  int knivesToShoot = 0;
  std::vector<Ease> ease;
};

// Turns the target in a chain of segments drawn from the level sheet's row for the stage.
class RotateTarget : public Component {
 public:
  std::vector<LevelSettings> levelSettings;  // scene
  int lvlNum = 0;
  std::vector<int> randomRotations;  // scene: degrees

  void StartAnimation();
  void Rotate(float rotation, float duration, Ease ease);
  void SetValues(int) {}

  // The segment chosen last, for tests and the autoplay bot.
  float lastRotation = 0, lastDuration = 0;
};

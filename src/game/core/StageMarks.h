#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Sprite.h"

class Image;
class ParticleSystem;

// The marks of a level's stages: cleared ones ticked, the current one lit, the last a boss that keeps
// its skull until it is beaten (and beats while it is fought). A cleared stage ticks with a burst.
class StageMarks : public Component {
 public:
  std::vector<Ref<Image>> marks;            // scene: one per stage, the boss last
  std::vector<Ref<ParticleSystem>> bursts;  // scene: one per mark, played when its stage is cleared
  Sprite done, current, todo, boss;         // scene
  float pulseScale = 1.18f, pulseSeconds = 0.45f;
  float tickPunch = 0.7f, tickSeconds = 0.45f;

  // Shows the marks for `stage` (1-based) being played.
  void Show(int stage);
  // The mark of `stage` ticks over to cleared.
  void Cleared(int stage);

  bool IsBoss(int index) const { return index == int(marks.size()) - 1; }
};

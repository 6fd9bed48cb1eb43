#pragma once
#include <memory>

#include "engine/core/Engine.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"

// A manager driven by hand: Step(dt) is one update with equal game and real deltas.
struct ManualTweens {
  TweenManager manager;
  std::shared_ptr<LifeFlag> life = std::make_shared<LifeFlag>();
  float value = 0;
  int sets = 0;
  ManualTweens() { TweenManager::SetCurrent(&manager); }
  void Step(float dt, int times = 1) {
    for (int i = 0; i < times; ++i) manager.Update(dt, dt);
  }
  // A float tween of `value`, keyed by `life`.
  TweenHandle Value(float end, float duration) {
    return Tweens::To<float>(
        life, &value, [this] { return value; },
        [this](float v) {
          value = v;
          ++sets;
        },
        end, duration);
  }
};

// A real engine on a manual clock (1/60 s per frame) with the manager hooked into its Tweens phase.
struct EngineTweens {
  ManualClock clock;
  Engine engine{clock, 1.f / 60.f};
  TweenManager manager;
  EngineTweens() { manager.Install(engine); }
  Scene& scene() { return engine.scene(); }
  void Frames(int n) { engine.RunFrames(n); }
};

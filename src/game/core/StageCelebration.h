#pragma once
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

class Image;
class ParticleSystem;
class UiGraphic;

// The moment a cleared stage is celebrated, over the broken target and before its prize: a title pops
// in with a burst and a fanfare, holds, and fades out; a beaten boss gets a bigger one. It lets presses
// through and is gone before the prize popup opens.
class StageCelebration : public Component {
 public:
  // One moment's pieces (scene).
  struct Moment {
    Ref<SceneObject> root;   // shown while the moment plays
    Ref<SceneObject> title;  // pops in, then swells a little as it fades
    Ref<SceneObject> glow;   // optional: a ring behind the title that widens as it fades
    std::vector<Ref<ParticleSystem>> bursts;
    AudioClip sound;
    float holdSeconds = 0.7f;
  };
  Moment stage, boss;
  Ref<Image> flash;         // scene: the boss's bright full-screen flash
  Ref<SceneObject> shaken;  // scene: what the boss's moment shakes (the world camera)

  float delay = 0.12f;       // scene: after the crack of the break
  float popSeconds = 0.3f;   // scene
  float fadeSeconds = 0.35f;  // scene
  // The wait between the break and the stage's prize, which a moment must fit in.
  static constexpr float BEFORE_PRIZE_SECONDS = 2.f;

  void Play(bool isBoss);
  // Hides whatever plays at once.
  void Stop();
  bool IsPlaying() const { return playing_ != nullptr; }
  bool IsPlayingBoss() const { return playing_ == &boss; }
  // From Play to the last frame it shows.
  float TotalSeconds(bool isBoss) const { return delay + popSeconds + (isBoss ? boss : stage).holdSeconds + fadeSeconds; }

 private:
  struct Look {
    Ref<UiGraphic> graphic;
    float alpha;
  };
  void Show();
  void FadeOut();
  void Hide();
  std::vector<Look>& LooksOf(Moment& m);
  Moment* playing_ = nullptr;
  std::vector<Look> stageLooks_, bossLooks_;  // each graphic's built opacity, taken on first play
};

#pragma once
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"

class AudioSource;
class Camera;
class DemoEventLog;
class DemoKnife;
class DemoNote;
class DemoTarget;
class GameSounds;
class RectTransform;
class Text;
struct Collision2D;

// Runs the demo: hands out knives, throws them on the button (or a tap on the play field, or Space),
// counts notes and hits, and answers every control of the panel with a sound and a log line.
class DemoController : public Component {
 public:
  struct Skin {
    std::string name;
    Sprite sprite;
  };

  // Scene values.
  Vec2 knifePosition;
  float knifeSpeed = 22;
  float slideIn = 0.6f;  // metres below the hand a new knife slides up from
  std::vector<Skin> skins;
  const GameSounds* sounds = nullptr;
  Ref<DemoTarget> target;
  Ref<Camera> camera;
  Ref<AudioSource> effects;
  Ref<AudioSource> music;
  Ref<Text> notesText, hitsText, greetingText, volumeText;
  Ref<RectTransform> scoreChip;
  Ref<DemoEventLog> log;
  Sprite coin;

  // Controls.
  void Launch();  // the knife in hand; refused with the error sound while there is none
  void SelectSkin(int index);
  void SetSpin(int mode);  // DemoTarget::Spin as an index
  void SetMusicVolume(float volume);
  void SetPlayerName(const std::string& name);
  void PlayClick();

  // From the scene.
  void OnNoteCollected(DemoNote& note, Vec2 at);
  void OnKnifeHit(DemoKnife& knife, const Collision2D& c);
  void OnKnifeLost(DemoKnife& knife);

  int notes() const { return notes_; }
  int hits() const { return hits_; }
  int throws() const { return throws_; }
  int skin() const { return skin_; }
  DemoKnife* KnifeInHand() const { return ready_.Get(); }

  void Start() override;
  void Update() override;

 private:
  void SpawnKnife();
  void Play(const AudioClip& clip, float volume = 1);
  void RefreshCounters();
  void FlyCoin(Vec2 from);
  void Shake(float strength);
  Ref<DemoKnife> ready_;
  int notes_ = 0, hits_ = 0, throws_ = 0, skin_ = 0;
};

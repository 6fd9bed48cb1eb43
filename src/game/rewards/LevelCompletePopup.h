#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/tween/Ease.h"

class Button;
class Slider;
class Text;

// The card game after a level: four prizes appear, gather, are shuffled, and each pick requests its video.
class LevelCompletePopup : public Component {
 public:
  static inline LevelCompletePopup* Instance = nullptr;
  static constexpr float GATHER_SECONDS = 1.f;  // into the middle, and out to the shuffled places
  static constexpr float LAST_CARD_SHOWN = 0.6f;  // the fourth card stays face up this long after its turn

  // Scene values.
  std::vector<Ref<SceneObject>> elements;  // prize faces: 0 PayPal, 1 Cash, 2 fragments, 3 knives
  float duration = 0.35f;
  float gap = 0.2f;
  float delay = 0.3f;
  Ease ease = Ease::OutBack;
  std::vector<Vec2> alpha;  // the holders' home places, captured once and permuted by each shuffle
  std::vector<Ref<Button>> btns;  // one per card; its image is the card's back
  Ref<Slider> slider;
  Ref<Text> sliderText;
  Ref<SceneObject> noThanks;

  int fragmentsToGive = 0;
  int paypalToGive = 0;
  int cashToGive = 0;
  int knivesToGive = 5;

  // Reachable from its creation: the popup sits hidden until a level ends, and its first run waits for that.
  LevelCompletePopup() { Instance = this; }
  void Awake() override { Instance = this; }
  void Start() override;
  void OnEnable() override;
  void OnDestroy() override {
    if (Instance == this) Instance = nullptr;
  }

  void ButtonPress(int elementIndex);
  void Animate();
  void MoveToMiddle();
  void Shuffle();
  void Finish();  // after the fourth pick: the popup closes and the phone prize opens
  // A PayPal amount as the HUD shows the balance: the player's symbol and currency.
  static std::string PayPalText(int amount);

 private:
  void Bind();
  void ShowBar();
  SceneObject* Holder(size_t card) const;
  bool bound_ = false;
};

#pragma once
#include "engine/core/Component.h"

class Slider;
class Text;

// The daily crazy-cash card: shows itself on the first launch of a day, the PayPal balance on its
// way to 1500, and a countdown of nearly a day that runs while the page is open.
class CrazCashPage : public Component {
 public:
  static constexpr int GOAL = 1500;
  static constexpr const char* PITCH = "Reach 1500 to cash out today!";  // its 1500 is the goal
  static constexpr float VALUES_DELAY = 0.2f, FILL_DURATION = 0.5f;

  // Scene values.
  Ref<Text> cardTxt;
  Ref<Text> pitchTxt;  // the goal's line
  Ref<Text> timeLeftTxt;
  Ref<Slider> cardSlider;
  Ref<SceneObject> canvas;

  int nextUpdate = 1;

  void Awake() override { ResetTime(); }
  void OnEnable() override;
  void Update() override;

  void ResetTime();
  void SetValues();
  void ShowPitch();  // the goal in the player's currency
};

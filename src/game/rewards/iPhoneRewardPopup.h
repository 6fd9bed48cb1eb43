#pragma once
#include <string>

#include "engine/core/Component.h"

class Slider;
class Text;

// The phone prize's progress: fragments collected and videos credited, each with what is missing.
class iPhoneRewardPopup : public Component {
 public:
  static constexpr const char* PRIZE = "iPhone 13 Pro Max";

  Ref<Slider> slider;     // scene: its maximum is the fragments the prize needs
  Ref<Slider> adsSlider;  // scene: its maximum is the videos the prize needs
  Ref<Text> sliderTxt, piecesLeftTxt, adsSliderTxt, adsLeftTxt;  // scene
  Ref<Text> nextTxt;  // scene: once the fragments are in, what comes next; empty before

  void OnEnable() override;

  // A bar value as the texts show it: the shortest decimal form, 7 and not 7.0.
  static std::string Number(float value);
};

#pragma once
#include "engine/core/Component.h"

class InputField;
class Slider;
class Text;

// The account form: the PayPal account typed twice, stored when both agree and are long enough;
// it also shows the Cash balance's way to 1500.
class Bind : public Component {
 public:
  static constexpr int MIN_LENGTH = 6;  // characters
  static constexpr int MAX_LENGTH = 254;  // characters: the longest email address a payment can go to
  static constexpr int CASH_GOAL = 1500;

  // Scene values.
  Ref<InputField> inputField1;
  Ref<InputField> inputField2;
  Ref<SceneObject> canvasBind;
  Ref<Text> txt;
  Ref<Text> txt2;
  Ref<Text> cardTxt;
  Ref<Slider> cardSlider;

  void OnEnable() override;
  // True when the two entries agree and are long enough: then stored and counted as a video.
  bool BindAccount();
};

#pragma once
#include <string>

#include "engine/core/Ref.h"

class Button;
class Image;
class Slider;
class Text;

// One cash-out card of a withdrawal page, as the scene sets it up.
struct WithdrawCard {
  Ref<Text> remaining;  // the instruction or status line
  Ref<Text> required;
  Ref<Text> current;   // progress, "a/b"
  Ref<Text> vertical;  // the stage column: children 0..2 are texts, 0 and 2 hold a countdown text
  int highest = 0;     // the threshold, and what binding the card spends
  int subtract = 0;
  std::string rewardAmount;  // shown on the binding form
  Ref<Slider> slider;        // toward the current video target
  Ref<Slider> vSlider;       // the stage reached, 15 to 100
  Ref<Image> cardImg;        // its parent is the card's frame, the frame's parent the list
  Ref<Button> cashOutBtn;
};

#include "game/rewards/iPhoneRewardPopup.h"

#include <charconv>

#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/PrefKeys.h"
#include "game/localisation/Translations.h"

namespace {
void Say(const Ref<Text>& t, const std::string& text) {
  if (t) t->text = text;
}
// The line in the language in force, the number in place of {0}.
std::string Line(const std::string& english, const std::string& number = "") {
  std::string text = Translations::InForce(english);
  if (size_t at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, number);
  return text;
}
}  // namespace

std::string iPhoneRewardPopup::Number(float value) {
  char buf[32];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
  return ec == std::errc() ? std::string(buf, end) : std::string("0");
}

void iPhoneRewardPopup::OnEnable() {
  if (Slider* s = slider.Get()) {
    const float f = float(PrefKeys::Fragments.Get()), m = s->maxValue();
    s->SetValue(m <= f ? m : f);
    Say(sliderTxt, Number(s->value()) + "/" + Number(m));
    if (m <= f)
      Say(piecesLeftTxt, Line("You can now exchange fragments for iPhone 13 Pro Max"));
    else
      Say(piecesLeftTxt, Line("Collect {0} fragments to exchange for iPhone 13 Pro Max", Number(m - s->value())));
  }
  if (Slider* s = adsSlider.Get()) {
    const float a = float(PrefKeys::AdsWatched.Get()), n = s->maxValue();
    s->SetValue(n <= a ? n : a);
    Say(adsSliderTxt, Number(s->value()) + "/" + Number(n));
    if (n <= a)
      Say(adsLeftTxt, Line("You have watched all ads"));
    else
      Say(adsLeftTxt, Line("Watch {0} ads to exchange for iPhone 13 Pro Max", Number(n - s->value())));
  }
}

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
std::string Tr(const std::string& english) { return Translations::InForce(english); }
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
      Say(piecesLeftTxt, Tr("You can now exchange fragments for iPhone 13 Pro Max"));
    else
      Say(piecesLeftTxt, Tr("Collect ") + Number(m - s->value()) + Tr(" fragments to exchange for iPhone 13 Pro Max"));
  }
  if (Slider* s = adsSlider.Get()) {
    const float a = float(PrefKeys::AdsWatched.Get()), n = s->maxValue();
    s->SetValue(n <= a ? n : a);
    Say(adsSliderTxt, Number(s->value()) + "/" + Number(n));
    if (n <= a)
      Say(adsLeftTxt, Tr("You have watched all ads"));
    else
      Say(adsLeftTxt, Tr("Watch ") + Number(n - s->value()) + Tr(" ads to exchange for iPhone 13 Pro Max"));
  }
}

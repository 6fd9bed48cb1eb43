#include "game/rewards/iPhoneRewardPopup.h"

#include "engine/core/FloatFormat.h"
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
  return FloatFormat::Shortest(value);
}

namespace {
// One bar: filled to what the player has, at most its maximum, with its count and the line that says
// what is left (or that nothing is).
void ShowProgress(Slider* s, float have, const Ref<Text>& count, const Ref<Text>& left, const char* doneLine,
                  const char* leftLine) {
  if (!s) return;
  const float most = s->maxValue();
  s->SetValue(most <= have ? most : have);
  Say(count, iPhoneRewardPopup::Number(s->value()) + "/" + iPhoneRewardPopup::Number(most));
  Say(left, most <= have ? Line(doneLine) : Line(leftLine, iPhoneRewardPopup::Number(most - s->value())));
}
}  // namespace

void iPhoneRewardPopup::OnEnable() {
  ShowProgress(slider.Get(), float(PrefKeys::Fragments.Get()), sliderTxt, piecesLeftTxt,
               "You can now exchange fragments for iPhone 13 Pro Max",
               "Collect {0} fragments to exchange for iPhone 13 Pro Max");
  ShowProgress(adsSlider.Get(), float(PrefKeys::AdsWatched.Get()), adsSliderTxt, adsLeftTxt,
               "You have watched all ads", "Watch {0} ads to exchange for iPhone 13 Pro Max");
  // A full bar of fragments is no dead end: the player learns the next step, and that the game itself
  // makes no exchange.
  auto full = [](const Ref<Slider>& s) { return s && s->value() >= s->maxValue(); };
  Say(nextTxt, !full(slider) ? ""
               : full(adsSlider) ? Line("Both goals reached. The exchange itself is made outside the game.")
                                 : Line("Next: watch the ads above. The exchange itself is made outside the game."));
}

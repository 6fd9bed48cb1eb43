/*
 * Plays a timed full-screen video substitute from a queue of end callbacks whose front entry is
 * the video now playing. Play starts a video at once when nothing is queued; Update then counts it
 * down, moves the picture and, at zero, starts the next entry or hides the screen.
 */
#include "game/sdk/VideoStandIn.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

void VideoStandIn::Awake() {
  Instance = this;
  if (screen) screen->SetActive(false);
}

void VideoStandIn::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void VideoStandIn::Play(std::function<void()> atEnd) {
  queue_.push_back(std::move(atEnd));
  if (queue_.size() == 1) Begin();
}

void VideoStandIn::Begin() {
  left_ = seconds;
  played_ = 0;
  landed_ = 0;
  if (screen) screen->SetActive(true);
  if (spinner) spinner->transform.localRotation = 0;
  for (const Ref<SceneObject>& k : stuck)
    if (k) k->SetActive(false);
  Animate(0);
  ShowTime();
}

void VideoStandIn::Animate(float dt) {
  played_ += dt;
  if (spinner) spinner->transform.localRotation -= spinDegreesPerSecond * dt;
  if (!thrower || throwEvery <= 0) return;
  // Each cycle waits in hand, then flies; the landing shows a stuck knife where it went in.
  const size_t throws = size_t(played_ / throwEvery);
  // With the defaults a flight fills the last 0.12 s of each 1.1 s: at played_ 1.04, flyFrom is
  // 0.98 and t is 0.5, halfway up.
  const float inCycle = played_ - float(throws) * throwEvery, flyFrom = throwEvery - flightSeconds;
  const float t = inCycle < flyFrom ? 0 : (inCycle - flyFrom) / flightSeconds;
  RectTransform* rt = RectTransform::Of(*thrower);
  rt->SetAnchoredPosition({rt->anchoredPosition.x, restY + (hitY - restY) * t});
  // A loop, since one long frame can span several throws.
  while (landed_ < throws && landed_ < stuck.size()) {
    if (SceneObject* k = stuck[landed_].Get()) {
      k->SetActive(true);
      k->transform.localRotation = spinner ? -spinner->transform.localRotation : 0;  // at the bottom as it lands
    }
    ++landed_;
  }
}

void VideoStandIn::ShowTime() {
  if (countdown) countdown->text = std::to_string(int(std::ceil(std::max(left_, 0.f))));
  if (progress) progress->SetValueWithoutNotify(seconds > 0 ? 1 - std::max(left_, 0.f) / seconds : 1);
}

void VideoStandIn::Update() {
  if (queue_.empty()) return;
  left_ -= Time::deltaTime();
  Animate(Time::deltaTime());
  ShowTime();
  if (left_ > 0) return;
  // The callback is taken out here but run last, when the queue and the screen are settled, so a
  // Play from inside it starts at once or lines up like any other.
  std::function<void()> done = std::move(queue_.front());
  queue_.erase(queue_.begin());
  if (queue_.empty()) {
    if (screen) screen->SetActive(false);
  } else {
    Begin();
  }
  Log::Info("Video stand-in: played to its end");
  if (done) done();
}

#include "game/sdk/VideoStandIn.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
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
  if (screen) screen->SetActive(true);
  if (spinner) spinner->transform.localRotation = 0;
  ShowTime();
}

void VideoStandIn::ShowTime() {
  if (countdown) countdown->text = std::to_string(int(std::ceil(std::max(left_, 0.f))));
  if (progress) progress->SetValueWithoutNotify(seconds > 0 ? 1 - std::max(left_, 0.f) / seconds : 1);
}

void VideoStandIn::Update() {
  if (queue_.empty()) return;
  left_ -= Time::deltaTime();
  if (spinner) spinner->transform.localRotation -= spinDegreesPerSecond * Time::deltaTime();
  ShowTime();
  if (left_ > 0) return;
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

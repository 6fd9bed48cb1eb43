/*
 * Opens the real backend on a background job so the caller need not wait for the device. Until it
 * is open, Start hands out ids and queues the clips in pending_; Settle later starts them and maps
 * each id to the inner voice in voices_. state_ is the handover between threads: voices reach
 * inner_ only once it reads Open.
 */
#include "engine/audio/DeferredAudioBackend.h"

DeferredAudioBackend::DeferredAudioBackend(std::unique_ptr<AudioBackend> inner, std::function<void(bool)> onOpened)
    : inner_(std::move(inner)), onOpened_(std::move(onOpened)) {}

DeferredAudioBackend::~DeferredAudioBackend() { Close(); }

bool DeferredAudioBackend::Open() {
  if (state_.load() != State::Idle) return state_.load() != State::Failed;
  state_.store(State::Opening, std::memory_order_release);
  worker_ = BackgroundJob([this] {
    bool ok = inner_->Open();
    // Must come before the store below, which lets the main thread use inner_.
    if (BackgroundJob::THREADED) inner_->ThreadDone();
    state_.store(ok ? State::Open : State::Failed, std::memory_order_release);
  });
  return true;
}

void DeferredAudioBackend::WaitUntilSettled() {
  worker_.Join();
}

void DeferredAudioBackend::Close() {
  // The job uses inner_ and state_, so it has to end before either is torn down.
  WaitUntilSettled();
  pending_.clear();
  voices_.clear();
  if (state_.load() == State::Open) inner_->Close();
  if (state_.load() != State::Idle) state_.store(State::Failed);  // closed for good
}

int DeferredAudioBackend::Start(const AudioClip& clip, float volume, bool loop, float pitch) {
  State s = state_.load(std::memory_order_acquire);
  if (s == State::Failed || s == State::Idle || !clip || pitch <= 0) return 0;
  // Settles first, so the callback and the queued clips come ahead of this one.
  if (s == State::Open && !reported_) Settle();
  int id = nextVoice_++;
  if (s == State::Open) {
    int inner = inner_->Start(clip, volume, loop, pitch);
    if (inner == 0) return 0;
    voices_[id] = inner;
  } else {
    pending_[id] = {clip, volume, pitch, loop};
  }
  return id;
}

void DeferredAudioBackend::Stop(int voice) {
  pending_.erase(voice);
  if (auto it = voices_.find(voice); it != voices_.end()) {
    inner_->Stop(it->second);
    voices_.erase(it);
  }
}

void DeferredAudioBackend::StopAll() {
  pending_.clear();
  if (!voices_.empty()) inner_->StopAll();
  voices_.clear();
}

void DeferredAudioBackend::SetVolume(int voice, float volume) {
  if (auto it = pending_.find(voice); it != pending_.end()) it->second.volume = volume;
  if (auto it = voices_.find(voice); it != voices_.end()) inner_->SetVolume(it->second, volume);
}

bool DeferredAudioBackend::IsPlaying(int voice) const {
  if (auto it = pending_.find(voice); it != pending_.end())
    return it->second.loop || it->second.age < it->second.clip->Length();
  auto it = voices_.find(voice);
  return it != voices_.end() && inner_->IsPlaying(it->second);
}

void DeferredAudioBackend::SetPaused(bool paused) {
  paused_ = paused;
  // Before Settle has run, the wish is just remembered; Settle applies it.
  if (reported_ && state_.load(std::memory_order_acquire) == State::Open) inner_->SetPaused(paused);
}

void DeferredAudioBackend::Settle() {
  // Set first, so a Start made from the callback does not enter Settle again.
  reported_ = true;
  WaitUntilSettled();
  bool open = state_.load() == State::Open;
  if (onOpened_) onOpened_(open);
  // Pausing comes before the starts, so queued voices begin held.
  if (open && paused_) inner_->SetPaused(true);
  for (auto& [id, p] : pending_) {
    // Loops start however long they waited, while a one-shot that is too late is dropped. An id
    // left out of voices_ simply reads as not playing.
    if (!open || (!p.loop && p.age > STALE_SECONDS)) continue;
    if (int inner = inner_->Start(p.clip, p.volume, p.loop, p.pitch)) voices_[id] = inner;
  }
  pending_.clear();
}

void DeferredAudioBackend::Update(float realDelta) {
  State s = state_.load(std::memory_order_acquire);
  if (s == State::Opening) {
    if (paused_) return;  // what waits for the device waits for the game's return as well
    for (auto& [id, p] : pending_) p.age += realDelta;
    // A one-shot that would have ended by now is dropped: a 0.4 s clip is gone at age 0.5.
    std::erase_if(pending_, [](auto& e) { return !e.second.loop && e.second.age > e.second.clip->Length(); });
    return;
  }
  if (!reported_ && (s == State::Open || s == State::Failed)) Settle();
  if (s != State::Open) return;
  inner_->Update(realDelta);
  std::erase_if(voices_, [this](auto& e) { return !inner_->IsPlaying(e.second); });
}

#pragma once
#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/audio/AudioBackend.h"
#include "engine/core/BackgroundJob.h"

// Opens another backend on a worker thread, so start-up does not wait for the sound device (looking
// for one can take a tenth of a second); a build without threads opens it in Open. Until it is open, voices are remembered and started, on the
// main thread, in the first Update after it opened; one-shot sounds asked for more than STALE_SECONDS
// before that are dropped rather than played late. If it cannot open, the game plays silently.
class DeferredAudioBackend : public AudioBackend {
 public:
  static constexpr float STALE_SECONDS = 0.25f;

  // onOpened(true/false) is called once, on the main thread, from the Update that sees the result.
  DeferredAudioBackend(std::unique_ptr<AudioBackend> inner, std::function<void(bool opened)> onOpened = {});
  ~DeferredAudioBackend() override;
  DeferredAudioBackend(const DeferredAudioBackend&) = delete;
  DeferredAudioBackend& operator=(const DeferredAudioBackend&) = delete;

  bool Open() override;  // starts opening; true unless already closed for good
  void Close() override;  // waits for an open in progress, then closes
  int Start(const AudioClip& clip, float volume, bool loop, float pitch) override;
  void Stop(int voice) override;
  void StopAll() override;
  void SetVolume(int voice, float volume) override;
  bool IsPlaying(int voice) const override;
  void Update(float realDelta) override;
  void SetPaused(bool paused) override;
  const char* Name() const override { return inner_->Name(); }

  bool Settled() const { return state_.load(std::memory_order_acquire) != State::Opening; }
  void WaitUntilSettled();  // for tests and shutdown: joins the worker
  AudioBackend& Inner() { return *inner_; }

 private:
  enum class State { Idle, Opening, Open, Failed };
  struct Pending {
    AudioClip clip;
    float volume, pitch;
    bool loop;
    float age = 0;  // real seconds since it was asked for
  };
  void Settle();  // main thread: reports the result once and starts what waited

  std::unique_ptr<AudioBackend> inner_;
  std::function<void(bool)> onOpened_;
  BackgroundJob worker_;
  std::atomic<State> state_{State::Idle};
  bool reported_ = false;
  std::unordered_map<int, Pending> pending_;  // our voice id -> the request, while the device opens
  std::unordered_map<int, int> voices_;       // our voice id -> the inner backend's
  int nextVoice_ = 1;
  bool paused_ = false;  // passed on once the device is open
};

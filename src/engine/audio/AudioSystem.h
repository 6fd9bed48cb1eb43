#pragma once
#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"

class AudioSource;
class Engine;

// Owns the sound backend and the sources that play through it. Each frame (Engine::Phase::Late) it
// releases finished voices and pushes volume changes to the device. Main thread only.
class AudioSystem {
 public:
  // The backend should already be open; a closed one simply plays nothing.
  explicit AudioSystem(std::unique_ptr<AudioBackend> backend);
  ~AudioSystem();  // stops every voice; sources that outlive it fall silent
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  void Install(Engine& engine);  // bookkeeping hook on Engine::Phase::Late; becomes Current
  void Update(float realDelta);

  AudioBackend& Backend() { return *backend_; }
  static float ListenerVolume();
  static void SetListenerVolume(float volume);
  void ApplyVolumes();  // every live voice gets its source volume times the listener volume
  // Every voice holds still (the game is not in front) or goes on.
  void SetPaused(bool paused);
  bool Paused() const { return paused_; }

  // Source side.
  void Register(AudioSource* source);
  void Unregister(AudioSource* source);
  size_t SourceCount() const { return sources_.size(); }

  static AudioSystem* Current() { return current_; }
  static void SetCurrent(AudioSystem* system) { current_ = system; }

 private:
  std::unique_ptr<AudioBackend> backend_;
  std::vector<AudioSource*> sources_;
  Engine* engine_ = nullptr;
  int hook_ = 0;
  bool paused_ = false;
  static inline AudioSystem* current_ = nullptr;
};

/*
 * Keeps the list of sources and has each one refresh its voices, every frame through the Late hook
 * and at once when ApplyVolumes is called. The sources are plain pointers that are not owned, so
 * each must unregister before it goes away.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>

#include "engine/audio/AudioListenerVolume.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"

AudioSystem::AudioSystem(std::unique_ptr<AudioBackend> backend) : backend_(std::move(backend)) {}

AudioSystem::~AudioSystem() {
  // Engine::Current() is null once the engine is gone; only then is the hook already dropped.
  if (engine_ && Engine::Current() == engine_) engine_->RemoveHook(hook_);
  // Detach tells each source that the system is going, so none keeps a pointer to it.
  for (AudioSource* s : sources_) s->Detach();
  sources_.clear();
  backend_->StopAll();
  if (current_ == this) current_ = nullptr;
}

void AudioSystem::Install(Engine& engine) {
  // Dropping the earlier hook keeps a second Install from running Update twice a frame.
  if (engine_ && Engine::Current() == engine_) engine_->RemoveHook(hook_);
  engine_ = &engine;
  hook_ = engine.AddHook(Engine::Phase::Late, [this](float dt) { Update(dt); });
  current_ = this;
}

void AudioSystem::Update(float realDelta) {
  // The backend goes first, so Refresh sees which voices have just finished.
  backend_->Update(realDelta);
  for (AudioSource* s : sources_) s->Refresh();
}

float AudioSystem::ListenerVolume() { return AudioListenerVolume::Get(); }
void AudioSystem::SetListenerVolume(float volume) { AudioListenerVolume::Set(volume); }

void AudioSystem::SetPaused(bool paused) {
  paused_ = paused;
  backend_->SetPaused(paused);
}

void AudioSystem::ApplyVolumes() {
  for (AudioSource* s : sources_) s->Refresh();
}

void AudioSystem::Register(AudioSource* source) {
  if (std::find(sources_.begin(), sources_.end(), source) == sources_.end()) sources_.push_back(source);
}

void AudioSystem::Unregister(AudioSource* source) { std::erase(sources_, source); }

#pragma once
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

class AudioSystem;

// Plays clips through the running AudioSystem. Play() owns one voice (restarted by each call);
// PlayOneShot adds voices that overlap it. Disabling or destroying the source silences all of them.
class AudioSource : public Component {
 public:
  AudioClip clip;
  float volume = 1;          // 0..1, changes reach playing voices within the frame
  bool loop = false;         // read by Play()
  float pitch = 1;           // playback speed, read when a voice starts
  bool playOnStart = false;  // plays clip when the component first runs

  ~AudioSource() override;

  void Play();
  void Stop();  // stops Play()'s voice and every one-shot of this source
  void PlayOneShot(const AudioClip& oneShot, float volumeScale = 1);
  bool isPlaying() const;  // any voice of this source still sounding

  void Start() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class AudioSystem;
  struct Voice {
    int id = 0;
    float scale = 1;  // one-shot volume scale
    float applied = -1;
  };
  int StartVoice(const AudioClip& c, float scale, bool looping);
  void Refresh();  // drops finished voices, pushes volume changes
  void Detach();   // the audio system is going away
  AudioSystem* system_ = nullptr;
  Voice main_;
  std::vector<Voice> oneShots_;
};

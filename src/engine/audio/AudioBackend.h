#pragma once
#include "engine/audio/AudioClip.h"

// What the audio system needs from a sound device. A voice is one playing clip; its id is never
// reused, so a stale id is simply not playing. Main thread only.
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;

  virtual bool Open() = 0;  // false when there is no usable device (logged)
  virtual void Close() = 0;
  // Returns a voice id > 0, or 0 when the clip could not start. volume 0..1; pitch > 0 (1 = as recorded).
  virtual int Start(const AudioClip& clip, float volume, bool loop, float pitch) = 0;
  virtual void Stop(int voice) = 0;
  virtual void StopAll() = 0;
  virtual void SetVolume(int voice, float volume) = 0;
  virtual bool IsPlaying(int voice) const = 0;
  virtual void Update(float realDelta) = 0;  // once per frame: releases finished voices
  // Paused, nothing sounds and no voice runs on, those started meanwhile included; resumed, every
  // voice goes on where it was.
  virtual void SetPaused(bool paused) = 0;
  virtual const char* Name() const = 0;
  // Called on a thread the backend did not start, after its last call there and before it ends, so
  // the backend can let go of what that thread's calls left behind.
  virtual void ThreadDone() {}
};

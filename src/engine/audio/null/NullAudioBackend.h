#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

// Silent device for headless runs and tests: voices last their clip's length (divided by pitch) of
// frame time, and every start is recorded so a test can ask what played.
class NullAudioBackend : public AudioBackend {
 public:
  struct StartRecord {
    int voice;
    std::string clipName;
    float volume;
    bool loop;
    float pitch;
  };

  bool Open() override { return true; }
  void Close() override { StopAll(); }
  int Start(const AudioClip& clip, float volume, bool loop, float pitch) override;
  void Stop(int voice) override { voices_.erase(voice); }
  void StopAll() override { voices_.clear(); }
  void SetVolume(int voice, float volume) override;
  bool IsPlaying(int voice) const override { return voices_.count(voice) != 0; }
  void Update(float realDelta) override;
  void SetPaused(bool paused) override { paused_ = paused; }
  const char* Name() const override { return "null"; }
  bool Paused() const { return paused_; }

  static constexpr size_t MAX_RECORDS = 4096;  // a long headless run keeps only the latest starts
  const std::vector<StartRecord>& Started() const { return started_; }
  int StartCount(const std::string& clipName) const;
  int PlayingCount(const std::string& clipName) const;
  size_t PlayingVoices() const { return voices_.size(); }
  float Volume(int voice) const;  // -1 when the voice is not playing
  void ClearRecords() {
    started_.clear();
    counts_.clear();
  }

 private:
  struct Voice {
    std::string clipName;
    float remaining;  // seconds; ignored while looping
    float volume;
    bool loop;
  };
  std::map<int, Voice> voices_;
  std::vector<StartRecord> started_;
  std::map<std::string, int> counts_;  // every start since the last ClearRecords, by clip
  int nextVoice_ = 1;
  bool paused_ = false;
};

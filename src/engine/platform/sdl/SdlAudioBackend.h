#pragma once
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioBackend.h"

struct Mix_Chunk;

// Sound through SDL2_mixer: every voice takes a mixer channel, so effects overlap freely (the channel
// pool grows when full); a looping voice loops its channel. Clips become mixer chunks once per pitch:
// a clip at the device's rate is copied in as it is (mono doubled), any other goes through SDL's
// resampler. Closing hands the device's shutdown (a wait of a few buffers) to a thread of its own;
// the next Open waits for it.
class SdlAudioBackend : public AudioBackend {
 public:
  static constexpr int FREQUENCY = 44100;
  static constexpr int INITIAL_CHANNELS = 32;
  static constexpr int MAX_CHANNELS = 256;

  SdlAudioBackend() = default;
  ~SdlAudioBackend() override;
  SdlAudioBackend(const SdlAudioBackend&) = delete;
  SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

  bool Open() override;  // false, quietly, when there is no sound device: LastError() says why
  void Close() override;
  int Start(const AudioClip& clip, float volume, bool loop, float pitch) override;
  void Stop(int voice) override;
  void StopAll() override;
  void SetVolume(int voice, float volume) override;
  bool IsPlaying(int voice) const override;
  void Update(float realDelta) override;
  void SetPaused(bool paused) override;
  const char* Name() const override { return "sdl"; }
  void ThreadDone() override;

  bool IsOpen() const { return open_; }
  const std::string& LastError() const { return lastError_; }
  int ChannelCount() const { return int(channelVoice_.size()); }
  size_t CachedChunks() const { return cache_.size(); }
  size_t CachedChunkBytes() const;  // of sound at the device's format, all chunks together

 private:
  struct CachedChunk {
    std::weak_ptr<const AudioClipData> clip;
    const AudioClipData* key;
    int rate;  // the sample rate written into the chunk's header: pitch is a faster or slower rate
    Mix_Chunk* chunk;
    std::vector<int16_t> pcm;  // the samples of a chunk made at the device's format (the chunk borrows them)
  };
  Mix_Chunk* DeviceFormatChunk(const AudioClipData& clip, std::vector<int16_t>& pcm) const;
  Mix_Chunk* ChunkFor(const AudioClip& clip, float pitch);
  int ChannelOf(int voice) const;  // -1 when the voice no longer owns a channel
  void ReleaseUnusedChunks();

  bool open_ = false;
  std::string lastError_;
  bool initedSubsystem_ = false;
  int deviceRate_ = 0, deviceChannels_ = 0;
  bool deviceS16_ = false;
  std::vector<CachedChunk> cache_;
  std::vector<int> channelVoice_;              // voice id owning each channel (0: none)
  struct Live {
    int channel;
    AudioClip clip;  // kept alive while it sounds
  };
  std::unordered_map<int, Live> voices_;  // live voice id -> its channel
  int nextVoice_ = 1;
  bool paused_ = false;
};

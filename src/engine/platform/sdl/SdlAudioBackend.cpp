#include "engine/platform/sdl/SdlAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>

#include "engine/core/Log.h"

namespace {
// The device's shutdown waits for the audio thread and, with ALSA, two buffers more: it runs on a
// thread of its own so the game does not wait at exit. Never destroyed, as that thread may outlive main.
struct DeviceCloser {
  std::mutex mutex;
  std::condition_variable done;
  bool closing = false;
  bool subsystemLeft = false;  // our audio subsystem, left running for the closing thread: main quits it

  static DeviceCloser& Get() {
    static DeviceCloser* closer = new DeviceCloser;
    return *closer;
  }
  void Start(bool ownsSubsystem) {
    {
      std::lock_guard lock(mutex);
      closing = true;
      subsystemLeft = subsystemLeft || ownsSubsystem;
    }
    std::thread([this] {
      Mix_CloseAudio();
      SDL_TLSCleanup();
      std::lock_guard lock(mutex);
      closing = false;
      done.notify_all();
    }).detach();
  }
  // Waits for a closing device, then quits the subsystem it left (on the main thread, as SDL wants).
  void Finish() {
    std::unique_lock lock(mutex);
    done.wait(lock, [this] { return !closing; });
    if (subsystemLeft) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    subsystemLeft = false;
  }
};

// ALSA's own diagnostics: the reason SDL gives for a missing device says enough.
void AlsaQuiet(const char*, int, const char*, int, const char*, ...) {}

// SDL loads libasound itself when it probes for a device, and ALSA prints every failed probe (eight lines
// on a machine without a sound card). Loading the same library first lets us install its error handler;
// the library stays loaded, so SDL's own load shares it. Without libasound there is nothing to quiet.
void QuietAlsa() {
  static bool done = false;
  if (done) return;
  done = true;
  void* alsa = ::dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL);
  if (!alsa) return;
  using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
  using SetHandler = int (*)(Handler);
  if (auto set = reinterpret_cast<SetHandler>(::dlsym(alsa, "snd_lib_error_set_handler"))) set(&AlsaQuiet);
}

void Put32(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(uint8_t(v >> (8 * i)));
}
void Put16(std::vector<uint8_t>& out, uint16_t v) {
  out.push_back(uint8_t(v));
  out.push_back(uint8_t(v >> 8));
}
void PutTag(std::vector<uint8_t>& out, const char* tag) {
  for (int i = 0; i < 4; ++i) out.push_back(uint8_t(tag[i]));
}

// A 16-bit PCM WAV in memory, so the mixer converts it to the device format on load.
std::vector<uint8_t> BuildWav(const AudioClipData& clip, int rate) {
  const size_t frames = clip.samples.size() / size_t(clip.channels);
  const uint32_t dataBytes = uint32_t(frames * size_t(clip.channels) * 2);
  std::vector<uint8_t> out;
  out.reserve(44 + dataBytes);
  PutTag(out, "RIFF");
  Put32(out, 36 + dataBytes);
  PutTag(out, "WAVE");
  PutTag(out, "fmt ");
  Put32(out, 16);
  Put16(out, 1);  // PCM
  Put16(out, uint16_t(clip.channels));
  Put32(out, uint32_t(rate));
  Put32(out, uint32_t(rate * clip.channels * 2));
  Put16(out, uint16_t(clip.channels * 2));
  Put16(out, 16);
  PutTag(out, "data");
  Put32(out, dataBytes);
  for (size_t i = 0; i < frames * size_t(clip.channels); ++i) Put16(out, uint16_t(clip.samples[i]));
  return out;
}
}  // namespace

SdlAudioBackend::~SdlAudioBackend() { Close(); }

bool SdlAudioBackend::Open() {
  if (open_) return true;
  lastError_.clear();
  DeviceCloser::Get().Finish();  // a device still closing cannot be opened again
  QuietAlsa();
  if (!SDL_WasInit(SDL_INIT_AUDIO)) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      lastError_ = SDL_GetError();
      return false;
    }
    initedSubsystem_ = true;
  }
  if (Mix_OpenAudio(FREQUENCY, AUDIO_S16SYS, 2, 1024) != 0) {
    lastError_ = Mix_GetError();
    if (initedSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    initedSubsystem_ = false;
    return false;
  }
  channelVoice_.assign(size_t(Mix_AllocateChannels(INITIAL_CHANNELS)), 0);
  open_ = true;
  int freq = 0, channels = 0;
  Uint16 format = 0;
  Mix_QuerySpec(&freq, &format, &channels);
  deviceRate_ = freq;
  deviceChannels_ = channels;
  deviceS16_ = format == AUDIO_S16SYS;
  const char* driver = SDL_GetCurrentAudioDriver();
  Log::Info("audio: " + std::string(driver ? driver : "?") + " driver, " + std::to_string(freq) + " Hz, " +
            std::to_string(channels) + " channels, " + std::to_string(channelVoice_.size()) + " voices");
  return true;
}

// SDL keeps a thread's error text in storage it frees only for threads it started itself.
void SdlAudioBackend::ThreadDone() { SDL_TLSCleanup(); }

void SdlAudioBackend::Close() {
  if (!open_) return;
  Mix_HaltChannel(-1);
  for (CachedChunk& c : cache_) Mix_FreeChunk(c.chunk);
  cache_.clear();
  channelVoice_.clear();
  voices_.clear();
  DeviceCloser::Get().Start(initedSubsystem_);
  initedSubsystem_ = false;
  open_ = false;
}

Mix_Chunk* SdlAudioBackend::DeviceFormatChunk(const AudioClipData& clip, std::vector<int16_t>& pcm) const {
  const size_t frames = clip.samples.size() / size_t(clip.channels);
  if (clip.channels == deviceChannels_) {
    pcm.assign(clip.samples.begin(), clip.samples.begin() + std::ptrdiff_t(frames * size_t(clip.channels)));
  } else if (clip.channels == 1) {
    pcm.resize(frames * size_t(deviceChannels_));
    for (size_t i = 0; i < frames; ++i)
      for (int ch = 0; ch < deviceChannels_; ++ch) pcm[i * size_t(deviceChannels_) + size_t(ch)] = clip.samples[i];
  } else {
    return nullptr;
  }
  return Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(pcm.data()), Uint32(pcm.size() * sizeof(int16_t)));
}

Mix_Chunk* SdlAudioBackend::ChunkFor(const AudioClip& clip, float pitch) {
  const int rate = std::max(1, int(std::lround(double(clip->sampleRate) * pitch)));
  for (CachedChunk& c : cache_)
    if (c.key == clip.get() && c.rate == rate && c.clip.lock() == clip) return c.chunk;
  if (rate == deviceRate_ && deviceS16_) {
    std::vector<int16_t> pcm;
    if (Mix_Chunk* chunk = DeviceFormatChunk(*clip, pcm)) {
      cache_.push_back({clip, clip.get(), rate, chunk, std::move(pcm)});
      return chunk;
    }
  }
  std::vector<uint8_t> wav = BuildWav(*clip, rate);
  SDL_RWops* rw = SDL_RWFromConstMem(wav.data(), int(wav.size()));
  Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
  if (!chunk) {
    Log::Error("audio: cannot load clip \"" + clip->name + "\": " + Mix_GetError());
    return nullptr;
  }
  cache_.push_back({clip, clip.get(), rate, chunk, {}});
  return chunk;
}

int SdlAudioBackend::Start(const AudioClip& clip, float volume, bool loop, float pitch) {
  if (!open_ || !clip || clip->samples.empty() || pitch <= 0) return 0;
  if (clip->channels < 1 || clip->channels > 8 || clip->sampleRate <= 0 ||
      clip->samples.size() < size_t(clip->channels)) {
    Log::Warning("audio: clip \"" + clip->name + "\" has an unusable format");
    return 0;
  }
  Mix_Chunk* chunk = ChunkFor(clip, pitch);
  if (!chunk) return 0;
  int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
  if (channel < 0 && int(channelVoice_.size()) < MAX_CHANNELS) {
    int grown = std::min(MAX_CHANNELS, int(channelVoice_.size()) * 2);
    channelVoice_.resize(size_t(Mix_AllocateChannels(grown)), 0);
    channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
  }
  if (channel < 0 || channel >= int(channelVoice_.size())) {
    Log::Warning("audio: cannot play \"" + clip->name + "\": " + Mix_GetError());
    return 0;
  }
  if (paused_) Mix_Pause(channel);
  Mix_Volume(channel, int(std::lround(std::clamp(volume, 0.f, 1.f) * MIX_MAX_VOLUME)));
  int id = nextVoice_++;
  if (int old = channelVoice_[size_t(channel)]) voices_.erase(old);
  channelVoice_[size_t(channel)] = id;
  voices_[id] = {channel, clip};
  return id;
}

int SdlAudioBackend::ChannelOf(int voice) const {
  auto it = voices_.find(voice);
  if (it == voices_.end() || channelVoice_[size_t(it->second.channel)] != voice) return -1;
  return it->second.channel;
}

void SdlAudioBackend::Stop(int voice) {
  int ch = ChannelOf(voice);
  if (ch < 0) return;
  Mix_HaltChannel(ch);
  channelVoice_[size_t(ch)] = 0;
  voices_.erase(voice);
}

void SdlAudioBackend::StopAll() {
  if (!open_) return;
  Mix_HaltChannel(-1);
  std::fill(channelVoice_.begin(), channelVoice_.end(), 0);
  voices_.clear();
}

void SdlAudioBackend::SetVolume(int voice, float volume) {
  int ch = ChannelOf(voice);
  if (ch >= 0) Mix_Volume(ch, int(std::lround(std::clamp(volume, 0.f, 1.f) * MIX_MAX_VOLUME)));
}

bool SdlAudioBackend::IsPlaying(int voice) const {
  int ch = ChannelOf(voice);
  return ch >= 0 && Mix_Playing(ch) != 0;
}

// A paused channel still counts as playing, so no voice is released while the game is away.
void SdlAudioBackend::SetPaused(bool paused) {
  paused_ = paused;
  if (!open_) return;
  if (paused) Mix_Pause(-1);
  else Mix_Resume(-1);
}

void SdlAudioBackend::Update(float) {
  if (!open_) return;
  for (auto it = voices_.begin(); it != voices_.end();) {
    if (Mix_Playing(it->second.channel) == 0) {
      channelVoice_[size_t(it->second.channel)] = 0;
      it = voices_.erase(it);
    } else {
      ++it;
    }
  }
  ReleaseUnusedChunks();
}

size_t SdlAudioBackend::CachedChunkBytes() const {
  size_t bytes = 0;
  for (const CachedChunk& c : cache_) bytes += c.chunk->alen;
  return bytes;
}

void SdlAudioBackend::ReleaseUnusedChunks() {
  // Voices keep their clips alive, so a chunk whose clip is gone is no longer playing.
  std::erase_if(cache_, [](CachedChunk& c) {
    if (!c.clip.expired()) return false;
    Mix_FreeChunk(c.chunk);  // halts any channel still using it
    return true;
  });
}

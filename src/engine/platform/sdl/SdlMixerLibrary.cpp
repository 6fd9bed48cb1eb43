// SDL_mixer and the decoders and synthesiser it links are loaded when the sound device is first opened,
// which the audio backend does on its worker, instead of with the program. The functions the backend
// calls are defined here and forward to the library opened on first use; without it each fails as
// SDL_mixer fails without a device, with the reason in SDL_GetError.
#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>

#include <mutex>
#include <string>

namespace {
// Debian's libsdl2-mixer-2.0-0, the one the headers come from.
constexpr const char* LIBRARY = "libSDL2_mixer-2.0.so.0";

void* Library() {
  static void* lib = nullptr;
  static std::once_flag opened;
  std::call_once(opened, [] { lib = dlopen(LIBRARY, RTLD_NOW | RTLD_LOCAL); });
  return lib;
}

void* Symbol(const char* name) {
  void* lib = Library();
  if (!lib) {
    const char* why = dlerror();
    SDL_SetError("cannot load %s (%s)", LIBRARY, why ? why : "not found");
    return nullptr;
  }
  void* f = dlsym(lib, name);
  if (!f) SDL_SetError("%s lacks %s", LIBRARY, name);
  return f;
}
}  // namespace

// Each function looks its target up once; a missing library makes every call fail (and say why) again.
#define PELMORA_MIXER_FORWARD(ret, name, params, args, failed)                       \
  extern "C" ret name params {                                                        \
    static auto* f = reinterpret_cast<ret(*) params>(Symbol(#name));                  \
    if (!f) return failed;                                                            \
    return f args;                                                                    \
  }

PELMORA_MIXER_FORWARD(int, Mix_OpenAudio, (int frequency, Uint16 format, int channels, int chunk),
                      (frequency, format, channels, chunk), -1)
PELMORA_MIXER_FORWARD(int, Mix_QuerySpec, (int* frequency, Uint16* format, int* channels),
                      (frequency, format, channels), 0)
PELMORA_MIXER_FORWARD(int, Mix_AllocateChannels, (int channels), (channels), 0)
PELMORA_MIXER_FORWARD(void, Mix_CloseAudio, (), (), void())
PELMORA_MIXER_FORWARD(Mix_Chunk*, Mix_LoadWAV_RW, (SDL_RWops * src, int freeSrc), (src, freeSrc), nullptr)
PELMORA_MIXER_FORWARD(Mix_Chunk*, Mix_QuickLoad_RAW, (Uint8 * mem, Uint32 len), (mem, len), nullptr)
PELMORA_MIXER_FORWARD(void, Mix_FreeChunk, (Mix_Chunk * chunk), (chunk), void())
PELMORA_MIXER_FORWARD(int, Mix_PlayChannelTimed, (int channel, Mix_Chunk* chunk, int loops, int ticks),
                      (channel, chunk, loops, ticks), -1)
PELMORA_MIXER_FORWARD(int, Mix_PlayChannel, (int channel, Mix_Chunk* chunk, int loops), (channel, chunk, loops), -1)
PELMORA_MIXER_FORWARD(int, Mix_Volume, (int channel, int volume), (channel, volume), 0)
PELMORA_MIXER_FORWARD(int, Mix_HaltChannel, (int channel), (channel), 0)
PELMORA_MIXER_FORWARD(void, Mix_Pause, (int channel), (channel), void())
PELMORA_MIXER_FORWARD(void, Mix_Resume, (int channel), (channel), void())
PELMORA_MIXER_FORWARD(int, Mix_Playing, (int channel), (channel), 0)

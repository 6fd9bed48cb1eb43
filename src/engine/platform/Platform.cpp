#include "engine/platform/Platform.h"

#include "engine/audio/null/NullAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/render/null/NullRenderer.h"
#if PELMORA_BACKEND_SDL
#include "engine/platform/sdl/SdlBackend.h"
#endif

namespace {
struct Backend {
  const char* name;
  PlatformParts (*open)(const PlatformOptions&);
};
// Every backend there is; the build compiles those named in PELMORA_BACKENDS (CMake).
constexpr Backend BACKENDS[] = {
#if PELMORA_BACKEND_SDL
    {"sdl", &SdlBackend::Open},
#endif
};
}  // namespace

PlatformParts Platform::Open(const PlatformOptions& o) {
  PlatformParts parts;
  const std::string wanted = o.backend.empty() ? PELMORA_DEFAULT_BACKEND : o.backend;
  const Backend* chosen = nullptr;
  for (const Backend& b : BACKENDS)
    if (wanted == b.name) {
      chosen = &b;
      break;
    }
  if (!chosen) {
    Log::Error("platform: no backend \"" + wanted + "\" in this build");
  } else if (o.video || o.audio) {
    parts = chosen->open(o);
    parts.backend = chosen->name;
  }
  if (!o.video) parts.renderer = std::make_unique<NullRenderer>();
  if (!parts.audio) parts.audio = std::make_unique<NullAudioBackend>();
  return parts;
}

std::vector<std::string> Platform::Backends() {
  std::vector<std::string> names{PELMORA_DEFAULT_BACKEND};
  for (const Backend& b : BACKENDS)
    if (names.front() != b.name) names.push_back(b.name);
  return names;
}

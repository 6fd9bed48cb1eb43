#include "engine/platform/Platform.h"

#include "engine/audio/null/NullAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/render/null/NullRenderer.h"
#include "engine/platform/sdl/SdlBackend.h"

namespace {
struct Backend {
  const char* name;
  PlatformParts (*open)(const PlatformOptions&);
};
// Every backend this build has, the default first.
constexpr Backend BACKENDS[] = {
    {"sdl", &SdlBackend::Open},
};
}  // namespace

PlatformParts Platform::Open(const PlatformOptions& o) {
  PlatformParts parts;
  const Backend* chosen = nullptr;
  for (const Backend& b : BACKENDS)
    if (o.backend.empty() || o.backend == b.name) {
      chosen = &b;
      break;
    }
  if (!chosen) {
    Log::Error("platform: no backend \"" + o.backend + "\" in this build");
  } else if (o.video || o.audio) {
    parts = chosen->open(o);
    parts.backend = chosen->name;
  }
  if (!o.video) parts.renderer = std::make_unique<NullRenderer>();
  if (!parts.audio) parts.audio = std::make_unique<NullAudioBackend>();
  return parts;
}

std::vector<std::string> Platform::Backends() {
  std::vector<std::string> names;
  for (const Backend& b : BACKENDS) names.push_back(b.name);
  return names;
}

#include "engine/platform/Platform.h"

#include "engine/audio/null/NullAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/render/null/NullRenderer.h"
#include "engine/platform/BackendModule.h"
#if PELMORA_BACKEND_SDL && !defined(PELMORA_BACKEND_SDL_MODULE)
#include "engine/platform/sdl/SdlBackend.h"
#endif
#if PELMORA_BACKEND_WEB
#include "engine/platform/web/WebBackend.h"
#endif

namespace {
struct Backend {
  const char* name;
  PlatformParts (*open)(const PlatformOptions&);  // linked in; null for a backend built as a module
  const char* module = nullptr;                     // that module's file, opened on first use
};
// Every backend there is; the build compiles those named in PELMORA_BACKENDS (CMake), the program's
// SDL backend as a module (PELMORA_BACKEND_SDL_MODULE), the tests' linked in.
constexpr Backend BACKENDS[] = {
#if PELMORA_BACKEND_SDL && defined(PELMORA_BACKEND_SDL_MODULE)
    {"sdl", nullptr, PELMORA_BACKEND_SDL_MODULE},
#elif PELMORA_BACKEND_SDL
    {"sdl", &SdlBackend::Open},
#endif
#if PELMORA_BACKEND_WEB
    {"web", &WebBackend::Open},
#endif
};

const Backend* Find(const std::string& backend) {
  const std::string wanted = backend.empty() ? PELMORA_DEFAULT_BACKEND : backend;
  for (const Backend& b : BACKENDS)
    if (wanted == b.name) return &b;
  return nullptr;
}
}  // namespace

void Platform::Prepare(const std::string& backend) {
  const Backend* b = Find(backend);
  if (b && !b->open) BackendModule::Load(b->module);  // Open then finds it loaded (or its failure said)
}

PlatformParts Platform::Open(const PlatformOptions& o) {
  PlatformParts parts;
  const std::string wanted = o.backend.empty() ? PELMORA_DEFAULT_BACKEND : o.backend;
  const Backend* chosen = Find(wanted);
  if (!chosen) {
    Log::Error("platform: no backend \"" + wanted + "\" in this build");
  } else if (o.video || o.audio) {
    // a missing module is logged, and the backend is then as absent as one not in the build
    if (auto open = chosen->open ? chosen->open : BackendModule::Load(chosen->module)) {
      parts = open(o);
      parts.backend = chosen->name;
    }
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

std::string Platform::StoreDir() {
#if PELMORA_BACKEND_WEB
  return WebBackend::DATA_DIR;
#else
  return "";
#endif
}

void Platform::KeepStore([[maybe_unused]] bool now) {
#if PELMORA_BACKEND_WEB
  WebBackend::SyncStore(now);
#endif
}

#include "engine/platform/sdl/SdlBackend.h"

#include <stdlib.h>

#include "engine/audio/DeferredAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/platform/sdl/SdlAudioBackend.h"
#include "engine/platform/sdl/SdlRenderer.h"
#include "engine/platform/sdl/SdlWindow.h"

PlatformParts SdlBackend::Open(const PlatformOptions& o) {
  PlatformParts parts;
  if (o.video) {
    // SDL's dummy video driver draws in software into a window nobody sees; GL asked for by name draws
    // into a hidden window on the display, so its frames can be set beside the software ones.
    if (o.offscreen && o.renderer != RendererChoice::OpenGL) ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    auto renderer = std::make_unique<SdlRenderer>();
    SdlRenderer::Options ro;
    ro.title = o.title;
    ro.width = o.width;
    ro.height = o.height;
    ro.fullscreen = o.fullscreen;
    ro.hidden = o.offscreen;
    ro.vsync = o.vsync;
    ro.readBack = o.readBack;
    ro.choice = o.renderer;
    if (renderer->Init(ro)) {
      parts.window = std::make_unique<SdlWindow>(*renderer);
      parts.renderer = std::move(renderer);
    }
  }
  if (o.audio) {
    // The device opens on a worker while the scene is built and the first frame drawn.
    auto sdl = std::make_unique<SdlAudioBackend>();
    SdlAudioBackend* device = sdl.get();
    parts.audio = std::make_unique<DeferredAudioBackend>(std::move(sdl), [device](bool opened) {
      if (!opened) Log::Warning("audio: no sound device (" + device->LastError() + "); the game plays silently");
    });
    parts.audio->Open();
  }
  return parts;
}

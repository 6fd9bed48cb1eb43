#pragma once
#include "engine/platform/Platform.h"

// The desktop's backend: an SDL window and renderer, its event pump, and SDL_mixer's sound.
namespace SdlBackend {
PlatformParts Open(const PlatformOptions& options);
}

#pragma once
#include "engine/render/PlatformParts.h"

// The desktop's backend: an SDL window and renderer, its event pump, and SDL_mixer's sound.
namespace SdlBackend {
PlatformParts Open(const PlatformOptions& options);
}

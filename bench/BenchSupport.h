#pragma once
// What the game's benches share: a percentile of samples and one hidden software renderer.
#include <stdlib.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "app/HeadlessGame.h"
#include "engine/render/sdl/SdlRenderer.h"

namespace bench {
// The sheets the game ships with, as the data server's address.
inline std::string ShippedSheets() { return "file://" + std::string(PELMORA_SOURCE_ASSETS) + "/PelmoraData/"; }

// A headless game on the shipped sheets with its store in `dataDir`.
inline HeadlessGame::Options ShippedGame(const std::filesystem::path& dataDir, uint64_t seed) {
  HeadlessGame::Options options;
  options.dataUrl = ShippedSheets();
  options.dataDir = dataDir.string();
  options.seed = seed;
  return options;
}

// The sample at fraction p (0..1) of the sorted samples; 0 for none.
inline double Percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, size_t(p * double(v.size())))];
}

// A hidden 540x960 window on SDL's dummy video with the software renderer, made once: SDL's video comes
// up once per process. nullptr when there is none.
inline SdlRenderer* SoftwareRenderer() {
  static SdlRenderer* renderer = [] {
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    auto* r = new SdlRenderer;
    SdlRenderer::Options ro;
    ro.width = 540;
    ro.height = 960;
    ro.hidden = true;
    ro.vsync = false;
    return r->Init(ro) && r->IsSoftware() ? r : nullptr;
  }();
  return renderer;
}
}  // namespace bench

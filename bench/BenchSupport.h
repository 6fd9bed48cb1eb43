#pragma once
// What the game's benches share: a percentile of samples and one hidden software renderer.
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "app/HeadlessGame.h"
#include "engine/platform/Platform.h"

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

// Whether a renderer draws in software (its name says so).
inline bool IsSoftware(const Renderer& r) { return r.Name().find("software") != std::string::npos; }

// The platform's 540x960 window offscreen, drawing in software, made once: the platform's video comes
// up once per process. nullptr when there is none.
inline Renderer* SoftwareRenderer() {
  static PlatformParts* platform = [] {
    PlatformOptions o;
    o.offscreen = true;
    o.vsync = false;
    o.audio = false;
    auto* parts = new PlatformParts(Platform::Open(o));
    return parts;
  }();
  return platform->renderer && IsSoftware(*platform->renderer) ? platform->renderer.get() : nullptr;
}
}  // namespace bench

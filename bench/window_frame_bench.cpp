// The game scene under the autoplay bot drawn into a real window (run under a display server, e.g.
// Xvfb), per frame: the software renderer and the default one, at the phone's 1080x1920 and half of it.
// Arguments: width, height, software (1) or default (0). Frame time median and 95th percentile.
// --shots=DIR (before the benchmark's own flags) also saves frames 0, 133, 266 and 399 of each run as PNGs
// there, from a window that can be read back, so two builds' pictures of the same frames can be compared.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "app/HeadlessGame.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/RenderSystem.h"
#include "engine/platform/Platform.h"
#include "BenchSupport.h"

namespace {
using bench::Percentile;

std::string& ShotsDir() {
  static std::string dir;
  return dir;
}

void BM_GameFrameWindow(benchmark::State& state) {
  Log::SetConsoleLevel(LogLevel::Error);
  const bool software = state.range(2) != 0;
  if (software)
    ::setenv("SDL_RENDER_DRIVER", "software", 1);
  else
    ::unsetenv("SDL_RENDER_DRIVER");
  PlatformOptions ro;
  ro.width = int(state.range(0));
  ro.height = int(state.range(1));
  ro.vsync = false;
  ro.readBack = !ShotsDir().empty();  // without pictures, as the game opens its window for a player
  ro.audio = false;
  PlatformParts platform = Platform::Open(ro);
  if (!platform.renderer || bench::IsSoftware(*platform.renderer) != software) {
    state.SkipWithError(software ? "no software renderer" : "no default renderer (is a display set?)");
    return;
  }
  std::vector<double> ms;
  {
    auto dir = std::filesystem::temp_directory_path() / "pelmora-bench-window";
    std::filesystem::remove_all(dir);
    HeadlessGame::Options options = bench::ShippedGame(dir, 4);
    options.autoplay = true;
    HeadlessGame game(options);
    game.Frames(600);  // past start-up and into play, undrawn
    RenderSystem rendering(*platform.renderer, game.engine().scene());
    rendering.Install(game.engine());
    game.Frames(60);  // textures uploaded, steady draws cached
    ms.reserve(4096);
    for (auto _ : state) {
      auto t0 = std::chrono::steady_clock::now();
      game.engine().RunFrame();
      ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
      if (!ShotsDir().empty() && ms.size() % 133 == 1) {
        std::string name = std::string(software ? "software_" : "default_") + std::to_string(ro.width) + "x" +
                           std::to_string(ro.height) + "_" + std::to_string(ms.size() - 1) + ".png";
        if (!platform.renderer->SaveScreenshot((std::filesystem::path(ShotsDir()) / name).string()))
          state.SkipWithError("cannot save a frame");
      }
    }
    rendering.Uninstall();
  }
  state.counters["p50_ms"] = Percentile(ms, 0.5);
  state.counters["p95_ms"] = Percentile(ms, 0.95);
}
BENCHMARK(BM_GameFrameWindow)
    ->ArgNames({"w", "h", "software"})
    ->Args({1080, 1920, 1})
    ->Args({540, 960, 1})
    ->Args({1080, 1920, 0})
    ->Args({540, 960, 0})
    ->Iterations(400)
    ->Unit(benchmark::kMillisecond);
}  // namespace

int main(int argc, char** argv) {
  std::vector<char*> rest;
  for (int i = 0; i < argc; ++i) {
    std::string a = argv[i];
    if (a.rfind("--shots=", 0) == 0)
      ShotsDir() = a.substr(8);
    else
      rest.push_back(argv[i]);
  }
  int n = int(rest.size());
  benchmark::Initialize(&n, rest.data());
  if (benchmark::ReportUnrecognizedArguments(n, rest.data())) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

// The game scene headless under the autoplay bot: per-frame cost (median, 99th percentile) and a
// long soak that watches live objects and resident memory after warm-up.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/AssetLocator.h"
#include "app/HeadlessGame.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/null/NullRenderer.h"
#include "BenchSupport.h"

namespace {
using bench::ShippedSheets;

std::filesystem::path FreshDir(const char* name) {
  auto dir = std::filesystem::temp_directory_path() / (std::string("pelmora-bench-") + name);
  std::filesystem::remove_all(dir);
  return dir;
}

// The shipped sheets, a fresh data folder, autoplay on.
HeadlessGame::Options AutoplayOptions(const char* name, uint64_t seed) {
  HeadlessGame::Options options;
  options.dataUrl = ShippedSheets();
  options.dataDir = FreshDir(name).string();
  options.seed = seed;
  options.autoplay = true;
  return options;
}

long ResidentKb() {
  std::ifstream in("/proc/self/status");
  std::string line;
  while (std::getline(in, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
  return 0;
}

using bench::Percentile;

// Times one game frame per iteration: the median and 99th percentile in microseconds.
void TimeFrames(benchmark::State& state, HeadlessGame& game) {
  std::vector<double> us;
  us.reserve(1 << 16);
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    game.engine().RunFrame();
    us.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
  }
  state.counters["median_us"] = Percentile(us, 0.5);
  state.counters["p99_us"] = Percentile(us, 0.99);
}

void BM_AutoplayFrame(benchmark::State& state) {
  Log::SetConsoleLevel(LogLevel::Error);
  HeadlessGame game(AutoplayOptions("frame", 4));
  game.Frames(600);  // past start-up and the first stages
  TimeFrames(state, game);
  state.counters["Level"] = Prefs::GetInt("Level", 0);
}
BENCHMARK(BM_AutoplayFrame)->Iterations(20000)->Unit(benchmark::kMicrosecond);

// The same frame with the drawing a headless run does: the world and canvases laid out and drawn
// into a renderer that keeps nothing, as `pelmora --headless` runs without screenshots.
void BM_AutoplayFrameDrawn(benchmark::State& state) {
  Log::SetConsoleLevel(LogLevel::Error);
  HeadlessGame game(AutoplayOptions("drawn", 4));
  NullRenderer renderer;
  RenderSystem drawing(renderer, game.engine().scene());
  drawing.Install(game.engine());
  game.Frames(600);
  TimeFrames(state, game);
  state.counters["world_items"] = double(drawing.DrawnLastFrame());
  drawing.Uninstall();
}
BENCHMARK(BM_AutoplayFrameDrawn)->Iterations(20000)->Unit(benchmark::kMicrosecond);

void BM_AutoplaySoak(benchmark::State& state) {
  Log::SetConsoleLevel(LogLevel::Error);
  int errors = 0;
  int listener = Log::AddListener([&](LogLevel l, const std::string&, const std::string&) {
    if (l >= LogLevel::Error) ++errors;
  });
  for (auto _ : state) {
    HeadlessGame game(AutoplayOptions("soak", 9));
    const int total = int(state.range(0)), warmup = total / 10, sample = total / 20;
    game.Frames(warmup);
    size_t objectsMin = SIZE_MAX, objectsMax = 0;
    long rssAfterWarmup = ResidentKb(), rssMax = rssAfterWarmup, rssHalf = 0;
    size_t heapAfterWarmup = mallinfo2().uordblks, heapHalf = 0, heapEnd = 0;
    for (int done = warmup; done < total; done += sample) {
      game.Frames(sample);
      if (rssHalf == 0 && done + sample >= total / 2) {
        rssHalf = ResidentKb();
        heapHalf = mallinfo2().uordblks;
      }
      heapEnd = mallinfo2().uordblks;
      size_t n = game.engine().scene().ObjectCount();
      objectsMin = std::min(objectsMin, n);
      objectsMax = std::max(objectsMax, n);
      rssMax = std::max(rssMax, ResidentKb());
    }
    state.counters["objects_min"] = double(objectsMin);
    state.counters["objects_max"] = double(objectsMax);
    state.counters["rss_growth_kb"] = double(rssMax - rssAfterWarmup);
    state.counters["rss_growth_2nd_half_kb"] = double(rssMax - rssHalf);
    state.counters["heap_growth_kb"] = (double(heapEnd) - double(heapAfterWarmup)) / 1024;
    state.counters["heap_growth_2nd_half_kb"] = (double(heapEnd) - double(heapHalf)) / 1024;
    state.counters["Level"] = Prefs::GetInt("Level", 0);
  }
  Log::RemoveListener(listener);
  state.counters["errors"] = errors;
}
BENCHMARK(BM_AutoplaySoak)->Arg(100000)->Arg(400000)->Iterations(1)->Unit(benchmark::kSecond);
}  // namespace

BENCHMARK_MAIN();

// Measures one whole load of the level sheet (file:// download, local copy, rows read) for a normal sheet
// and for hostile ones just under the download cap; counters give the rows kept and the peak memory
// the load added. Budget for any sheet under the cap: 200 ms and 50 MB.
#include <benchmark/benchmark.h>

#include <malloc.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/io/Http.h"
#include "game/data/DataServer.h"
#include "game/data/LevelGenerator.h"
#include "game/startup/LoadinScreen.h"

namespace {

std::string NormalSheet() {
  std::string sheet = "level,stages,amountOfKnives,duration,direction,angle\n";
  for (int band = 0; band < 3; ++band)
    for (int stage = 1; stage <= 5; ++stage)
      sheet += std::to_string(5 + band * 10) + "," + std::to_string(stage) + ",\"2,3\",\"3,3\",\"1,-1\",R\n";
  return sheet;
}

// Just under the download cap, so the request itself succeeds.
std::string Repeated(const std::string& line) {
  std::string text;
  const std::size_t count = (Http::DEFAULT_MAX_BODY_BYTES - 1) / line.size();
  text.reserve(count * line.size());
  for (std::size_t i = 0; i < count; ++i) text += line;
  return text;
}

// Reads a "VmRSS:"-style line of /proc/self/status, in kB.
long StatusKb(const char* key) {
  std::ifstream status("/proc/self/status");
  std::string word;
  while (status >> word) {
    if (word == key) {
      long kb = 0;
      status >> kb;
      return kb;
    }
  }
  return 0;
}

// Lets VmHWM restart from the current resident size, so a peak can be measured per load.
void ResetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

void BM_LoadLevelSheet(benchmark::State& state, std::string (*make)()) {
  const std::string dir = std::filesystem::temp_directory_path() / ("pelmora-sheet-bench-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir + "/PelmoraData");
  {
    const std::string text = make();
    std::ofstream(dir + "/PelmoraData/LevelsTorvane.csv", std::ios::binary) << text;
  }
  Files::SetPersistentDataPath(dir + "/data");
  DataServer::SetBaseUrl("file://" + dir + "/PelmoraData/");
  Log::SetConsoleLevel(LogLevel::None);
  long peakGrowthKb = 0;
  std::size_t rows = 0;
  for (auto _ : state) {
    state.PauseTiming();
    ManualClock clock;
    Engine engine{clock, 1.f / 60.f};
    Http http;
    Http::SetCurrent(&http);
    engine.AddHook(Engine::Phase::Late, [&http](float) { http.WaitForInFlight(); });
    engine.scene().CreateObject("Loading")->AddComponent<LoadinScreen>();
    malloc_trim(0);  // freed heap left resident by an earlier load would hide this one's growth
    const long before = StatusKb("VmRSS:");
    ResetPeak();
    state.ResumeTiming();
    // Frame 1 sends and completes the request, frame 2 resumes the routine that stores and reads it.
    auto* levels = engine.scene().CreateObject("Levels")->AddComponent<LevelGenerator>();
    engine.RunFrames(2);
    state.PauseTiming();
    peakGrowthKb = std::max(peakGrowthKb, StatusKb("VmHWM:") - before);
    rows = levels->level.size();
    Http::SetCurrent(nullptr);
    state.ResumeTiming();
  }
  Log::SetConsoleLevel(LogLevel::Info);
  std::filesystem::remove_all(dir);
  state.counters["rows_kept"] = static_cast<double>(rows);
  state.counters["peak_growth_MB"] = static_cast<double>(peakGrowthKb) / 1024.0;
}

BENCHMARK_CAPTURE(BM_LoadLevelSheet, normal_15_rows, &NormalSheet)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LoadLevelSheet, blank_lines_16MiB, +[] { return Repeated("\n"); })
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK_CAPTURE(BM_LoadLevelSheet, x_lines_8M, +[] { return Repeated("x\n"); })
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK_CAPTURE(BM_LoadLevelSheet, commas_one_line_16MiB, +[] { return Repeated(","); })
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK_CAPTURE(BM_LoadLevelSheet, one_cell_16MiB, +[] { return Repeated("y"); })
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK_CAPTURE(BM_LoadLevelSheet, open_quote_over_8M_lines, +[] { return "h\n\"" + Repeated("y\n").substr(3); })
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace

BENCHMARK_MAIN();

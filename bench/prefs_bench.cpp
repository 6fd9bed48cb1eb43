// One frame of preference traffic: 10,000 reads, 100 writes and the end-of-frame commit.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/prefs/PreferenceStore.h"

namespace {
constexpr int KEYS = 300;  // about the size of the game's catalogue with per-card and per-skin keys
constexpr int READS_PER_FRAME = 10000;
constexpr int WRITES_PER_FRAME = 100;

// Each benchmark gets its own freshly seeded store; the process id in the directory name keeps
// simultaneous runs apart.
struct BenchStore {
  BenchStore() {
    dir = std::filesystem::temp_directory_path() / ("pelmora-prefs-bench-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    store = std::make_unique<PreferenceStore>(dir / "prefs.sqlite");
    for (int i = 0; i < KEYS; ++i) {
      keys.push_back("Status" + std::to_string(i % 6) + "Ads" + std::to_string(i));
      if (i % 10 == 0) {
        store->SetString(keys.back(), "23:59:59");
      } else {
        store->SetInt(keys.back(), i);
      }
    }
    // Seeding is committed here, so the first timed commit carries only its own frame's writes.
    store->Commit();
  }
  ~BenchStore() {
    // The store goes before its directory, since members would otherwise outlive this body.
    store.reset();
    std::filesystem::remove_all(dir);
  }
  std::filesystem::path dir;
  std::unique_ptr<PreferenceStore> store;
  std::vector<std::string> keys;
};

void BM_PrefsFrame(benchmark::State& state) {
  BenchStore b;
  int frame = 0;
  for (auto _ : state) {
    long sum = 0;
    // 7 shares no factor with 300, so the reads reach every key, 33 or 34 times a frame.
    for (int r = 0; r < READS_PER_FRAME; ++r) sum += b.store->GetInt(b.keys[(r * 7) % KEYS], 0);
    benchmark::DoNotOptimize(sum);
    ++frame;
    for (int w = 0; w < WRITES_PER_FRAME; ++w) {
      // The step of 3 gives 100 distinct keys a frame: frame 1 starts at key 13, then 16, 19.
      // Three successive frames cover all 300.
      const std::string& key = b.keys[(frame * 13 + w * 3) % KEYS];
      // Strings also land on keys seeded as ints, such as key 13 in frame 1.
      if (w % 10 == 0) {
        b.store->SetString(key, "23:59:" + std::to_string(frame % 60));
      } else {
        b.store->SetInt(key, frame + w);
      }
    }
    b.store->Commit();
  }
  state.counters["frames/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PrefsFrame)->Unit(benchmark::kMicrosecond);

// The commit alone, to tell disk cost from lookup cost.
void BM_PrefsCommit100(benchmark::State& state) {
  BenchStore b;
  int frame = 0;
  for (auto _ : state) {
    ++frame;
    // A key returns three frames later with its value 10 lower or 90 higher, so no write repeats
    // the previous one.
    for (int w = 0; w < WRITES_PER_FRAME; ++w) b.store->SetInt(b.keys[(frame * 13 + w * 3) % KEYS], frame + w);
    b.store->Commit();
  }
}
BENCHMARK(BM_PrefsCommit100)->Unit(benchmark::kMicrosecond);
}  // namespace

BENCHMARK_MAIN();

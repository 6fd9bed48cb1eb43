// The SDK bridge over a real JVM: one outgoing static call as the bridge makes it (class lookup,
// argument, call, exception check, release), and one message from the plugin's Java thread to its
// delivery on the main thread at the start of a frame. Median and 99th percentile per operation.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/java/JavaClass.h"
#include "engine/java/JavaMessages.h"
#include "engine/java/JavaVm.h"
#include "engine/java/MessageChannel.h"

namespace {
constexpr const char* PLUGIN = "org.pelmora.devplugin.DevelopmentPlugin";
using Clock = std::chrono::steady_clock;

struct Box : Component {};

void StartJvm() {
  static bool started = [] {
    JavaVm::Options o;
    o.classPath = {PELMORA_JAVA_JAR};
    std::string error;
    if (!JavaVm::Start(o, &error) || !JavaMessages::Bind()) {
      std::fprintf(stderr, "jni_bench: %s\n", error.c_str());
      std::exit(1);
    }
    return true;
  }();
  (void)started;
}

// Per-iteration times in microseconds become the median and p99 counters.
void Report(benchmark::State& state, std::vector<double>& us) {
  if (us.empty()) return;
  std::sort(us.begin(), us.end());
  state.counters["median_us"] = us[us.size() / 2];
  state.counters["p99_us"] = us[std::min(us.size() - 1, us.size() * 99 / 100)];
}

void BM_OutgoingStaticCall(benchmark::State& state) {
  StartJvm();
  std::vector<double> us;
  us.reserve(1 << 20);
  int sinceReset = 0;
  for (auto _ : state) {
    if (++sinceReset == 4096) {  // the plugin records every call; keep its record small
      state.PauseTiming();
      JavaClass(PLUGIN).CallVoid("reset");
      sinceReset = 0;
      state.ResumeTiming();
    }
    auto t0 = Clock::now();
    JavaClass cls(PLUGIN);
    bool ok = cls.CallVoid("logEvent", {JavaArg::Text("Paypal_homepage")});
    auto t1 = Clock::now();
    benchmark::DoNotOptimize(ok);
    us.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
  }
  Report(state, us);
}
BENCHMARK(BM_OutgoingStaticCall)->Unit(benchmark::kMicrosecond);

void BM_MessageRoundTrip(benchmark::State& state) {
  StartJvm();
  ManualClock clock;
  Engine engine(clock, 1.f / 60.f);
  MessageChannel channel;
  channel.Install(engine);
  MessageChannel::SetCurrent(&channel);
  auto* box = engine.scene().CreateObject("VantorCallbackManager")->AddComponent<Box>();
  bool delivered = false;
  channel.Listen(*box, "onReward", [&](const std::string&) { delivered = true; });
  JavaClass plugin(PLUGIN);
  std::vector<double> us;
  for (auto _ : state) {
    delivered = false;
    auto t0 = Clock::now();
    // Asks the plugin's thread to send; then frames run until the main thread has delivered it.
    plugin.CallVoid("sendLater", {JavaArg::Text("VantorCallbackManager"), JavaArg::Text("onReward"), JavaArg::Text("game")});
    while (!delivered) engine.RunFrame();
    auto t1 = Clock::now();
    us.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
  }
  MessageChannel::SetCurrent(nullptr);
  Report(state, us);
}
BENCHMARK(BM_MessageRoundTrip)->Unit(benchmark::kMicrosecond);
}  // namespace

BENCHMARK_MAIN();

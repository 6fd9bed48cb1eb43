// Writes numbered frames to a preference store until it is killed, printing each frame's number
// once its commit has returned. Used by the kill test.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "engine/prefs/PreferenceStore.h"

namespace {
constexpr int FILLER_KEYS = 30;  // enough text per frame that one commit spans several pages
}

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: prefs_kill_child STORE_FILE [SEED]\n");
    return 2;
  }
  std::mt19937 rng(argc > 2 ? static_cast<unsigned>(std::strtoul(argv[2], nullptr, 10)) : 1u);
  PreferenceStore store(argv[1]);
  for (int n = store.GetInt("Frame", 0) + 1;; ++n) {
    const std::string number = std::to_string(n);
    store.SetInt("Frame", n);
    store.SetInt("Double", 2 * n);
    store.SetString("Text", "frame-" + number);
    store.SetFloat("Half", static_cast<float>(n) / 2.0f);
    for (int i = 0; i < FILLER_KEYS; ++i) {
      store.SetString("Fill" + std::to_string(i), number + ":" + std::string(40 + (n + i) % 80, 'a' + n % 26));
    }
    store.Commit();
    const std::string line = number + "\n";
    if (write(STDOUT_FILENO, line.data(), line.size()) < 0) return 1;
    if (rng() % 4 == 0) usleep(rng() % 400);
  }
}

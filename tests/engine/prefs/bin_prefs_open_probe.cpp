// Opens a preference store as the game does, writes one key, and prints what it saw: whether the store
// saves to disk, every stored key with its value and every error logged. Started by the access tests,
// as another user when they run as root.
#include <cstdio>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "engine/core/Log.h"
#include "engine/prefs/PreferenceStore.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: prefs_open_probe STORE_FILE\n");
    return 2;
  }
  Log::SetConsoleLevel(LogLevel::None);
  std::vector<std::string> errors;
  Log::AddThreadedListener([&](LogLevel level, const std::string& text, const std::string&) {
    if (level >= LogLevel::Error) errors.push_back(text);
  });
  {
    PreferenceStore store(argv[1]);
    std::printf("persistent %d\n", store.IsPersistent() ? 1 : 0);
    for (const PrefEntry& e : store.All()) {
      std::string value = std::visit(
          [](const auto& v) {
            if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::string>) return v;
            else return std::to_string(v);
          },
          e.value);
      std::printf("value %s=%s\n", e.key.c_str(), value.c_str());
    }
    store.SetInt("Written", 1);
    store.Commit();
  }
  for (const std::string& e : errors) std::printf("error %s\n", e.c_str());
  return 0;
}

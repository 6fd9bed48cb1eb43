// The settings file loader on any file content: the bytes are written to a settings file that the
// loader reads as the game does at start-up.
// Properties: it never fails, the window size stays within the sizes it accepts, and a file it refuses
// changes nothing.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "FuzzCheck.h"
#include "app/SettingsLoader.h"
#include "engine/core/Log.h"

namespace {
std::string settingsPath;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Log::SetConsoleLevel(LogLevel::None);  // a bad file is reported; the reports are not the point here
  settingsPath = (std::filesystem::temp_directory_path() / ("pelmora-fuzz-settings-" + std::to_string(::getpid()) +
                                                            ".json"))
                     .string();
  std::atexit([] { std::remove(settingsPath.c_str()); });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (FILE* f = std::fopen(settingsPath.c_str(), "wb")) {
    if (size > 0) std::fwrite(data, 1, size, f);
    std::fclose(f);
  }
  Settings settings;
  settings.dataUrl = "file:///before/";
  SettingsLoader::ApplyFile(settingsPath, settings);
  FUZZ_CHECK(settings.width >= 64 && settings.width <= 16384, "the width is one the loader accepts");
  FUZZ_CHECK(settings.height >= 64 && settings.height <= 16384, "the height is one the loader accepts");

  Settings again;
  again.dataUrl = "file:///before/";
  SettingsLoader::ApplyJson(std::string(reinterpret_cast<const char*>(data), size), "fuzz", again);
  FUZZ_CHECK(again.dataUrl == settings.dataUrl && again.geoKey == settings.geoKey && again.width == settings.width,
             "the file and its text give the same settings");
  return 0;
}

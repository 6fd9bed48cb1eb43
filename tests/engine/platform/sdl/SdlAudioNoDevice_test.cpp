#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/platform/sdl/SdlAudioBackend.h"
#include "support/TempDir.h"

namespace {
// Everything written to file descriptor 2 while fn runs, ALSA's own printing included.
template <class F>
std::string CaptureStandardError(const std::string& file, F fn) {
  std::fflush(stderr);
  int saved = ::dup(STDERR_FILENO);
  FILE* sink = std::fopen(file.c_str(), "w");
  ::dup2(::fileno(sink), STDERR_FILENO);
  fn();
  std::fflush(stderr);
  ::dup2(saved, STDERR_FILENO);
  ::close(saved);
  std::fclose(sink);
  std::ifstream in(file);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}
}  // namespace

TEST(SdlAudioNoDevice, AMissingDeviceFailsQuietlyWithTheReason) {
  // ALSA asked for a device that does not exist, as on a machine without a sound card.
  TempDir dir;
  ::setenv("SDL_AUDIODRIVER", "alsa", 1);
  ::setenv("AUDIODEV", "pelmora-no-such-device", 1);
  SdlAudioBackend backend;
  bool opened = true;
  std::string printed = CaptureStandardError(dir / "stderr.txt", [&] { opened = backend.Open(); });
  ::unsetenv("AUDIODEV");
  ::unsetenv("SDL_AUDIODRIVER");
  EXPECT_FALSE(opened);
  EXPECT_FALSE(backend.LastError().empty());
  EXPECT_EQ(printed, "") << "neither ALSA nor the backend prints on its own";
}

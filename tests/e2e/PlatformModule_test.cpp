#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "RunPelmora.h"

namespace fs = std::filesystem;

namespace {
// A run with the dynamic linker's trace of every file it maps on standard error, binding every symbol
// as it loads: a function the module needs and the program does not export fails the load.
RunResult Traced(const std::vector<std::string>& args, const TempDir& dir) {
  RunOptions o;
  o.env["LD_DEBUG"] = "files";
  o.env["LD_BIND_NOW"] = "1";
  o.env["SDL_AUDIODRIVER"] = "dummy";
  return RunPelmoraWith(args, dir, o);
}
// Its lines name a file as asked for: "file=libSDL2-2.0.so.0 [0];" or by its path, "file=/.../NAME [0];".
bool Maps(const RunResult& r, const std::string& file) {
  return r.err.find("file=" + file + " [") != std::string::npos || r.err.find("/" + file + " [") != std::string::npos;
}
}  // namespace

// The SDL backend and the libraries under it are mapped when the game first draws, never to print
// its version or to run headless.
TEST(e2ePlatformModule, OpenedOnlyWhenTheGameDraws) {
  TempDir dir;
  const std::string data = dir / "data";
  struct Case {
    std::vector<std::string> args;
    bool draws;
  };
  const Case cases[] = {
      {{"--version"}, false},
      {{"--headless", "--frames", "3", "--data-dir", data}, false},
      {{"--headless", "--frames", "3", "--data-dir", data, "--screenshot", dir / "shot.png"}, true},
  };
  for (const Case& c : cases) {
    RunResult r = Traced(c.args, dir);
    EXPECT_EQ(r.exitCode, 0) << c.args.back() << "\n" << r.err.substr(r.err.size() > 3000 ? r.err.size() - 3000 : 0);
    for (const char* file : {"pelmora-platform-sdl.so", "libSDL2-2.0.so.0", "libSDL2_ttf-2.0.so.0", "libfontconfig.so.1"})
      EXPECT_EQ(Maps(r, file), c.draws) << file << " with " << c.args.back();
    // Linked into the program (SQLite, utf8proc), or opened by what needs them (zlib by screenshots,
    // libcurl by the network): none is mapped here.
    if (c.draws) continue;
    for (const char* file : {"libsqlite3.so.0", "libutf8proc.so.2", "libz.so.1", "libcurl.so.4"})
      EXPECT_FALSE(Maps(r, file)) << file << " with " << c.args.back();
  }
  EXPECT_TRUE(fs::is_regular_file(dir / "shot.png"));
}

// A program whose module is neither beside it nor in its installed folder says so, and fails as it
// does without any window: a headless run's screenshots fail, a window run ends at once.
TEST(e2ePlatformModule, AMissingModuleIsSaidAndTheRunFailsAsWithoutAWindow) {
  TempDir dir;
  fs::create_directories(dir / "games");
  fs::copy_file(std::string(PELMORA_TEST_BIN_DIR) + "/pelmora", dir / "games/pelmora");
  RunOptions o;
  o.bin = dir / "games/pelmora";
  o.env["SDL_AUDIODRIVER"] = "dummy";
  for (std::vector<std::string> args : {std::vector<std::string>{"--headless", "--screenshot", dir / "shot.png"},
                                        std::vector<std::string>{}}) {
    args.insert(args.end(), {"--frames", "2", "--data-dir", dir / "data"});
    RunResult r = RunPelmoraWith(args, dir, o);
    EXPECT_EQ(r.exitCode, 1) << r.err;
    EXPECT_NE(r.err.find("[error] platform: cannot load pelmora-platform-sdl.so (" + dir / "games/pelmora-platform-sdl.so: not there"),
              std::string::npos)
        << r.err;
  }
  EXPECT_FALSE(fs::exists(dir / "shot.png"));
}

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <utility>

#include "RunPelmora.h"

// Needs a display: scripts/test.sh runs it under xvfb-run; elsewhere it is skipped.
TEST(e2eWindow, OpensDrawsAndClosesUnderX) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no DISPLAY";
  TempDir dir;
  RunResult r = RunPelmora({"--frames", "30", "--seed", "3", "--screenshot", dir / "window.png", "--data-dir",
                            dir / "data", "--log-level", "info"},
                           dir, {{"SDL_AUDIODRIVER", "dummy"}});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_NE(r.err.find("run ended after 30 frames"), std::string::npos) << r.err;
  EXPECT_EQ(ReadFile(dir / "window.png").rfind("\x89PNG", 0), 0u) << r.err;
}

// The real window with the demo scene: a script clicks a button, types into a field, takes a shot.
TEST(e2eWindow, DemoClickTypeAndScreenshot) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no DISPLAY";
  TempDir dir;
  std::ofstream(dir / "demo.script") << "wait 0.5\n"
                                        "click Canvas/Panel/Throw\n"
                                        "wait 1.5\n"
                                        "click Canvas/Panel/Name\n"
                                        "type Ada\n"
                                        "wait 0.3\n"
                                        "screenshot " << dir / "demo.png" << "\n"
                                        "dump " << dir / "demo.json" << "\n"
                                        "quit\n";
  RunResult r = RunPelmora({"--demo", "--seed", "3", "--script", dir / "demo.script", "--data-dir", dir / "data"},
                           dir, {{"SDL_AUDIODRIVER", "dummy"}});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(ReadFile(dir / "demo.png").rfind("\x89PNG", 0), 0u) << r.err;
  std::string dump = ReadFile(dir / "demo.json");
  EXPECT_NE(dump.find("Ada"), std::string::npos) << "the typed name reached the field and the greeting";
  EXPECT_NE(dump.find("Hits <color=orange>1</color>"), std::string::npos) << "the thrown knife stuck in the target";
  EXPECT_NE(dump.find("Notes <color=#FFCE48>1</color>"), std::string::npos) << "it passed through the note first";
}

namespace {
// Width and height from a PNG's header; 0x0 when the file is not a PNG.
std::pair<uint32_t, uint32_t> PngSize(const std::string& path) {
  std::string png = ReadFile(path);
  if (png.size() < 24 || png.rfind("\x89PNG", 0) != 0) return {0, 0};
  auto be32 = [&](size_t at) {
    return uint32_t(uint8_t(png[at])) << 24 | uint32_t(uint8_t(png[at + 1])) << 16 |
           uint32_t(uint8_t(png[at + 2])) << 8 | uint32_t(uint8_t(png[at + 3]));
  };
  return {be32(16), be32(20)};
}
}  // namespace

// A script's keys act as the keyboard's: F11 makes the window fill the screen, Escape ends the run
// although the script has no quit line and waits for half a minute more.
TEST(e2eWindow, ScriptKeysActAsRealKeys) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no DISPLAY";
  TempDir dir;
  std::ofstream(dir / "keys.script") << "wait 0.5\n"
                                        "screenshot " << dir / "window.png" << "\n"
                                        "key F11\n"
                                        "wait 1\n"
                                        "screenshot " << dir / "full.png" << "\n"
                                        // The first closes the day's crazy-cash page if open; then the game quits.
                                        "key Escape\n"
                                        "wait 0.5\n"
                                        "key Escape\n"
                                        "wait 30\n"
                                        "dump " << dir / "never.json" << "\n";
  auto start = std::chrono::steady_clock::now();
  RunResult r = RunPelmora({"--seed", "3", "--script", dir / "keys.script", "--data-dir", dir / "data"}, dir,
                           {{"SDL_AUDIODRIVER", "dummy"}}, 25);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20)) << "Escape ended the run";
  EXPECT_FALSE(std::filesystem::exists(dir / "never.json"));
  auto window = PngSize(dir / "window.png"), full = PngSize(dir / "full.png");
  EXPECT_EQ(window, std::make_pair(540u, 960u)) << r.err;
  EXPECT_GT(full.first * full.second, window.first * window.second) << "F11 made the output fill the screen\n" << r.err;
}

// What a player sees in the terminal on a machine without a sound card: at most one warning.
TEST(e2eWindow, APlainRunIsQuiet) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no DISPLAY";
  TempDir dir;
  RunOptions options;
  options.unsetEnv = {"SDL_AUDIODRIVER"};  // the real device search, ALSA and all
  RunResult r = RunPelmoraWith({"--frames", "60", "--data-dir", dir / "data"}, dir, options);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  std::istringstream lines(r.err);
  int count = 0;
  for (std::string line; std::getline(lines, line); ++count) {
    EXPECT_EQ(line.rfind("[warning] audio: no sound device (", 0), 0u) << line;
    EXPECT_NE(line.find("); the game plays silently"), std::string::npos) << line;
  }
  EXPECT_LE(count, 1) << r.err;
  EXPECT_EQ(r.err.find("ALSA lib"), std::string::npos) << r.err;
}

#include <gtest/gtest.h>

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

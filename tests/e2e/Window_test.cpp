#include <gtest/gtest.h>

#include "RunPelmora.h"

// Needs a display: scripts/test.sh runs it under xvfb-run; elsewhere it is skipped.
TEST(e2eWindow, OpensDrawsAndClosesUnderX) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no DISPLAY";
  E2eDir dir;
  RunResult r = RunPelmora({"--frames", "30", "--seed", "3", "--screenshot", dir / "window.png", "--data-dir",
                            dir / "data"},
                           dir, {{"SDL_AUDIODRIVER", "dummy"}});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_NE(r.err.find("run ended after 30 frames"), std::string::npos) << r.err;
  EXPECT_EQ(ReadFile(dir / "window.png").rfind("\x89PNG", 0), 0u) << r.err;
}

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "RunPelmora.h"

namespace {
// A game ends its process without tearing everything down: what it played must still be in its store
// for the next game, and its exit code must still say how it went.
TEST(e2eProcessEnd, TheNextGameFindsWhatTheLastOneStored) {
  TempDir dir;
  const std::vector<std::string> play = {"--headless", "--autoplay", "--seed", "5", "--frames", "900"};
  auto with = [&](std::vector<std::string> extra) {
    std::vector<std::string> args = play;
    args.insert(args.end(), extra.begin(), extra.end());
    return args;
  };
  // The same seeded play twice: one says what it stored at its last frame, the other only stores it.
  RunResult told = RunPelmora(with({"--data-dir", dir / "told", "--prefs-dump", dir / "told.json"}), dir);
  ASSERT_EQ(told.exitCode, 0) << told.err;
  RunResult quiet = RunPelmora(with({"--data-dir", dir / "quiet"}), dir);
  ASSERT_EQ(quiet.exitCode, 0) << quiet.err;

  RunResult next = RunPelmora({"--headless", "--frames", "1", "--data-dir", dir / "quiet", "--prefs-dump", "-"}, dir);
  ASSERT_EQ(next.exitCode, 0) << next.err;
  nlohmann::json expected = nlohmann::json::parse(ReadFile(dir / "told.json"));
  ASSERT_TRUE(expected.contains("Level")) << expected.dump();  // the play got somewhere worth keeping
  EXPECT_EQ(nlohmann::json::parse(next.out), expected);

  // A run that fails still fails, and still keeps what it stored.
  RunResult failed = RunPelmora({"--headless", "--frames", "1", "--data-dir", dir / "quiet", "--screenshot",
                                 dir / "no/such/folder/shot.png"},
                                dir);
  EXPECT_EQ(failed.exitCode, 1) << failed.err;
  RunResult after = RunPelmora({"--headless", "--frames", "1", "--data-dir", dir / "quiet", "--prefs-dump", "-"}, dir);
  ASSERT_EQ(after.exitCode, 0) << after.err;
  EXPECT_EQ(nlohmann::json::parse(after.out), expected);
}
}  // namespace

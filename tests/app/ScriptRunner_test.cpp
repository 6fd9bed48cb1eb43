#include <gtest/gtest.h>

#include <functional>

#include "app/ScriptRunner.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "support/LogCapture.h"

namespace {
// Runs a script on a manual-clock engine and writes what Input and the host saw, frame by frame.
struct ScriptFixture {
  ManualClock clock;
  Engine engine;
  std::vector<std::string> events;
  std::unique_ptr<ScriptRunner> runner;
  bool quit = false;
  long frame = 0;

  explicit ScriptFixture(const std::string& text, bool gameFrames = true, float frameTime = 1.f / 60.f,
                         std::function<void(ScriptHost&)> adapt = nullptr)
      : engine(clock, frameTime) {
    ScriptHost host;
    host.screenshot = [this](const std::string& f, std::string& error) {
      Note("screenshot " + f);
      if (f == "full.png") error = "Cannot write full.png: No space left on device";
      return f != "full.png";
    };
    host.dump = [this](const std::string& f, std::string& error) {
      Note("dump " + f);
      if (f == "fail.json") error = "Cannot write fail.json: Permission denied";
      return f != "fail.json";
    };
    host.quit = [this] { Note("quit"), quit = true; };
    host.locate = [](const std::string& path) -> std::optional<Vec2> {
      if (path == "Canvas/Ok") return Vec2{100, 200};
      return std::nullopt;
    };
    if (adapt) adapt(host);
    runner = std::make_unique<ScriptRunner>(Script::Parse(text, "t.script"), std::move(host), gameFrames);
    runner->Install(engine);
  }
  void Note(const std::string& what) { events.push_back(std::to_string(frame) + " " + what); }
  void Step() {
    ++frame;
    engine.RunFrame();
    Vec2 p = Input::PointerPosition();
    std::string at = std::to_string(int(p.x)) + "," + std::to_string(int(p.y));
    if (Input::GetPointerDown()) Note("down " + at);
    if (Input::GetPointerUp()) Note("up " + at);
    if (Input::GetKeyDown(KeyCode::Z)) Note("key Z");
    if (Input::GetKey(KeyCode::Z) && !Input::GetKeyDown(KeyCode::Z)) Note("still holding Z");
    if (!Input::TypedText().empty()) Note("text " + Input::TypedText());
    runner->AfterFrame();
  }
  void RunUntilQuitOr(int maxFrames) {
    while (!quit && frame < maxFrames) Step();
  }
};
}  // namespace

TEST(appScriptRunner, CommandsFollowTheFrameTimeline) {
  // wait 2 is 120 game frames; each press is released on the next frame; outputs come after the frame.
  ScriptFixture f("tap 0.25 0.5\nkey Z\ntype hi\nframes 3\nwait 2\nscreenshot a.png\ndump b.json\nquit\nframes 1\n");
  f.RunUntilQuitOr(500);
  EXPECT_EQ(f.events, (std::vector<std::string>{"1 down 270,960", "2 up 270,960", "3 key Z", "5 text hi",
                                                "129 screenshot a.png", "130 dump b.json", "131 quit"}));
  EXPECT_TRUE(f.runner->Finished());
}

TEST(appScriptRunner, ClickPressesTheObjectCentreAndMissingObjectsAreSkipped) {
  LogCapture log;
  ScriptFixture f("click Canvas/Nowhere\nclick Canvas/Ok\ndump fail.json\nframes 1\n");
  for (int i = 0; i < 6; ++i) f.Step();
  EXPECT_EQ(f.events, (std::vector<std::string>{"1 down 100,200", "2 up 100,200", "3 dump fail.json"}));
  EXPECT_NE(log.All().find("t.script:1: click: no visible object at 'Canvas/Nowhere'"), std::string::npos);
  EXPECT_TRUE(f.runner->Finished());
}

TEST(appScriptRunner, OutputsThatCannotBeWrittenAreCountedAndSaidOnce) {
  // One good and two failed outputs: the run must learn of both failures, each told once with its line.
  LogCapture log;
  ScriptFixture f("screenshot ok.png\nscreenshot full.png\ndump fail.json\ndump ok.json\n");
  for (int i = 0; i < 6; ++i) f.Step();
  EXPECT_EQ(f.runner->Failures(), 2);
  EXPECT_EQ(log.All(),
            "error: t.script:2: screenshot: Cannot write full.png: No space left on device\n"
            "error: t.script:3: dump: Cannot write fail.json: Permission denied\n");
}

TEST(appScriptRunner, KeysGoWhereTheHostSendsThem) {
  // In a window the host routes keys as real key presses (Escape quits there); the runner only times them.
  std::vector<std::string> routed;
  ScriptFixture f("key Escape\nkey F11\nkey Z\n", true, 1.f / 60.f, [&](ScriptHost& host) {
    host.keyDown = [&](KeyCode k) { routed.push_back("down " + std::string(KeyName(k))); };
    host.keyUp = [&](KeyCode k) { routed.push_back("up " + std::string(KeyName(k))); };
  });
  for (int i = 0; i < 8; ++i) f.Step();
  EXPECT_EQ(routed, (std::vector<std::string>{"down Escape", "up Escape", "down F11", "up F11", "down Z", "up Z"}));
  EXPECT_TRUE(f.events.empty()) << "nothing reached Input directly";
}

TEST(appScriptRunner, WaitInAWindowCountsRealSeconds) {
  ScriptFixture f("wait 1.2\ndump x.json\n", /*gameFrames=*/false, /*frameTime=*/0);
  for (int i = 0; i < 8; ++i) {
    f.clock.Advance(0.25);
    f.Step();
  }
  // The wait begins in frame 1 at 0.25 s of real time and ends in frame 6, at 1.5 s.
  EXPECT_EQ(f.events, (std::vector<std::string>{"6 dump x.json"}));
}

TEST(appScriptRunner, EmptyScriptIsFinishedAtOnce) {
  ScriptFixture f("# nothing to do\n");
  EXPECT_TRUE(f.runner->Finished());
  f.Step();
  EXPECT_TRUE(f.events.empty());
}

TEST(appScriptRunner, AWaitIsThatManyFramesWhereverItStands) {
  // A run lasts as long as its last line asks, and a wait of seconds is the frames they make at 60 a second,
  // the same as frame counts, however it is split.
  struct Case {
    const char* script;
    int frames;  // until the runner is finished
  } cases[] = {
      {"wait 2\n", 120},
      {"wait 2\nwait 1\n", 180},
      {"frames 120\nframes 60\n", 180},
      {"tap 0.5 0.5\nwait 0.25\n", 2 + 15},
      {"tap 0.5 0.5\nframes 15\n", 2 + 15},
      {"key Z\nwait 0.5\n", 2 + 30},
      {"wait 0.01\nwait 0.01\nwait 0.01\nwait 0.01\nwait 0.01\nwait 0.01\n", 4},  // 0.06 s: 3.6 frames
      {"wait 0\n", 1},  // lines are read in frames: this one in the first
      {"wait 2\nquit\nwait 5\n", 121},
  };
  for (const Case& c : cases) {
    ScriptFixture f(c.script);
    int frames = 0;
    while (!f.runner->Finished() && frames < 1000) {
      f.Step();
      ++frames;
    }
    EXPECT_EQ(frames, c.frames) << c.script;
  }
  // The line after a wait runs on the frame the same count of frame lines would reach.
  std::string perFrame = "tap 0.5 0.5\n";
  for (int i = 0; i < 45; ++i) perFrame += "frames 1\n";
  ScriptFixture lines(perFrame + "dump a.json\n"), waited("tap 0.5 0.5\nwait 0.75\ndump a.json\n");
  for (int i = 0; i < 60; ++i) {
    lines.Step();
    waited.Step();
  }
  EXPECT_EQ(waited.events, lines.events);
  EXPECT_EQ(waited.events.back(), "48 dump a.json");
}

/*
 * Runs the built pelmora program from outside and judges it by its exit code, what it prints on
 * the two output streams and the files it leaves behind. A test makes a TempDir, puts any settings
 * or script file the case needs in it, starts a run and then reads the RunResult. Inputs have to
 * be written before the launch. JSON is parsed only after the exit code has been asserted, so a
 * failed run shows its log instead of a parse error. The expected frame counts rest on a script's
 * second being 60 frames.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>
#include <map>
#include <nlohmann/json.hpp>

#include "RunPelmora.h"

namespace {
// rfind with position 0 can match only at the very start, so this compares the eight signature
// bytes and nothing after them. A file cut short later on would still pass.
bool IsPng(const std::string& path) { return ReadFile(path).rfind("\x89PNG\r\n\x1a\n", 0) == 0; }
}  // namespace

TEST(e2eBinary, VersionHelpAndBadOptions) {
  TempDir dir;
  RunResult v = RunPelmora({"--version"}, dir);
  EXPECT_EQ(v.exitCode, 0);
  // Equality, not a search: a stray log line on standard output would break a caller that reads
  // the version.
  EXPECT_EQ(v.out, std::string("pelmora ") + PELMORA_VERSION + "\n");

  RunResult h = RunPelmora({"--help"}, dir);
  EXPECT_EQ(h.exitCode, 0);
  for (const char* name : {"--headless", "--frames", "--seed", "--data-dir", "--data-url", "--geo-url", "--geo-key",
                           "--script", "--dump-scene", "--prefs-dump", "--screenshot", "--log-level", "--autoplay",
                           "--testing", "--demo", "--width", "--height", "--fullscreen", "--version", "--help"})
    EXPECT_NE(h.out.find(name), std::string::npos) << name;

  // "many" is no number. The code asked for is just non-zero, but the message has to name the
  // option at fault.
  RunResult bad = RunPelmora({"--headless", "--frames", "many"}, dir);
  EXPECT_NE(bad.exitCode, 0);
  EXPECT_NE(bad.err.find("--frames"), std::string::npos) << bad.err;
}

TEST(e2eBinary, HeadlessFramesAndPrefsDump) {
  TempDir dir;
  RunResult r = RunPelmora({"--headless", "--frames", "10", "--prefs-dump", dir / "prefs.json", "--data-dir",
                            dir / "data"},
                           dir);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_NE(r.err.find("run ended after 10 frames"), std::string::npos) << r.err;
  EXPECT_TRUE(nlohmann::json::parse(ReadFile(dir / "prefs.json")).is_object());
  // The test makes no data directory itself, so this also shows that the run creates it along with
  // its store.
  EXPECT_TRUE(std::filesystem::exists(dir / "data/prefs.sqlite"));

  // "-" prints to standard output, which then holds the JSON alone (the log goes to standard error).
  RunResult toStdout = RunPelmora({"--headless", "--frames", "3", "--prefs-dump", "-", "--data-dir", dir / "data"}, dir);
  ASSERT_EQ(toStdout.exitCode, 0) << toStdout.err;
  EXPECT_TRUE(nlohmann::json::parse(toStdout.out).is_object()) << toStdout.out;
}

TEST(e2eBinary, ScriptWithEveryCommand) {
  TempDir dir;
  // Find something to click in whatever scene is built, on a first launch of its own like the scripted run,
  // so the day's first-launch pages show in both.
  RunResult first = RunPelmora({"--headless", "--frames", "100", "--dump-scene", "-", "--data-dir", dir / "probe"}, dir);
  ASSERT_EQ(first.exitCode, 0) << first.err;
  auto objects = nlohmann::json::parse(first.out);
  ASSERT_TRUE(objects.is_array());
  ASSERT_FALSE(objects.empty());
  // Visible: the object and every object above it active (the finished loading panel keeps its children).
  std::map<std::string, bool> active;
  // The map is filled completely before the first lookup, so the order of parents and children in
  // the dump does not matter.
  for (auto& o : objects) active[o["path"].get<std::string>()] = o["active"].get<bool>();
  // Cuts the path at each slash: for "GameRoot/HUD/Stage" it looks up "GameRoot", then
  // "GameRoot/HUD", then the whole path. Looking up a path the dump did not list inserts false, so
  // an object with an unlisted ancestor counts as hidden.
  auto visible = [&](const std::string& path) {
    for (size_t cut = path.find('/'); cut != std::string::npos; cut = path.find('/', cut + 1))
      if (!active[path.substr(0, cut)]) return false;
    return active[path];
  };
  // The first visible object is the fallback. After it only visible objects with an "interactable"
  // entry replace it, so the last of those is the one clicked.
  std::string target;
  for (auto& o : objects)
    if (visible(o["path"]) && (target.empty() || o.contains("interactable"))) target = o["path"];
  ASSERT_FALSE(target.empty());

  // The game opens at the substitute SDK's first switch, 1.5 s in: the wait lets the click find its object.
  std::ofstream(dir / "run.script") << "# every command once\n"
                                       "wait 2\n"
                                       "frames 3\n"
                                       "tap 0.5 0.6\n"
                                       "click " << target << "\n"
                                       "key Z\n"
                                       "type hello\n"
                                       "bogus 1 2\n"
                                       "screenshot " << (dir / "shot.png") << "\n"
                                       "dump " << (dir / "scene.json") << "\n"
                                       "quit\n"
                                       "dump " << (dir / "after.json") << "\n";
  // The 1000 is just a ceiling, far enough off that only quit can end the run at the expected
  // frame: 120 + 3 + 3 * 2 + 1 + 2 + 1 = 133. The unknown command adds no frame to that sum.
  RunResult r = RunPelmora({"--headless", "--frames", "1000", "--script", dir / "run.script", "--data-dir",
                            dir / "data"},
                           dir);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  // 120 frames of wait, 3 frames, two frames per press (tap, click, key), one for type and for
  // each output; quit ends the run after its own frame.
  EXPECT_NE(r.err.find("run ended after 133 frames"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("run.script:8: unknown command 'bogus'"), std::string::npos) << r.err;
  // The target was picked in a different run, so this confirms that the same object is on show
  // here at the moment of the click.
  EXPECT_EQ(r.err.find("click: no visible object"), std::string::npos) << r.err;
  EXPECT_TRUE(IsPng(dir / "shot.png")) << r.err;
  auto dumped = nlohmann::json::parse(ReadFile(dir / "scene.json"));
  ASSERT_TRUE(dumped.is_array());
  EXPECT_TRUE(dumped[0].contains("path") && dumped[0].contains("active"));
  // This dump stands after quit in the script, so its file appears only if commands are still
  // carried out once the run has been told to end.
  EXPECT_FALSE(std::filesystem::exists(dir / "after.json"));
}

TEST(e2eBinary, SecretsStayOutOfTheOutputAndBadSettingsAreSurvived) {
  TempDir dir;
  const std::string key = "abcdef01-2345-6789-abcd-ef0123456789";
  std::filesystem::create_directories(dir / "config/pelmora");
  // The key reaches the program by four routes at once: this file, the --geo-key option, the query
  // of --geo-url and the environment. A leak from any of them fails the searches below. The width
  // of 12 is the bad setting, which must be reported without failing the run.
  std::ofstream(dir / "config/pelmora/settings.json") << "{\"geo_key\": \"" << key << "\", \"width\": 12}";
  RunResult r = RunPelmora({"--headless", "--frames", "5", "--log-level", "info", "--geo-key", key, "--geo-url",
                            "https://geo.invalid/json/?apikey=" + key, "--dump-scene", "-", "--data-dir", dir / "data"},
                           dir, {{"PELMORA_GEO_KEY", key}});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  // Shows that a key did arrive. Without this, the two searches below would also pass for a
  // program that had ignored it.
  EXPECT_NE(r.err.find("geo_key=(set, hidden)"), std::string::npos) << r.err;
  EXPECT_EQ(r.err.find(key), std::string::npos) << r.err;
  EXPECT_EQ(r.out.find(key), std::string::npos);
  EXPECT_NE(r.err.find("\"width\" must be a whole number"), std::string::npos) << r.err;

  // Opening the stream again truncates the earlier settings. After the first brace JSON allows
  // only a key or a closing brace, so the fault is the second brace, at column 2.
  std::ofstream(dir / "config/pelmora/settings.json") << "{{{";
  RunResult broken = RunPelmora({"--headless", "--frames", "2", "--data-dir", dir / "data"}, dir);
  EXPECT_EQ(broken.exitCode, 0) << broken.err;
  EXPECT_NE(broken.err.find("is not valid JSON (the fault is at line 1, column 2); using the defaults"),
            std::string::npos)
      << broken.err;
}

TEST(e2eBinary, WriteErrorsFailTheRunAndLeaveNoPartialFile) {
  // A full disk (writes past a size limit fail) and a full device: exit 1, the reason said once, no
  // truncated screenshot and no temporary left behind.
  struct Case {
    const char* scenario;
    std::vector<std::string> args;  // beyond the headless run itself
    bool stdoutFull;
    // 48 << 10 is 49152 bytes. The limit holds for the whole run, so the screenshot has to be
    // larger than that for the case to work, while the run's other files have to fit. The standard
    // output cases pass 0, as they fail through the full device instead.
    long maxFileBytes;
    std::string said;
    std::string absent;  // a file that must not exist afterwards
  };
  TempDir dir;
  std::ofstream(dir / "shoot.script") << "screenshot " << dir / "scripted.png" << "\nquit\n";
  const std::vector<Case> cases = {
      {"the preference dump to a full standard output", {"--prefs-dump", "-"}, true, 0,
       "[error] preference dump: Cannot write to standard output: No space left on device", ""},
      {"the scene dump to a full standard output", {"--dump-scene", "-"}, true, 0,
       "[error] scene dump: Cannot write to standard output: No space left on device", ""},
      {"the last screenshot on a full disk", {"--screenshot", dir / "last.png"}, false, 48 << 10,
       "[error] screenshot: Cannot write " + dir / "last.png" + ": File too large", dir / "last.png"},
      {"a script's screenshot on a full disk", {"--script", dir / "shoot.script"}, false, 48 << 10,
       "shoot.script:1: screenshot: Cannot write " + dir / "scripted.png" + ": File too large", dir / "scripted.png"},
  };
  for (const Case& c : cases) {
    // A fresh data directory for each case, outside dir, so that nothing the store writes is mixed
    // up with the screenshots and leftovers looked for in dir.
    TempDir data;
    std::vector<std::string> args = {"--headless", "--frames", "5", "--data-dir", data.path, "--log-level", "warning"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    RunOptions options;
    if (c.stdoutFull) options.stdoutPath = "/dev/full";
    options.maxFileBytes = c.maxFileBytes;
    RunResult r = RunPelmoraWith(args, dir, options);
    EXPECT_EQ(r.exitCode, 1) << c.scenario << "\n" << r.err;
    EXPECT_NE(r.err.find(c.said), std::string::npos) << c.scenario << "\n" << r.err;
    if (!c.absent.empty()) {
      EXPECT_FALSE(std::filesystem::exists(c.absent)) << c.scenario;
    }
    // The iterator does not descend, which is enough: both screenshots are aimed straight at this
    // folder, and their temporaries are looked for beside them.
    for (const auto& e : std::filesystem::directory_iterator(dir.path))
      EXPECT_EQ(e.path().filename().string().find(".tmp-"), std::string::npos) << c.scenario << ": " << e.path();
  }
  // Output has to be written into the device. A program that put a finished file in its place
  // would leave a regular file here.
  EXPECT_TRUE(std::filesystem::is_character_file("/dev/full"));
}

TEST(e2eBinary, HostileSettingsAndScriptsNeverHangTheStart) {
  // Each would once hang the start for ever or grow to a gigabyte; a time limit keeps a regression
  // from hanging the suite.
  struct Hostile {
    const char* scenario;
    // Creates the obstacle at the path it is given. It is called twice for each scenario, for the
    // settings and for the script, so it must depend on nothing but that path.
    std::function<void(const std::string&)> make;
    // The words that follow the path. Both messages are built from them, so settings and scripts
    // must describe the same obstacle alike.
    std::string problem;
  };
  // /dev/zero has no end to read to, and opening a FIFO for reading blocks until a writer comes.
  // The large file has 2 << 20 = 2097152 bytes, twice the 1 MiB allowed.
  const std::vector<Hostile> hostile = {
      {"a link to /dev/zero", [](auto& p) { std::filesystem::create_symlink("/dev/zero", p); },
       "is not a regular file (a device, a pipe or a socket)"},
      {"a FIFO", [](auto& p) { ::mkfifo(p.c_str(), 0600); }, "is not a regular file (a device, a pipe or a socket)"},
      {"a directory", [](auto& p) { std::filesystem::create_directories(p); }, "is a directory, not a file"},
      {"a 2 MiB file", [](auto& p) { std::ofstream(p) << std::string(2 << 20, '#'); }, "is larger than 1 MiB"},
  };
  for (const Hostile& h : hostile) {
    TempDir dir;
    std::filesystem::create_directories(dir / "config/pelmora");
    std::string settings = dir / "config/pelmora/settings.json";
    h.make(settings);
    RunResult r = RunPelmora({"--headless", "--frames", "2", "--data-dir", dir / "data"}, dir, {}, 20);
    // Unreadable settings have defaults to fall back on, so the run succeeds. A script has none,
    // and the same obstacle there must give exit code 1.
    EXPECT_EQ(r.exitCode, 0) << h.scenario << " as the settings file\n" << r.err;
    EXPECT_NE(r.err.find("[error] settings: " + settings + " " + h.problem + "; using the defaults"), std::string::npos)
        << h.scenario << "\n" << r.err;

    std::string script = dir / "run.script";
    h.make(script);
    // The bad settings file is still in place, so this log holds both complaints. The search below
    // therefore asks for the one that begins with "script".
    r = RunPelmora({"--headless", "--script", script, "--data-dir", dir / "data"}, dir, {}, 20);
    EXPECT_EQ(r.exitCode, 1) << h.scenario << " as the script\n" << r.err;
    EXPECT_NE(r.err.find("[error] script " + script + " " + h.problem), std::string::npos) << h.scenario << "\n" << r.err;
  }
}

TEST(e2eBinary, ColourTagsBecomeColoursOnATerminalOnly) {
  // A fresh level line is logged as "<color=yellow>0</color>": coloured for a player's terminal, plain in a file.
  TempDir dir;
  RunOptions onTerminal;
  onTerminal.stderrOnTerminal = true;
  // NO_COLOR in the environment of whoever runs the tests would ask for plain output, and a
  // missing or dumb TERM could do the same. Both are pinned so that only the terminal decides.
  onTerminal.unsetEnv = {"NO_COLOR"};
  onTerminal.env = {{"TERM", "xterm"}};
  RunResult tty = RunPelmoraWith({"--headless", "--frames", "100", "--data-dir", dir / "data"}, dir, onTerminal);
  ASSERT_EQ(tty.exitCode, 0) << tty.err;
  // Escape 33 switches to yellow and escape 0 resets, so the tag pair has become one pair of codes
  // around the 0.
  EXPECT_NE(tty.err.find("\x1b[33m0\x1b[0m"), std::string::npos) << tty.err;
  EXPECT_EQ(tty.err.find("<color"), std::string::npos) << tty.err;

  RunResult file = RunPelmora({"--headless", "--frames", "100", "--data-dir", dir / "data"}, dir);
  ASSERT_EQ(file.exitCode, 0) << file.err;
  // The newline right after the 0 shows that the closing tag is gone as well as the opening one.
  EXPECT_NE(file.err.find("[info] 0\n"), std::string::npos) << file.err;
  EXPECT_EQ(file.err.find("<color"), std::string::npos) << file.err;
  EXPECT_EQ(file.err.find("\x1b"), std::string::npos) << file.err;
}

TEST(e2eBinary, BadSeedsAreRefusedInPlainWords) {
  TempDir dir;
  // The second seed is 2 to the power of 64, one more than an unsigned 64-bit number can hold. It
  // is all digits, so only a check for overflow can refuse it.
  for (const std::string& seed : {std::string("abc"), std::string("18446744073709551616")}) {
    RunResult r = RunPelmora({"--headless", "--seed", seed, "--data-dir", dir / "data"}, dir);
    EXPECT_NE(r.exitCode, 0) << seed;
    // The search stops at "is" because the two seeds are wrong for different reasons, and the rest
    // of the sentence may differ.
    EXPECT_NE(r.err.find("--seed: '" + seed + "' is"), std::string::npos) << r.err;
    // The size limit keeps the answer to a short message, with no room for the whole help text.
    EXPECT_LT(r.err.size(), 200u) << r.err;
  }
}

TEST(e2eBinary, ANamedLanguageWinsOverTheTestSwitch) {
  // --testing alone plays in Portuguese; a language the tester names is the one shown.
  struct Case {
    // The language comes after --testing in one case and before it in the other, so the result
    // cannot depend on the order of the options.
    std::vector<std::string> flags;
    const char* hint;
  } cases[] = {{{"--testing"}, "Toque para lançar"},
               {{"--testing", "--language", "en"}, "Tap to throw"},
               {{"--language", "ja", "--testing"}, "タップして投げる"}};
  for (const Case& c : cases) {
    TempDir dir;
    // 100 frames are about 1.67 s, just past the 1.5 s at which the game opens. With fewer than 90
    // the hint could not be expected in the dump.
    std::vector<std::string> args = {"--headless", "--frames", "100", "--dump-scene", "-", "--data-dir", dir / "data"};
    args.insert(args.end(), c.flags.begin(), c.flags.end());
    RunResult r = RunPelmora(args, dir);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // Two different markers tell a hint that is not in the dump from one that is there without a
    // text.
    std::string hint = "<missing>";
    for (auto& o : nlohmann::json::parse(r.out))
      if (o.value("path", "") == "GameRoot/HUD/ThrowHint") hint = o.value("text", "<no text>");
    EXPECT_EQ(hint, c.hint) << c.flags.back();
  }
}

TEST(e2eBinary, AHeadlessScriptLastsUntilItsLastWaitHasPassed) {
  TempDir dir;
  struct Case {
    const char* script;
    const char* ended;
  } cases[] = {{"wait 2\n", "run ended after 120 frames"}, {"wait 2\nwait 1\n", "run ended after 180 frames"}};
  // Neither --frames nor quit is given, so the script alone sets the length: 2 * 60 = 120 frames,
  // and (2 + 1) * 60 = 180 when the waits follow one another.
  for (const Case& c : cases) {
    std::ofstream(dir / "run.script") << c.script;
    RunResult r = RunPelmora({"--headless", "--script", dir / "run.script", "--data-dir", dir / "data"}, dir);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // A failure prints just the last 300 characters, where the end of the run is told. The size is
    // compared first because it is unsigned: 120 - 300 would wrap to a huge offset and make substr
    // throw.
    EXPECT_NE(r.err.find(c.ended), std::string::npos) << c.script << r.err.substr(r.err.size() > 300 ? r.err.size() - 300 : 0);
  }
}

/*
 * Checks how command-line arguments become options, and what the user reads when they cannot. Each
 * test passes its arguments through ParseArgs and looks at two results: the options filled in, and
 * the Result, whose run flag, exit code and texts tell the program whether to go on. Good
 * arguments run, bad ones stop with a non-zero code and an error, and help and version stop with
 * code 0 and their text in out.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "game/localisation/LanguageInfo.h"

namespace {
// Puts the program name first, as a real argv has it, so {"--frames", "10"} arrives with a count
// of 3. The pointers lead into args, which is this function's own copy and lives until Parse has
// returned.
CommandLine::Result ParseArgs(std::vector<std::string> args, CommandLineOptions& o) {
  std::vector<const char*> argv{"pelmora"};
  for (auto& a : args) argv.push_back(a.c_str());
  return CommandLine::Parse(int(argv.size()), argv.data(), o);
}
}  // namespace

TEST(appCommandLine, EveryOptionLandsInItsField) {
  struct Case {
    std::vector<std::string> args;
    std::function<bool(const CommandLineOptions&)> check;
  };
  // The seed 18446744073709551615 is 2^64 - 1, the largest unsigned 64-bit value, so it shows that
  // the whole range arrives exactly. The log levels cover lower case, upper case and the form with
  // an equals sign.
  const std::vector<Case> cases = {
      {{}, [](auto& o) { return !o.headless && !o.frames && !o.seed && !o.logLevel; }},
      {{"--headless"}, [](auto& o) { return o.headless; }},
      {{"--frames", "10"}, [](auto& o) { return o.frames == 10; }},
      {{"--frames", "0"}, [](auto& o) { return o.frames == 0; }},
      {{"--seed", "18446744073709551615"}, [](auto& o) { return o.seed == 18446744073709551615ull; }},
      {{"--data-dir", "/tmp/d"}, [](auto& o) { return o.dataDir == "/tmp/d"; }},
      {{"--data-url", "http://x/PelmoraData/"}, [](auto& o) { return o.dataUrl == "http://x/PelmoraData/"; }},
      {{"--geo-url", "https://geo/"}, [](auto& o) { return o.geoUrl == "https://geo/"; }},
      {{"--geo-key", "k"}, [](auto& o) { return o.geoKey == "k"; }},
      {{"--script", "s.txt"}, [](auto& o) { return o.script == "s.txt"; }},
      {{"--dump-scene", "-"}, [](auto& o) { return o.dumpScene == "-"; }},
      {{"--prefs-dump", "p.json"}, [](auto& o) { return o.prefsDump == "p.json"; }},
      {{"--screenshot", "a.png"}, [](auto& o) { return o.screenshot == "a.png"; }},
      {{"--log-level", "warning"}, [](auto& o) { return o.logLevel == LogLevel::Warning; }},
      {{"--log-level", "EXCEPTION"}, [](auto& o) { return o.logLevel == LogLevel::Exception; }},
      {{"--log-level=none"}, [](auto& o) { return o.logLevel == LogLevel::None; }},
      {{"--autoplay", "--testing", "--fullscreen"}, [](auto& o) { return o.autoplay && o.testing && o.fullscreen; }},
      {{"--debug-keys"}, [](auto& o) { return o.debugKeys && !o.testing; }},
      {{"--width", "720", "--height", "1280"}, [](auto& o) { return o.width == 720 && o.height == 1280; }},
  };
  for (const Case& c : cases) {
    // Fresh options for each case, so a value set by an earlier one cannot satisfy this check.
    CommandLineOptions o;
    auto r = ParseArgs(c.args, o);
    std::string joined;
    for (auto& a : c.args) joined += a + " ";
    EXPECT_TRUE(r.run) << joined << r.err;
    EXPECT_TRUE(c.check(o)) << joined;
  }
  // Every language of the table is accepted, as written there.
  for (const LanguageInfo& l : LANGUAGES) {
    // Going through the table means a language added there is tested here without a new case.
    CommandLineOptions o;
    auto r = ParseArgs({"--language", l.code}, o);
    EXPECT_TRUE(r.run) << l.code << r.err;
    EXPECT_EQ(o.language, l.code);
  }
}

TEST(appCommandLine, BadArgumentsStopWithAnError) {
  // Covers values of the wrong kind or out of range, an unknown option, an option without its
  // value and a stray word. Language codes must match exactly: "EN" is refused for its case,
  // although a log level may be written in capitals.
  const std::vector<std::vector<std::string>> cases = {
      {"--frames", "-1"}, {"--frames", "ten"}, {"--seed", "-5"},     {"--log-level", "loud"},
      {"--width", "10"},  {"--height", "0"},   {"--no-such-option"}, {"--frames"},
      {"stray"},          {"--language", "pt_BR"}, {"--language", "EN"}, {"--language", ""},
  };
  for (const auto& args : cases) {
    CommandLineOptions o;
    auto r = ParseArgs(args, o);
    // Reading args[0] relies on no case being empty.
    EXPECT_FALSE(r.run) << args[0];
    EXPECT_NE(r.exitCode, 0) << args[0];
    EXPECT_FALSE(r.err.empty()) << args[0];
  }
}

TEST(appCommandLine, HelpListsEveryOptionAndVersionPrintsIt) {
  CommandLineOptions o;
  auto help = ParseArgs({"--help"}, o);
  EXPECT_FALSE(help.run);
  // Help also ends the run, but as a success: the exit code is what tells it from a bad argument.
  EXPECT_EQ(help.exitCode, 0);
  // The names are listed by hand, so a new option is checked only once it is added here.
  for (const char* name : {"--headless", "--frames", "--seed", "--data-dir", "--data-url", "--geo-url", "--geo-key",
                           "--script", "--dump-scene", "--prefs-dump", "--screenshot", "--log-level", "--autoplay",
                           "--testing", "--debug-keys", "--width", "--height", "--fullscreen", "--version", "--help"})
    EXPECT_NE(help.out.find(name), std::string::npos) << name;
  EXPECT_NE(help.out.find("\"-\""), std::string::npos) << "help explains the standard-output form";
  EXPECT_NE(help.out.find(LanguageInfo::JoinedCodes(" or ")), std::string::npos) << "help lists the languages";

  auto version = ParseArgs({"--version"}, o);
  EXPECT_FALSE(version.run);
  EXPECT_EQ(version.exitCode, 0);
  EXPECT_EQ(version.out, std::string("pelmora ") + PELMORA_VERSION + "\n");
}

TEST(appCommandLine, BadNumbersAreExplainedInPlainWords) {
  // CLI11's own range check printed the limits of a double (300 digits) and clamped a huge seed.
  struct Case {
    std::vector<std::string> args;
    std::string message;
  };
  // Each message is a fragment to be found in the error, not the whole of it. 18446744073709551616
  // and 2147483648 are each one above the largest value allowed. The height of 200 nines must be
  // cut to its first 24 digits with its length stated, and the escape byte in the last case must
  // come out as the visible text \x1b, so that it cannot act on a terminal.
  const std::vector<Case> cases = {
      {{"--seed", "abc"}, "--seed: 'abc' is not a whole number; give a whole number from 0 to 18446744073709551615"},
      {{"--seed", "18446744073709551616"}, "--seed: '18446744073709551616' is too large; give a whole number from 0"},
      {{"--seed", "99999999999999999999999999"}, "is too large"},
      {{"--seed", "-1"}, "--seed: '-1' is negative"},
      {{"--seed", "1.5"}, "'1.5' is not a whole number"},
      {{"--frames", "ten"}, "--frames: 'ten' is not a whole number; give a whole number from 0 to 2147483647"},
      {{"--frames", "2147483648"}, "--frames: '2147483648' is too large"},
      {{"--width", "10"}, "--width: '10' is too small; give a whole number from 64 to 16384"},
      {{"--height", std::string(200, '9')}, "--height: '" + std::string(24, '9') + "...' (200 bytes) is too large"},
      {{"--seed", "4\x1b[2J"}, "'4\\x1b[2J' is not a whole number"},
  };
  for (const Case& c : cases) {
    CommandLineOptions o;
    auto r = ParseArgs(c.args, o);
    // Every case has an option and a value, so args[1] exists.
    EXPECT_FALSE(r.run) << c.args[1];
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    // The limit holds for the 200-digit height too, which would break it if quoted in full.
    EXPECT_LT(r.err.size(), 200u) << r.err;
    EXPECT_FALSE(o.seed) << "a bad seed is never clamped into one";
  }
}

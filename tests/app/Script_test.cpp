/*
 * Feeds script text to Script::Parse and checks the resulting commands, the error count and the
 * log. Good lines become commands that remember their source line, while bad ones are logged,
 * counted and skipped without stopping the parse. The later tests bound what a bad script can put
 * in the log, both per line and for the whole file.
 */
#include <gtest/gtest.h>

#include "app/Script.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

using K = ScriptCommand::Kind;

TEST(appScript, ParsesEveryCommand) {
  Script s = Script::Parse(
      "# a comment\n"
      "\n"
      "wait 1.5\n"
      "frames 10\n"
      "  tap 0.5 0.7  \n"
      "click Canvas/Popup/Close Button\n"
      "key F11\n"
      "key esc\n"
      "type hello  world\n"
      "screenshot out/shot 1.png\n"
      "dump scene.json\n"
      "wait 0\n"
      "quit\n");
  EXPECT_EQ(s.errors, 0);
  ASSERT_EQ(s.commands.size(), 11u);
  const auto& c = s.commands;
  EXPECT_EQ(c[0].kind, K::Wait);
  EXPECT_DOUBLE_EQ(c[0].seconds, 1.5);
  EXPECT_EQ(c[0].line, 3);
  EXPECT_EQ(c[1].kind, K::Frames);
  EXPECT_EQ(c[1].frames, 10);
  EXPECT_EQ(c[2].kind, K::Tap);
  EXPECT_FLOAT_EQ(c[2].x, 0.5f);
  EXPECT_FLOAT_EQ(c[2].y, 0.7f);
  EXPECT_EQ(c[3].kind, K::Click);
  EXPECT_EQ(c[3].text, "Canvas/Popup/Close Button");  // names may hold spaces
  EXPECT_EQ(c[4].key, KeyCode::F11);
  // "esc" is accepted as another spelling of Escape.
  EXPECT_EQ(c[5].key, KeyCode::Escape);
  EXPECT_EQ(c[6].kind, K::Type);
  // Both inner spaces survive, so the text is taken as the rest of the line and not rebuilt from
  // split words.
  EXPECT_EQ(c[6].text, "hello  world");
  EXPECT_EQ(c[7].kind, K::Screenshot);
  EXPECT_EQ(c[7].text, "out/shot 1.png");
  EXPECT_EQ(c[8].kind, K::Dump);
  EXPECT_EQ(c[8].text, "scene.json");
  // Zero is a valid wait, while the negative and NaN values in the next test are refused.
  EXPECT_DOUBLE_EQ(c[9].seconds, 0);
  EXPECT_EQ(c[10].kind, K::Quit);
  EXPECT_EQ(c[10].line, 13);
}

TEST(appScript, BadLinesAreLoggedWithTheirNumberAndSkipped) {
  struct Case {
    const char* line;
    const char* why;
  };
  const std::vector<Case> cases = {
      {"jump 3", "unknown command 'jump'"},
      {"wait", "'wait' takes 1 argument"},
      {"wait soon", "bad number of seconds"},
      {"wait -1", "bad number of seconds"},
      {"wait nan", "bad number of seconds"},
      {"wait 1 2", "'wait' takes 1 argument"},
      {"frames 2.5", "bad frame count"},
      {"frames -3", "bad frame count"},
      {"frames 99999999999999999999", "bad frame count"},
      {"tap 0.5", "'tap' takes 2 arguments"},
      {"tap 1.5 0.5", "two fractions from 0 to 1"},
      {"tap x y", "two fractions from 0 to 1"},
      {"click", "'click' needs a scene path"},
      {"key", "'key' takes 1 argument"},
      {"key Banana", "unknown key 'Banana'"},
      {"type", "'type' needs some text"},
      {"screenshot", "'screenshot' needs a file name"},
      {"dump", "'dump' needs a file name"},
      {"quit now", "'quit' takes 0 arguments"},
      {"WAIT 1", "unknown command 'WAIT'"},
  };
  for (const Case& c : cases) {
    LogCapture log;
    Script s = Script::Parse(std::string("frames 1\n") + c.line + "\nframes 2\n", "t.script");
    EXPECT_EQ(s.errors, 1) << c.line;
    ASSERT_EQ(s.commands.size(), 2u) << c.line;  // the good lines around it survive
    EXPECT_EQ(s.commands[1].frames, 2);
    std::string text = log.All();
    // The place and the reason are searched for separately, which leaves the wording between them
    // free to change.
    EXPECT_NE(text.find("t.script:2: "), std::string::npos) << c.line << "\n" << text;
    EXPECT_NE(text.find(c.why), std::string::npos) << c.line << "\n" << text;
  }
}

TEST(appScript, HostileTokensAreQuotedShortAndEscaped) {
  // A script's text is outside input: its bytes never reach the terminal raw, nor at full length.
  struct Case {
    std::string line;
    std::string want;
  };
  // Unprintable bytes are shown as \x escapes and long tokens are cut to 24 characters followed by
  // their full size, so a key name of 100000 bytes still fits on a short line.
  const std::vector<Case> cases = {
      {"jump\x1b[2J 3", "t.script:1: unknown command 'jump\\x1b[2J'; line skipped"},
      {"key " + std::string(100000, 'K'), "t.script:1: unknown key '" + std::string(24, 'K') + "...' (100000 bytes)"},
      {std::string(100000, 'w'), "t.script:1: unknown command '" + std::string(24, 'w') + "...' (100000 bytes)"},
      {"wait \x07\x08", "t.script:1: bad number of seconds '\\x07\\x08'"},
      {"frames \xff\xfe", "t.script:1: bad frame count '\\xff\\xfe'"},
  };
  for (const Case& c : cases) {
    LogCapture log;
    Script::Parse(c.line + "\n", "t.script");
    EXPECT_NE(log.All().find(c.want), std::string::npos) << log.All().substr(0, 300);
    // Guards the total length as well, in case the long token were also repeated elsewhere in the
    // message.
    EXPECT_LT(log.All().size(), 200u);
  }
}

TEST(appScript, AFileOfGarbageIsReportedBriefly) {
  // Ten bad lines are told one by one, the rest in one line: a binary file must not flood the log.
  std::string text;
  for (int i = 0; i < 5000; ++i) text += "garbage " + std::to_string(i) + "\n";
  LogCapture log;
  Script s = Script::Parse(text + "quit\n", "t.script");
  // The count covers all bad lines, including those that were not printed.
  EXPECT_EQ(s.errors, 5000);
  // The `quit` after 5000 bad lines is still parsed: the limit applies to the messages, not to the
  // parsing.
  ASSERT_EQ(s.commands.size(), 1u);
  // Ten single messages plus one summary line make 11.
  EXPECT_EQ(log.Lines().size(), 11u) << log.All().substr(0, 2000);
  EXPECT_NE(log.All().find("t.script: 5000 bad lines skipped in all; only the first 10 are shown"), std::string::npos);
}

/*
 * Compares the exact output of the two functions that prepare text for the console. ConsoleText
 * turns colour tags into terminal escapes, or drops them when its second argument is false; in
 * both modes control bytes and broken UTF-8 in the message are spelled out as visible text. Quote
 * puts an excerpt in quotes, escapes what cannot be printed, and adds the full byte count when it
 * had to cut.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"

TEST(LogConsole, ColourTagsBecomeTerminalColoursOrVanish) {
  struct Case {
    const char* scenario;
    std::string text;
    std::string coloured;  // on a terminal
    std::string plain;     // into a file or a pipe
  };
  // Hex colours come out as decimal red, green and blue: FF8000 gives 255;128;0, and short digits
  // are doubled, so F00 gives 255;0;0. Closing an inner tag writes a reset and then the outer
  // colour again, since a reset clears both.
  const std::vector<Case> cases = {
      {"the level line", "<color=yellow>0</color>", "\x1b[33m0\x1b[0m", "0"},
      {"a hex colour", "Hits <color=#FF8000>3</color>!", "Hits \x1b[38;2;255;128;0m3\x1b[0m!", "Hits 3!"},
      {"short hex and quotes", "<color=\"#F00\">x</color>", "\x1b[38;2;255;0;0mx\x1b[0m", "x"},
      {"nested tags restore the outer colour", "<color=red>a<color=blue>b</color>c</color>",
       "\x1b[31ma\x1b[34mb\x1b[0m\x1b[31mc\x1b[0m", "abc"},
      {"an unclosed tag is reset at the end", "<color=green>go", "\x1b[32mgo\x1b[0m", "go"},
      {"a stray closing tag is dropped", "done</color>", "done", "done"},
      {"an unknown colour keeps the plain text", "<color=sparkly>x</color>y", "x\x1b[0my", "xy"},
      {"style tags vanish", "<b>bold</b> <size=40>big</size> <i>it</i>", "bold big it", "bold big it"},
      {"other angle brackets are text", "a <b or c> d < e", "a <b or c> d < e", "a <b or c> d < e"},
      {"terminal escapes in a message are shown, not obeyed", "evil\x1b[2Jtext\a", "evil\\x1b[2Jtext\\x07",
       "evil\\x1b[2Jtext\\x07"},
      {"new lines and tabs stay", "one\n\ttwo", "one\n\ttwo", "one\n\ttwo"},
      {"broken UTF-8 is escaped byte by byte", "caf\xC3 \xFF", "caf\\xc3 \\xff", "caf\\xc3 \\xff"},
      {"well-formed UTF-8 passes", "P\xC3\xA9lmora \xE6\x97\xA5", "P\xC3\xA9lmora \xE6\x97\xA5",
       "P\xC3\xA9lmora \xE6\x97\xA5"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Log::ConsoleText(c.text, true), c.coloured) << c.scenario;
    EXPECT_EQ(Log::ConsoleText(c.text, false), c.plain) << c.scenario;
  }
}

TEST(LogConsole, QuoteGivesAShortPrintableExcerpt) {
  struct Case {
    const char* scenario;
    std::string text;
    size_t maxChars;
    std::string want;
  };
  // The accented letters take two bytes each: with a limit of 2, two letters are kept and the note
  // gives all 6 bytes. Some literals are split in two because a hex escape would otherwise swallow
  // following characters that are hex digits, such as the 1 after 9B.
  const std::vector<Case> cases = {
      {"plain text", "jump", 40, "'jump'"},
      {"empty", "", 40, "''"},
      {"control bytes", "a\x01\x1b[31mb\r\n", 40, "'a\\x01\\x1b[31mb\\r\\n'"},
      {"a long token is cut and its size said", std::string(100000, 'x'), 8, "'xxxxxxxx...' (100000 bytes)"},
      {"exactly the limit is not cut", "abcd", 4, "'abcd'"},
      {"the cut counts characters, not bytes", "\xC3\xA9\xC3\xA9\xC3\xA9", 2, "'\xC3\xA9\xC3\xA9...' (6 bytes)"},
      {"broken UTF-8", "\xFF\xFEok", 40, "'\\xff\\xfeok'"},
      {"a direction override cannot reorder the message", "abc\xE2\x80\xAE" "def", 40, "'abc\\u{202e}def'"},
      {"C1 controls", "\xC2\x9B" "1m", 40, "'\\x9b1m'"},
  };
  for (const Case& c : cases) EXPECT_EQ(Log::Quote(c.text, c.maxChars), c.want) << c.scenario;
}

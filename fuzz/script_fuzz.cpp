// The script parser on any text.
// Properties: it never fails; every command kept names a line of the text, in order, with its
// arguments within the bounds the runner relies on; kept and skipped lines are never more than the
// lines there are.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzCheck.h"
#include "app/Script.h"
#include "engine/core/Log.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Log::SetConsoleLevel(LogLevel::None);  // bad lines are reported; the reports are not the point here
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const Script script = Script::Parse(text, "fuzz");
  size_t lines = 0;
  for (char c : text) lines += c == '\n';
  if (!text.empty() && text.back() != '\n') ++lines;
  FUZZ_CHECK(script.errors >= 0 && script.commands.size() + size_t(script.errors) <= lines, "no more lines than there are");
  int last = 0;
  for (const ScriptCommand& c : script.commands) {
    FUZZ_CHECK(c.line > last && size_t(c.line) <= lines, "commands name their lines in order");
    last = c.line;
    switch (c.kind) {
      case ScriptCommand::Kind::Wait:
        FUZZ_CHECK(std::isfinite(c.seconds) && c.seconds >= 0 && c.seconds <= 24 * 3600, "a wait within a day");
        break;
      case ScriptCommand::Kind::Frames: FUZZ_CHECK(c.frames >= 0, "a frame count is not negative"); break;
      case ScriptCommand::Kind::Tap:
        FUZZ_CHECK(c.x >= 0 && c.x <= 1 && c.y >= 0 && c.y <= 1, "a tap within the screen");
        break;
      case ScriptCommand::Kind::Key: FUZZ_CHECK(c.key != KeyCode::None, "a key that exists"); break;
      case ScriptCommand::Kind::Click:
      case ScriptCommand::Kind::Type:
      case ScriptCommand::Kind::Screenshot:
      case ScriptCommand::Kind::Dump: FUZZ_CHECK(!c.text.empty(), "a command that needs text has it"); break;
      case ScriptCommand::Kind::Quit: break;
    }
  }
  return 0;
}

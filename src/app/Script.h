#pragma once
#include <string>
#include <vector>

#include "engine/core/KeyCode.h"

// One line of a test script, checked when the script is read.
struct ScriptCommand {
  enum class Kind { Wait, Frames, Tap, Click, Key, Type, Screenshot, Dump, Quit };
  Kind kind = Kind::Quit;
  int line = 0;       // 1-based line in the file
  double seconds = 0; // Wait
  int frames = 0;     // Frames
  float x = 0, y = 0; // Tap: fractions of the screen from the top left
  KeyCode key = KeyCode::None;
  std::string text;   // Click: scene path; Type: the text; Screenshot/Dump: the file
};

// A parsed script. Bad lines are logged with their line number and left out; the rest still runs.
class Script {
 public:
  static Script Parse(const std::string& text, const std::string& origin = "script");
  static bool Load(const std::string& path, Script& out);  // false (logged) when unreadable

  std::vector<ScriptCommand> commands;
  int errors = 0;      // lines that were left out
  std::string origin;  // the file, for messages
};

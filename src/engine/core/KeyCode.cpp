/*
 * Turns key codes into names and back through one table indexed by the code's value; reading a
 * name ignores case and takes a few aliases.
 */
#include "engine/core/KeyCode.h"

#include <cctype>

namespace {
// The order must follow KeyCode: the assert below catches a wrong count, not two swapped names.
const char* const NAMES[] = {
    "None", "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R",
    "S", "T", "U", "V", "W", "X", "Y", "Z", "0", "1", "2", "3", "4", "5", "6", "7", "8", "9",
    "Space", "Return", "Escape", "Backspace", "Tab", "Delete", "Left", "Right", "Up", "Down", "Home",
    "End", "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12", "Control"};
static_assert(sizeof(NAMES) / sizeof(NAMES[0]) == size_t(KeyCode::Count));

std::string Lower(std::string s) {
  // tolower is undefined for negative values, which a plain char can hold, hence the cast.
  for (auto& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
  return s;
}
}  // namespace

const char* KeyName(KeyCode k) {
  int i = int(k);
  return (i >= 0 && i < int(KeyCode::Count)) ? NAMES[i] : "None";
}

KeyCode KeyFromName(const std::string& name) {
  std::string n = Lower(name);
  if (n == "enter") return KeyCode::Return;
  if (n == "esc") return KeyCode::Escape;
  if (n == "ctrl" || n == "left ctrl" || n == "right ctrl") return KeyCode::Control;  // also SDL's key names
  for (int i = 1; i < int(KeyCode::Count); ++i)
    if (Lower(NAMES[i]) == n) return KeyCode(i);
  return KeyCode::None;
}

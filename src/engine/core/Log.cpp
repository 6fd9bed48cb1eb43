/*
 * Sends each message to the console and to listeners. Write prints it when its level reaches the
 * console's minimum, with rich-text colour tags turned into terminal codes and control characters
 * escaped, then hands the raw text to the listeners whatever that minimum is. Threaded listeners
 * are called on the writing thread; main listeners only on the main thread, so lines from other
 * threads wait in a queue until DispatchPending, which is to be called there once a frame.
 * Listeners and queue share one mutex, which is released before a listener runs.
 */
#include "engine/core/Log.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <map>
#include <mutex>
#include <thread>
#include <tuple>
#include <vector>

#include "engine/core/RichTags.h"
#include "engine/core/Utf8.h"

namespace {
struct LogState {
  std::mutex mutex;
  std::map<int, Log::Listener> mainListeners;
  std::map<int, Log::Listener> threadedListeners;
  std::deque<std::tuple<LogLevel, std::string, std::string>> pending;
  int nextId = 1;
  std::thread::id mainThread = std::this_thread::get_id();
  std::atomic<int> consoleLevel{static_cast<int>(LogLevel::Info)};
  std::atomic<int> colours{-1};  // -1: not decided yet
};
LogState& State() {
  // Built on first use, so logging works even from another file's static initialisers; until
  // MarkMainThread is called, the thread that got here first counts as the main one.
  static LogState s;
  return s;
}
// sgr holds only the parameters; ConsoleText adds the escape prefix and the closing m.
struct TerminalColour {
  const char* name;
  const char* sgr;
};
// The names rich text knows, as the nearest terminal colours.
constexpr TerminalColour NAMED[] = {
    {"aqua", "36"},         {"black", "30"},         {"blue", "34"},        {"brown", "38;5;130"},
    {"cyan", "36"},         {"darkblue", "38;5;19"}, {"fuchsia", "35"},     {"green", "32"},
    {"grey", "90"},         {"gray", "90"},          {"lightblue", "38;5;152"}, {"lime", "92"},
    {"magenta", "35"},      {"maroon", "38;5;88"},   {"navy", "38;5;18"},   {"olive", "38;5;100"},
    {"orange", "38;5;214"}, {"purple", "38;5;90"},   {"red", "31"},         {"silver", "37"},
    {"teal", "38;5;30"},    {"white", "97"},         {"yellow", "33"},
};

int Hex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}


// The select-graphic-rendition parameters of a tag's colour value; empty when it is not a colour.
std::string SgrOf(std::string_view value) {
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
    value = value.substr(1, value.size() - 2);
  if (!value.empty() && value[0] == '#') {
    std::string_view hex = value.substr(1);
    if (hex.size() != 3 && hex.size() != 6 && hex.size() != 8) return "";
    if (std::any_of(hex.begin(), hex.end(), [](char c) { return Hex(c) < 0; })) return "";
    int rgb[3];
    // Multiplying by 17 doubles a digit: #f80 gives 255, 136, 0, the same as #ff8800. With eight
    // digits the last two are ignored.
    for (int k = 0; k < 3; ++k)
      rgb[k] = hex.size() == 3 ? Hex(hex[size_t(k)]) * 17 : Hex(hex[size_t(2 * k)]) * 16 + Hex(hex[size_t(2 * k + 1)]);
    return "38;2;" + std::to_string(rgb[0]) + ";" + std::to_string(rgb[1]) + ";" + std::to_string(rgb[2]);
  }
  std::string name = RichTags::Lower(value);
  for (const TerminalColour& c : NAMED)
    if (name == c.name) return c.sgr;
  return "";
}


// Control codes, zero-width characters, direction marks and the byte order mark: printed raw they
// could move the cursor, restyle the terminal or reorder a line unseen.
bool IsHiddenControl(uint32_t cp) {
  return cp < 0x20 || cp == 0x7F || (cp >= 0x80 && cp < 0xA0) || (cp >= 0x200B && cp <= 0x200F) ||
         (cp >= 0x202A && cp <= 0x202E) || (cp >= 0x2066 && cp <= 0x2069) || cp == 0xFEFF;
}

void AppendEscaped(std::string& out, uint32_t cp) {
  char buf[16];
  switch (cp) {
    case '\n': out += "\\n"; return;
    case '\r': out += "\\r"; return;
    case '\t': out += "\\t"; return;
    default: break;
  }
  if (cp < 0x100) std::snprintf(buf, sizeof buf, "\\x%02x", unsigned(cp));
  else std::snprintf(buf, sizeof buf, "\\u{%04x}", unsigned(cp));
  out += buf;
}

// Appends text[i..] one character (or ill-formed piece) at a time; keep decides which controls pass.
template <class Keep>
size_t AppendSafeChar(std::string& out, std::string_view text, size_t i, Keep keep) {
  utf8::Sequence s = utf8::Read(text, i);
  if (s.state != utf8::State::Complete) {
    // Ill-formed bytes are escaped one by one, so they stay readable and the output stays valid
    // UTF-8.
    for (size_t k = 0; k < s.length; ++k) AppendEscaped(out, static_cast<unsigned char>(text[i + k]));
  } else if (IsHiddenControl(s.codePoint) && !keep(s.codePoint)) {
    AppendEscaped(out, s.codePoint);
  } else {
    out.append(text.substr(i, s.length));
  }
  return s.length;
}

// Callers pass a copy and hold no lock, so a listener may log or add and remove listeners without
// deadlock or a broken loop.
void Deliver(const std::map<int, Log::Listener>& listeners, LogLevel level, const std::string& text,
             const std::string& detail) {
  for (auto& [id, l] : listeners) {
    // A listener that throws must not take the log down with it.
    try {
      l(level, text, detail);
    } catch (...) {
      std::fprintf(stderr, "[log] a log listener threw\n");
    }
  }
}
}  // namespace

const char* Log::LevelName(LogLevel l) {
  switch (l) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
    case LogLevel::Exception: return "exception";
    case LogLevel::None: return "none";
  }
  return "?";
}

bool Log::ParseLevel(const std::string& name, LogLevel& out) {
  // None is part of the loop, so "none" parses too; an unknown name leaves out untouched.
  for (int i = 0; i <= static_cast<int>(LogLevel::None); ++i) {
    if (name == LevelName(static_cast<LogLevel>(i))) {
      out = static_cast<LogLevel>(i);
      return true;
    }
  }
  return false;
}

void Log::SetConsoleColours(bool on) { State().colours = on ? 1 : 0; }

bool Log::ConsoleColours() {
  int c = State().colours.load();
  // Decided on first need and then kept, unless SetConsoleColours spoke first. Two threads here at
  // once just work out the same answer. An empty NO_COLOR counts as unset.
  if (c < 0) {
    const char* noColour = std::getenv("NO_COLOR");
    const char* term = std::getenv("TERM");
    bool on = ::isatty(STDERR_FILENO) == 1 && !(noColour && *noColour) && !(term && std::strcmp(term, "dumb") == 0);
    c = on ? 1 : 0;
    State().colours = c;
  }
  return c == 1;
}

std::string Log::ConsoleText(std::string_view text, bool colours) {
  std::string out;
  out.reserve(text.size());
  std::vector<std::string> open;  // the colours in force, innermost last ("" keeps the one around it)
  auto current = [&]() -> std::string {
    for (auto it = open.rbegin(); it != open.rend(); ++it)
      if (!it->empty()) return *it;
    return "";
  };
  for (size_t i = 0; i < text.size();) {
    size_t len = 0;
    std::string_view value;
    RichTags::Kind tag = text[i] == '<' ? RichTags::Read(text, i, len, value) : RichTags::Kind::None;
    if (tag == RichTags::Kind::None) {
      i += AppendSafeChar(out, text, i, [](uint32_t cp) { return cp == '\n' || cp == '\t'; });
      continue;
    }
    i += len;
    if (!colours) continue;
    if (tag == RichTags::Kind::ColorOpen) {
      // An unknown colour is pushed as an empty entry, so that its closing tag pops itself and not
      // the colour around it.
      open.push_back(SgrOf(value));
      if (!open.back().empty()) out += "\x1b[" + open.back() + "m";
    } else if (tag == RichTags::Kind::ColorClose && !open.empty()) {
      open.pop_back();
      std::string back = current();
      // Terminals have no code for the previous colour, so everything is reset and the enclosing
      // colour set again: leaving blue inside red writes 0, then 31.
      out += "\x1b[0m";
      if (!back.empty()) out += "\x1b[" + back + "m";
    }
  }
  // A tag left open must not colour whatever is printed next.
  if (colours && !current().empty()) out += "\x1b[0m";
  return out;
}

std::string Log::Quote(std::string_view text, size_t maxChars) {
  std::string out = "'";
  size_t i = 0;
  // maxChars counts characters of the source, not of the output: a, newline, b cut at 2 gives
  // 'a\n...' (3 bytes), with the newline written as two characters.
  for (size_t chars = 0; i < text.size() && chars < maxChars; ++chars)
    i += AppendSafeChar(out, text, i, [](uint32_t) { return false; });
  if (i < text.size()) out += "...";
  out += "'";
  if (i < text.size()) out += " (" + std::to_string(text.size()) + " bytes)";
  return out;
}

void Log::SetConsoleLevel(LogLevel minimum) { State().consoleLevel = static_cast<int>(minimum); }
LogLevel Log::ConsoleLevel() { return static_cast<LogLevel>(State().consoleLevel.load()); }
void Log::MarkMainThread() {
  std::lock_guard lock(State().mutex);
  State().mainThread = std::this_thread::get_id();
}

void Log::Write(LogLevel level, const std::string& text, const std::string& detail) {
  auto& s = State();
  if (static_cast<int>(level) >= s.consoleLevel.load()) {
    bool colours = ConsoleColours();
    const char* sgr = level == LogLevel::Warning ? "33" : level >= LogLevel::Error ? "31" : nullptr;
    std::string line = colours && sgr ? std::string("\x1b[") + sgr + "m[" + LevelName(level) + "]\x1b[0m "
                                      : std::string("[") + LevelName(level) + "] ";
    line += ConsoleText(text, colours);
    if (!detail.empty()) line += " | " + ConsoleText(detail, colours);
    line += '\n';
    std::fwrite(line.data(), 1, line.size(), stderr);  // one write, so lines from two threads do not mix
  }
  std::map<int, Listener> threaded, mainL;
  bool onMain;
  {
    // The maps are copied under the lock and used after it, at the price that a listener removed
    // meanwhile may still get this message.
    std::lock_guard lock(s.mutex);
    threaded = s.threadedListeners;
    onMain = std::this_thread::get_id() == s.mainThread;
    if (onMain) {
      mainL = s.mainListeners;
    } else if (!s.mainListeners.empty()) {
      // With no main listener registered nothing is queued, so these lines are gone for one added
      // later.
      s.pending.emplace_back(level, text, detail);
    }
  }
  Deliver(threaded, level, text, detail);
  if (onMain) Deliver(mainL, level, text, detail);
}

void Log::Info(const std::string& text) { Write(LogLevel::Info, text); }
void Log::Warning(const std::string& text) { Write(LogLevel::Warning, text); }
void Log::Error(const std::string& text) { Write(LogLevel::Error, text); }
void Log::Exception(const std::exception& e, const std::string& where) {
  Write(LogLevel::Exception, e.what(), where);
}
void Log::ExceptionText(const std::string& text, const std::string& detail) {
  Write(LogLevel::Exception, text, detail);
}

int Log::AddListener(Listener l) {
  std::lock_guard lock(State().mutex);
  // Both kinds share one counter, so an id names one listener and RemoveListener can try both
  // maps.
  int id = State().nextId++;
  State().mainListeners[id] = std::move(l);
  return id;
}
int Log::AddThreadedListener(Listener l) {
  std::lock_guard lock(State().mutex);
  int id = State().nextId++;
  State().threadedListeners[id] = std::move(l);
  return id;
}
void Log::RemoveListener(int id) {
  std::lock_guard lock(State().mutex);
  State().mainListeners.erase(id);
  State().threadedListeners.erase(id);
}

void Log::DispatchPending() {
  std::unique_lock lock(State().mutex);
  if (State().pending.empty()) return;  // the usual frame: nothing to copy, nothing allocated
  std::deque<std::tuple<LogLevel, std::string, std::string>> batch;
  // Taking the whole queue at once means lines queued during delivery wait for the next call, and
  // the listeners are those registered now, not at the time of writing.
  batch.swap(State().pending);
  std::map<int, Listener> mainL = State().mainListeners;
  lock.unlock();
  for (auto& [level, text, detail] : batch) Deliver(mainL, level, text, detail);
}

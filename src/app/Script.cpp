/*
 * Turns script text into a list of checked commands, one per line. Each line is trimmed, split
 * into a command name and the rest, and checked by the branch for that name. A branch reports
 * trouble by filling in problem, and a line with a problem is counted instead of stored. The
 * runner can therefore rely on ranges and argument counts without checking them again.
 */
#include "app/Script.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <sstream>

#include "app/UserFile.h"
#include "engine/core/Log.h"

namespace {
constexpr double MAX_WAIT_SECONDS = 24 * 3600;
constexpr long MAX_FRAMES = 10'000'000;
constexpr int MAX_REPORTED_LINES = 10;  // a file that is not a script at all must not flood the log
constexpr size_t TOKEN_EXCERPT = 24;

// Quotes script text for a message, cut to a short excerpt so that a very long token cannot fill
// the log line.
std::string Q(const std::string& token) { return Log::Quote(token, TOKEN_EXCERPT); }

std::string Trim(const std::string& s) {
  size_t b = s.find_first_not_of(" \t\r");
  if (b == std::string::npos) return "";
  size_t e = s.find_last_not_of(" \t\r");
  return s.substr(b, e - b + 1);
}

std::vector<std::string> Words(const std::string& s) {
  std::istringstream in(s);
  std::vector<std::string> out;
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

// Succeeds only when the whole string is a finite number in range: "1.5s" fails because end stops
// at the s, "1e999" because errno is set, and "nan" or "inf" by the isfinite test. Range checks in
// Parse depend on this, since a NaN would slip through comparisons such as x < 0.
bool ParseDouble(const std::string& s, double& out) {
  if (s.empty()) return false;
  errno = 0;
  char* end = nullptr;
  out = std::strtod(s.c_str(), &end);
  return errno == 0 && end && *end == '\0' && std::isfinite(out);
}

bool ParseInt(const std::string& s, long& out) {
  if (s.empty()) return false;
  errno = 0;
  char* end = nullptr;
  out = std::strtol(s.c_str(), &end, 10);
  return errno == 0 && end && *end == '\0';
}
}  // namespace

Script Script::Parse(const std::string& text, const std::string& origin) {
  Script script;
  script.origin = origin;
  std::istringstream in(text);
  std::string raw;
  int lineNo = 0;
  // Blank lines and comments are counted too, so lineNo matches what an editor shows.
  while (std::getline(in, raw)) {
    ++lineNo;
    std::string line = Trim(raw);
    if (line.empty() || line[0] == '#') continue;
    size_t space = line.find_first_of(" \t");
    std::string name = line.substr(0, space);
    // The rest is kept whole beside its split words: click, type, screenshot and dump take it as
    // it stands, so a path or text may contain spaces.
    std::string rest = space == std::string::npos ? "" : Trim(line.substr(space));
    std::vector<std::string> args = Words(rest);
    ScriptCommand c;
    c.line = lineNo;
    std::string problem;
    // Fills in problem on a wrong count and returns false, so the && after it never reads an
    // argument that is not there.
    auto needArgs = [&](size_t n) {
      if (args.size() != n) problem = Q(name) + " takes " + std::to_string(n) + " argument" + (n == 1 ? "" : "s");
      return problem.empty();
    };
    if (name == "wait") {
      c.kind = ScriptCommand::Kind::Wait;
      if (needArgs(1) && (!ParseDouble(args[0], c.seconds) || c.seconds < 0 || c.seconds > MAX_WAIT_SECONDS))
        problem = "bad number of seconds " + Q(args[0]);
    } else if (name == "frames") {
      c.kind = ScriptCommand::Kind::Frames;
      long n = 0;
      if (needArgs(1) && (!ParseInt(args[0], n) || n < 0 || n > MAX_FRAMES))
        problem = "bad frame count " + Q(args[0]);
      // A count that failed the check may be cut off here, which does no harm because the command
      // is dropped below. A valid one is at most MAX_FRAMES and fits an int.
      c.frames = int(n);
    } else if (name == "tap") {
      c.kind = ScriptCommand::Kind::Tap;
      double x = 0, y = 0;
      if (needArgs(2) && (!ParseDouble(args[0], x) || !ParseDouble(args[1], y) || x < 0 || x > 1 || y < 0 || y > 1))
        problem = "tap wants two fractions from 0 to 1, got " + Q(rest);
      c.x = float(x);
      c.y = float(y);
    } else if (name == "click") {
      c.kind = ScriptCommand::Kind::Click;
      c.text = rest;
      if (rest.empty()) problem = "'click' needs a scene path";
    } else if (name == "key") {
      c.kind = ScriptCommand::Kind::Key;
      if (needArgs(1) && (c.key = KeyFromName(args[0])) == KeyCode::None) problem = "unknown key " + Q(args[0]);
    } else if (name == "type") {
      c.kind = ScriptCommand::Kind::Type;
      c.text = rest;
      if (rest.empty()) problem = "'type' needs some text";
    } else if (name == "screenshot" || name == "dump") {
      c.kind = name == "dump" ? ScriptCommand::Kind::Dump : ScriptCommand::Kind::Screenshot;
      c.text = rest;
      if (rest.empty()) problem = Q(name) + " needs a file name";
    } else if (name == "quit") {
      c.kind = ScriptCommand::Kind::Quit;
      needArgs(0);
    } else {
      problem = "unknown command " + Q(name);
    }
    if (!problem.empty()) {
      // Every bad line raises errors, but only the first MAX_REPORTED_LINES are logged; with 25
      // bad lines, ten are shown and the summary after the loop gives 25.
      if (++script.errors <= MAX_REPORTED_LINES)
        Log::Error(origin + ":" + std::to_string(lineNo) + ": " + problem + "; line skipped");
      continue;
    }
    script.commands.push_back(c);
  }
  if (script.errors > MAX_REPORTED_LINES)
    Log::Error(origin + ": " + std::to_string(script.errors) + " bad lines skipped in all; only the first " +
               std::to_string(MAX_REPORTED_LINES) + " are shown");
  return script;
}

bool Script::Load(const std::string& path, Script& out) {
  std::string problem;
  auto text = UserFile::Read(path, UserFile::MAX_SCRIPT_BYTES, &problem);
  if (!text) {
    Log::Error("script " + path + " " + problem);
    return false;
  }
  out = Parse(*text, path);
  return true;
}

#pragma once
#include <exception>
#include <functional>
#include <string>
#include <string_view>

enum class LogLevel { Info = 0, Warning = 1, Error = 2, Exception = 3, None = 4 };

// The engine log. Texts are kept as written (colour tags such as "<color=yellow>" included); only the
// copy printed to standard error is rendered for the terminal.
// Main-thread listeners run on the main thread (lines logged elsewhere are queued until
// DispatchPending); threaded listeners run at once on whatever thread logs.
class Log {
 public:
  using Listener = std::function<void(LogLevel level, const std::string& text, const std::string& detail)>;

  static void Info(const std::string& text);
  static void Warning(const std::string& text);
  static void Error(const std::string& text);
  static void Exception(const std::exception& e, const std::string& where = "");
  static void ExceptionText(const std::string& text, const std::string& detail = "");
  static void Write(LogLevel level, const std::string& text, const std::string& detail = "");

  static int AddListener(Listener l);          // main thread
  static int AddThreadedListener(Listener l);  // any thread
  static void RemoveListener(int id);
  static void DispatchPending();               // called once per frame on the main thread
  static void MarkMainThread();                // the calling thread becomes the main thread

  static void SetConsoleLevel(LogLevel minimum);  // lines below it are not printed to stderr
  static LogLevel ConsoleLevel();
  static const char* LevelName(LogLevel l);
  static bool ParseLevel(const std::string& name, LogLevel& out);

  // Printed lines carry terminal colours by default when standard error is a terminal, NO_COLOR is
  // unset and TERM is not "dumb".
  static void SetConsoleColours(bool on);
  static bool ConsoleColours();
  // A text as printed: colour tags become terminal colours (or vanish without colours), other rich-text
  // tags vanish, and control characters are shown escaped so a logged text cannot drive the terminal.
  static std::string ConsoleText(std::string_view text, bool colours);
  // Outside text (a file's bytes, a script token) fit for a message: in single quotes, control characters
  // and broken UTF-8 escaped, cut after maxChars characters with the full size said.
  static std::string Quote(std::string_view text, size_t maxChars = 40);

  // Runs fn; an exception it throws is logged as an exception and swallowed, so the frame goes on.
  template <class F>
  static bool Guard(const char* where, F&& fn) {
    try {
      fn();
      return true;
    } catch (const std::exception& e) {
      Exception(e, where);
    } catch (...) {
      ExceptionText("unknown exception", where);
    }
    return false;
  }
};

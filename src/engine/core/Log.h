#pragma once
#include <exception>
#include <functional>
#include <string>

enum class LogLevel { Info = 0, Warning = 1, Error = 2, Exception = 3, None = 4 };

// The engine log. Texts are kept as written (colour tags such as "<color=yellow>" included).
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

#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

// What the command line asked for. Unset optionals fall back to the settings file and environment.
struct CommandLineOptions {
  bool headless = false;
  std::optional<int> frames;      // stop after this many frames
  std::optional<uint64_t> seed;   // all randomness
  std::optional<std::string> dataDir, dataUrl, geoUrl, geoKey;
  std::optional<std::string> pluginClass, pluginClasspath;  // the SDK plugin over an in-process JVM
  std::optional<std::string> language;  // a code of LanguageInfo's table: en, pt-BR...
  std::optional<LocalDateTime> date;    // the calendar date the game sees (time of day stays the clock's)
  std::optional<int> width, height;
  std::optional<std::string> renderer;  // auto, opengl or software
  std::string script;      // script file to run
  std::string dumpScene;   // "-" = standard output
  std::string prefsDump;   // "-" = standard output
  std::string screenshot;  // PNG after the last frame
  std::optional<LogLevel> logLevel;  // unset: warning in a window, info for headless and scripted runs
  bool autoplay = false;
  bool testing = false;
  bool debugKeys = false;  // the tester's money keys without the test switch
  bool demo = false;  // the engine demo scene instead of the game
  bool fullscreen = false;
};

// Parses argv with CLI11. --help, --version and errors produce text and an exit code instead of a run.
class CommandLine {
 public:
  static constexpr const char* STDOUT_NAME = "-";

  struct Result {
    bool run = true;   // false: print text and exit with exitCode
    int exitCode = 0;
    std::string out;   // for standard output (--help, --version)
    std::string err;   // for standard error (a bad argument)
  };

  static Result Parse(int argc, const char* const* argv, CommandLineOptions& options);
};

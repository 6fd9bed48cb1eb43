/*
 * Declares the options on a CLI11 parser, fills the caller's struct from argv, and returns help,
 * version and error text with an exit code instead of printing or exiting here. Most options are
 * bound straight to fields of the struct, with validators that refuse bad values during the parse.
 * The date and the log level go through local strings, which are converted only once the parse has
 * succeeded. A failed parse can leave some fields already written, so the options are meaningful
 * only when the result's run is true.
 */
#include "app/CommandLine.h"

#include <CLI/CLI.hpp>

#include "engine/core/DatedClock.h"
#include "engine/render/RendererChoice.h"
#include "game/localisation/LanguageInfo.h"

#include <cctype>
#include <charconv>
#include <climits>
#include <cstdint>
#include <limits>
#include <map>
#include <sstream>
#include <vector>

namespace {
// The keys are lower case because Parse folds the typed level before looking it up. The
// --log-level check lists the same names separately, so a new level has to be added in both
// places.
const std::map<std::string, LogLevel> LEVELS = {{"info", LogLevel::Info},
                                                {"warning", LogLevel::Warning},
                                                {"error", LogLevel::Error},
                                                {"exception", LogLevel::Exception},
                                                {"none", LogLevel::None}};

const char* FOOTER = R"(
Files and settings:
  --dump-scene and --prefs-dump write JSON to FILE; "-" prints it to standard output instead.
  Settings come from $XDG_CONFIG_HOME/pelmora/settings.json (or ~/.config/pelmora/settings.json;
  keys data_url, geo_url, geo_key, plugin_class, plugin_classpath, language, renderer, width, height), then from the
  environment (PELMORA_DATA_URL, PELMORA_GEO_URL, PELMORA_GEO_KEY, PELMORA_PLUGIN_CLASS,
  PELMORA_PLUGIN_CLASSPATH, PELMORA_DATA_DIR), then from these flags. The data URL defaults to the shipped PelmoraData/ as a file:// address.
  A headless run with neither --frames nor --script lasts 60 frames (one second of game time).

Script lines (--script): wait SECONDS | frames N | tap X Y (0..1 from the top left) | click PATH |
  key NAME | type TEXT | screenshot FILE | dump FILE | quit; lines starting with '#' are comments.)";
// A whole number within [low, high], said in plain words when it is not (CLI11's own range check
// prints the limits of a double for a 64-bit option).
CLI::Validator WholeNumber(uint64_t low, uint64_t high) {
  // The limits are captured by value because the validator runs long after this function has
  // returned. An empty string tells CLI11 that the value is accepted; other text becomes the error
  // message.
  return CLI::Validator(
      [low, high](std::string& value) -> std::string {
        const std::string wanted = "give a whole number from " + std::to_string(low) + " to " + std::to_string(high);
        const char* begin = value.data();
        const char* end = begin + value.size();
        // The sign is stepped over before parsing, since from_chars takes no minus for an unsigned
        // type. "-5" is thus reported as negative and not as something other than a number; "-0"
        // is refused too.
        bool negative = !value.empty() && value[0] == '-';
        uint64_t n = 0;
        auto [stop, ec] = std::from_chars(begin + (negative ? 1 : 0), end, n);
        // An overflowing number still counts as digits, because from_chars consumes them all
        // before reporting the range error. "12x" stops at the x and fails. Empty text and a lone
        // "-" do end at end, so only the invalid_argument test catches them.
        bool digitsOnly = stop == end && ec != std::errc::invalid_argument;
        if (!digitsOnly) return Log::Quote(value, 24) + " is not a whole number; " + wanted;
        if (negative) return Log::Quote(value, 24) + " is negative; " + wanted;
        // On overflow from_chars leaves n at 0, so ec must be tested as well as n, and before the
        // lower limit. Otherwise a huge --frames would pass as 0, and a huge --width would be
        // called too small.
        if (ec == std::errc::result_out_of_range || n > high) return Log::Quote(value, 24) + " is too large; " + wanted;
        if (n < low) return Log::Quote(value, 24) + " is too small; " + wanted;
        return "";
      },
      "N");
}
}  // namespace

CommandLine::Result CommandLine::Parse(int argc, const char* const* argv, CommandLineOptions& o) {
  CLI::App app{"Pelmora: tap to throw knives at a turning wooden target.", "pelmora"};
  app.footer(FOOTER);
  app.set_version_flag("--version", std::string("pelmora ") + PELMORA_VERSION);
  app.add_flag("--headless", o.headless, "No window: null renderer and audio, 1/60 s per frame");
  // The upper limit matches the int that receives the value.
  app.add_option("--frames", o.frames, "Stop after N frames")->type_name("N")->check(WholeNumber(0, INT_MAX));
  app.add_option("--seed", o.seed, "Seed for all randomness (headless default: 1)")
      ->type_name("N")
      ->check(WholeNumber(0, std::numeric_limits<uint64_t>::max()));
  app.add_option("--data-dir", o.dataDir, "Persistent data directory (preferences, downloaded copies)")
      ->type_name("DIR");
  app.add_option("--data-url", o.dataUrl, "Base address of the data server (ends in PelmoraData/)")
      ->type_name("URL");
  app.add_option("--geo-url", o.geoUrl, "Address of the IP-geolocation service")->type_name("URL");
  app.add_option("--geo-key", o.geoKey, "Access key of the geolocation service (never logged)")->type_name("KEY");
  app.add_option("--plugin-class", o.pluginClass,
                 "Java class of the SDK plugin, called in a JVM started in this process (default: none, "
                 "the built-in substitute answers; org.pelmora.devplugin.DevelopmentPlugin is the project's own)")
      ->type_name("CLASS");
  app.add_option("--plugin-classpath", o.pluginClasspath,
                 "Jars and folders the plugin needs, ':'-separated, after the game's own pelmora-java.jar")
      ->type_name("PATH");
  // The help text and the accepted codes both come from LanguageInfo, so a language added to its
  // table shows up in both.
  app.add_option("--language", o.language,
                 "Language of the game: " + LanguageInfo::JoinedCodes(" or ") +
                     " (default: the country lookup's, or the system language's when no lookup service is set)")
      ->type_name("LANG")
      ->check(CLI::IsMember(LanguageInfo::Codes()));
  // The validator only tests the text; the date is parsed again into the options after the whole
  // command line has been accepted.
  std::string date;
  app.add_option("--date", date, "The local date the game sees, YYYY-MM-DD (default: today's)")
      ->type_name("DATE")
      ->check(CLI::Validator(
          [](std::string& value) -> std::string {
            return DatedClock::ParseDate(value) ? "" : Log::Quote(value, 24) + " is not a day written YYYY-MM-DD";
          },
          "DATE"));
  app.add_option("--script", o.script, "Run the script in FILE (see below)")->type_name("FILE");
  app.add_option("--dump-scene", o.dumpScene, "After the run, write the object tree as JSON to FILE or -")
      ->type_name("FILE");
  app.add_option("--prefs-dump", o.prefsDump, "After the run, write the preference store as JSON to FILE or -")
      ->type_name("FILE");
  app.add_option("--screenshot", o.screenshot, "After the last frame, save a PNG screenshot to FILE")
      ->type_name("FILE");
  std::string level;
  app.add_option("--log-level", level, "Lowest level printed (default: warning in a window, info headless or scripted)")
      ->type_name("LEVEL")
      ->check(CLI::IsMember({"info", "warning", "error", "exception", "none"}, CLI::ignore_case));
  app.add_flag("--autoplay", o.autoplay, "A bot plays through the input layer");
  app.add_flag("--testing", o.testing, "Turns on the game's test switch");
  app.add_flag("--debug-keys", o.debugKeys, "The tester's keys Z, X, C and V grant PayPal, Cash, fragments and a credited video");
  app.add_flag("--demo", o.demo, "Show the engine demo scene (every control, sprite, burst, contact and sound) instead of the game");
  app.add_option("--width", o.width, "Window width in pixels (default 540)")->type_name("W")->check(WholeNumber(64, 16384));
  app.add_option("--height", o.height, "Window height in pixels (default 960)")->type_name("H")->check(WholeNumber(64, 16384));
  app.add_flag("--fullscreen", o.fullscreen, "Start in fullscreen (F11 toggles)");
  // Unlike --log-level, the name must match in case. The accepted names follow RENDERER_CHOICES,
  // while the help text spells them out by hand.
  app.add_option("--renderer", o.renderer,
                 "auto, opengl or software (default auto: software when the GL driver itself draws on the CPU, "
                 "as llvmpipe does, GL otherwise)")
      ->type_name("NAME")
      ->check(CLI::IsMember(std::vector<std::string>(std::begin(RENDERER_CHOICES), std::end(RENDERER_CHOICES))));

  Result r;
  std::vector<std::string> args;
  // CLI11 takes arguments from the back of the vector: "--frames 5" is passed as {"5",
  // "--frames"}. The program name in argv[0] is left out.
  for (int i = argc - 1; i > 0; --i) args.emplace_back(argv[i]);  // CLI11 wants them reversed
  try {
    app.parse(args);
  } catch (const CLI::ParseError& e) {
    std::ostringstream out, err;
    r.exitCode = app.exit(e, out, err);
    r.run = false;
    r.out = out.str();
    r.err = err.str();
    return r;
  }
  if (!date.empty()) o.date = DatedClock::ParseDate(date);
  // "WARNING" becomes "warning", to match the map's keys. The cast matters because tolower is
  // undefined for negative char values.
  for (char& ch : level) ch = char(std::tolower(static_cast<unsigned char>(ch)));
  // Without --log-level the string is empty and matches no key, so logLevel stays unset and the
  // default can depend on the kind of run.
  if (auto it = LEVELS.find(level); it != LEVELS.end()) o.logLevel = it->second;
  return r;
}

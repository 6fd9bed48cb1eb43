/*
 * Checks how settings are put together from a JSON file, environment variables and command-line
 * flags, with built-in defaults underneath. The tests write a file into a temporary folder, pass
 * it to Resolve with a fake environment and a flags struct, and compare the Settings that come
 * back. Where messages matter, a LogCapture is created before the call, since what gets logged,
 * and what must stay out of the log, is checked along with the values.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "AppTestSupport.h"
#include "app/SettingsLoader.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {
// Ends in a slash already, so the slash Resolve adds to a bare data address does not change it and
// it can be compared as it stands.
const std::string DEFAULT_URL = "file:///shipped/PelmoraData/";

// The temporary stream is closed at the end of the statement, so the text is on disk before the
// loader opens the file. An earlier file at the path is replaced.
void WriteFile(const std::string& path, const std::string& text) { std::ofstream(path) << text; }

// How one setting is written in each source.
struct Setting {
  // Shown when a check fails, and also compared with "width" and "height" to decide how the value
  // is written in JSON.
  const char* name;
  const char* fileKey;  // null: not a file key
  const char* envVar;   // null: no variable
  std::function<void(CommandLineOptions&, const std::string&)> flag;  // null: no flag
  std::function<std::string(const Settings&)> read;
  // Numbers are kept as text here too, so one string comparison serves every setting; read turns
  // the int back into text.
  std::string fileValue, envValue, flagValue, defaultValue;
};
}  // namespace

// Tries each setting with all eight combinations of sources, so precedence is proved for every
// pair and not only when all three are present.
TEST(appSettings, FileThenEnvironmentThenFlagsWin) {
  const std::vector<Setting> settings = {
      {"data url", "data_url", "PELMORA_DATA_URL", [](auto& o, auto& v) { o.dataUrl = v; },
       [](auto& s) { return s.dataUrl; }, "http://file/PelmoraData/", "http://env/PelmoraData/",
       "http://flag/PelmoraData/", DEFAULT_URL},
      {"geo url", "geo_url", "PELMORA_GEO_URL", [](auto& o, auto& v) { o.geoUrl = v; },
       [](auto& s) { return s.geoUrl; }, "https://file/", "https://env/", "https://flag/", ""},
      {"geo key", "geo_key", "PELMORA_GEO_KEY", [](auto& o, auto& v) { o.geoKey = v; },
       [](auto& s) { return s.geoKey; }, "file-key", "env-key", "flag-key", ""},
      {"plugin class", "plugin_class", "PELMORA_PLUGIN_CLASS", [](auto& o, auto& v) { o.pluginClass = v; },
       [](auto& s) { return s.pluginClass; }, "com.file.Plugin", "com.env.Plugin", "com.flag.Plugin", ""},
      {"plugin class path", "plugin_classpath", "PELMORA_PLUGIN_CLASSPATH",
       [](auto& o, auto& v) { o.pluginClasspath = v; }, [](auto& s) { return s.pluginClasspath; },
       "/file/sdk.jar", "/env/a.jar:/env/b", "/flag/sdk.jar", ""},
      {"data dir", nullptr, "PELMORA_DATA_DIR", [](auto& o, auto& v) { o.dataDir = v; },
       [](auto& s) { return s.dataDir; }, "", "/env/dir", "/flag/dir", ""},
      {"renderer", "renderer", nullptr, [](auto& o, auto& v) { o.renderer = v; },
       [](auto& s) { return s.renderer; }, "software", "", "opengl", "auto"},
      {"width", "width", nullptr, [](auto& o, auto& v) { o.width = std::stoi(v); },
       [](auto& s) { return std::to_string(s.width); }, "700", "", "800", "540"},
      {"height", "height", nullptr, [](auto& o, auto& v) { o.height = std::stoi(v); },
       [](auto& s) { return std::to_string(s.height); }, "1200", "", "1400", "960"},
  };
  TempDir dir;
  for (const Setting& s : settings) {
    // The bits of mask are file 1, environment 2 and flag 4. Mask 5 for the geo url sets file and
    // flag, and the flag's value must win; mask 3 sets file and environment, and the environment's
    // must.
    for (int mask = 0; mask < 8; ++mask) {
      // A source the setting does not have counts as absent. The width has no variable, so masks 2
      // and 3 expect the default 540 and the file's 700.
      bool inFile = (mask & 1) && s.fileKey, inEnv = (mask & 2) && s.envVar, inFlag = (mask & 4) && s.flag;
      std::string file = dir / "settings.json";
      // The loader takes a width or height only as a JSON number, so these two are written without
      // quotes.
      bool isNumber = std::string(s.name) == "width" || std::string(s.name) == "height";
      // The file is written anew in every round, as an empty object when it has no say, so that no
      // value is left over from the round before.
      WriteFile(file, inFile ? std::string("{\"") + s.fileKey + "\": " +
                                   (isNumber ? s.fileValue : "\"" + s.fileValue + "\"") + "}"
                             : "{}");
      std::map<std::string, std::string> env;
      if (inEnv) env[s.envVar] = s.envValue;
      CommandLineOptions flags;
      if (inFlag) s.flag(flags, s.flagValue);

      Settings out = SettingsLoader::Resolve(file, FakeEnv(env), flags, DEFAULT_URL);
      // The order of these conditions is the precedence under test, strongest first.
      std::string want = inFlag ? s.flagValue : inEnv ? s.envValue : inFile ? s.fileValue : s.defaultValue;
      EXPECT_EQ(s.read(out), want) << s.name << " file=" << inFile << " env=" << inEnv << " flag=" << inFlag;
    }
  }
}

// A file that cannot be parsed is dropped whole, while a single bad key costs only itself: with a
// numeric geo_url the width 720 is still taken. Either way exactly one line is logged.
TEST(appSettings, BadFilesAreLoggedAndLeaveTheDefaults) {
  struct Case {
    std::string content;
    // Only a part of the logged line, so a case may leave out its ending.
    std::string expectInLog;
    std::string wantGeoUrl;
    int wantWidth;
  };
  // Positions count bytes from 1: in the geo_url case the lone E9 follows 16 bytes, hence column
  // 17. The long key is k, an escape byte, "[2J" and 5000 more letters, 5005 bytes in all; the log
  // shows the first 32 with the escape byte spelled out.
  const std::vector<Case> cases = {
      {"{ not json", "is not valid JSON (the fault is at line 1, column 4); using the defaults", "", 540},
      {"{\n  \"width\": 720,\n}", "is not valid JSON (the fault is at line 3, column 1)", "", 540},
      {"[1, 2]", "holds an array, not a JSON object; using the defaults", "", 540},
      {"\"https://x/\"", "holds a string, not a JSON object", "", 540},
      {"", "is empty; using the defaults", "", 540},
      {" \n\t", "is empty; using the defaults", "", 540},
      {"{\"geo_url\": \"caf\xE9\"}", "is not UTF-8 text (a bad byte at line 1, column 17); using the defaults", "", 540},
      {"\xFF\xFE{\0}", "is not UTF-8 text (a bad byte at line 1, column 1)", "", 540},
      {R"({"geo_url": 5, "width": 720})", "\"geo_url\" must be a string", "", 720},
      {R"({"geo_url": "https://ok/", "width": "wide"})", "\"width\" must be a whole number", "https://ok/", 540},
      {R"({"geo_url": "https://ok/", "width": 3})", "\"width\" must be a whole number", "https://ok/", 540},
      {R"({"geo_url": "https://ok/", "colour": "red"})", "unknown key 'colour' ignored", "https://ok/", 540},
      {R"({"geo_url": "https://ok/", "renderer": "vulkan"})", "\"renderer\" must be auto, opengl or software; ignored",
       "https://ok/", 540},
      {R"({"geo_url": "https://ok/", "width": 939e9999})", "is not valid JSON (it holds a number too large to read)",
       "", 540},
      {"{\"geo_url\": \"https://ok/\", \"k\\u001b[2J" + std::string(5000, 'k') + "\": 1}",
       "unknown key 'k\\x1b[2J" + std::string(27, 'k') + "...' (5005 bytes) ignored", "https://ok/", 540},
  };
  TempDir dir;
  for (const Case& c : cases) {
    WriteFile(dir / "settings.json", c.content);
    // Created inside the loop, so the count of one line below covers this case alone.
    LogCapture log;
    Settings out = SettingsLoader::Resolve(dir / "settings.json", FakeEnv({}), {}, DEFAULT_URL);
    EXPECT_NE(log.All().find("settings: " + dir / "settings.json"), std::string::npos) << "names the file";
    EXPECT_NE(log.All().find(c.expectInLog), std::string::npos) << c.content << "\n" << log.All();
    EXPECT_EQ(log.Lines().size(), 1u) << log.All();
    EXPECT_EQ(out.geoUrl, c.wantGeoUrl) << c.content;
    EXPECT_EQ(out.width, c.wantWidth) << c.content;
    // No case sets the data address, so it has to be the default whatever else the file held.
    EXPECT_EQ(out.dataUrl, DEFAULT_URL) << c.content;
  }
  // A missing file is the normal case: quiet, defaults.
  LogCapture log;
  Settings out = SettingsLoader::Resolve(dir / "absent.json", FakeEnv({}), {}, DEFAULT_URL);
  EXPECT_EQ(log.All(), "");
  EXPECT_EQ(out.height, Settings::DEFAULT_HEIGHT);
}

// XDG_CONFIG_HOME goes before HOME, which gets .config added; with neither there is no path at
// all.
TEST(appSettings, FileLocationAndDataUrlShape) {
  EXPECT_EQ(SettingsLoader::SettingsFilePath(FakeEnv({{"XDG_CONFIG_HOME", "/x"}, {"HOME", "/h"}})),
            "/x/pelmora/settings.json");
  EXPECT_EQ(SettingsLoader::SettingsFilePath(FakeEnv({{"HOME", "/h"}})), "/h/.config/pelmora/settings.json");
  EXPECT_EQ(SettingsLoader::SettingsFilePath(FakeEnv({})), "");
  // Sheet names are appended to the data address, so it always ends in a slash.
  CommandLineOptions flags;
  flags.dataUrl = "http://server/PelmoraData";
  EXPECT_EQ(SettingsLoader::Resolve("", FakeEnv({}), flags, DEFAULT_URL).dataUrl, "http://server/PelmoraData/");
}

// One LogCapture spans all the steps, so the final search covers the parse error, the type error
// and the description together.
TEST(appSettings, TheKeyNeverReachesTheLog) {
  const std::string key = "0f8e6c1a-2b3d-4e5f-9a8b-7c6d5e4f3a2b";
  TempDir dir;
  LogCapture log;
  // A broken file holding the key, a key of the wrong type, and the settings line itself.
  WriteFile(dir / "a.json", "{\"geo_key\": \"" + key + "\", oops");
  SettingsLoader::Resolve(dir / "a.json", FakeEnv({}), {}, DEFAULT_URL);
  // The message about the wrong type may name the setting but must not quote the value it found.
  WriteFile(dir / "b.json", "{\"geo_key\": [\"" + key + "\"]}");
  SettingsLoader::Resolve(dir / "b.json", FakeEnv({}), {}, DEFAULT_URL);
  CommandLineOptions flags;
  flags.geoKey = key;
  // The key also sits inside an address here, so hiding the geo_key field alone would not be
  // enough for Describe.
  flags.geoUrl = "https://geo.example/json/?apikey=" + key;
  Settings s = SettingsLoader::Resolve("", FakeEnv({{"PELMORA_GEO_KEY", key}}), flags, DEFAULT_URL);
  // Hiding is for the log only; the setting itself must keep the full key.
  EXPECT_EQ(s.geoKey, key);
  Log::Info(s.Describe());
  // Proves that the description was captured and mentions the key's presence; without it the
  // search below could pass on an empty log.
  EXPECT_NE(log.All().find("geo_key=(set, hidden)"), std::string::npos) << log.All();
  EXPECT_EQ(log.All().find(key), std::string::npos) << log.All();
}

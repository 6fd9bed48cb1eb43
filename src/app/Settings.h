#pragma once
#include <string>

// The run's settings once the settings file, the environment and the flags have been merged.
struct Settings {
  static constexpr int DEFAULT_WIDTH = 540;
  static constexpr int DEFAULT_HEIGHT = 960;

  std::string dataUrl;      // base address of the sheets, ends in '/'
  std::string geoUrl;       // empty: no lookup address
  std::string geoKey;       // secret: never logged
  std::string pluginClass;  // Java class of the SDK plugin; empty: none
  std::string pluginClasspath;  // ':'-separated jars and folders the plugin needs beside the game's own jar
  std::string dataDir;      // empty: the user's data directory
  std::string language;     // a code of LanguageInfo's table; empty: the country lookup (or the system language) picks
  std::string renderer = "auto";  // a name of RENDERER_CHOICES
  int width = DEFAULT_WIDTH, height = DEFAULT_HEIGHT;

  // One line for the log; addresses without query or credentials, the key masked.
  std::string Describe() const;
};

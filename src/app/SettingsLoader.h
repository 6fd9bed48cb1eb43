#pragma once
#include <functional>
#include <optional>
#include <string>

#include "app/CommandLine.h"
#include "app/Settings.h"

// Merges the settings: defaults < settings file < environment < flags. Bad input is logged and the
// value in question keeps its earlier source.
class SettingsLoader {
 public:
  using Environment = std::function<std::optional<std::string>(const std::string& name)>;

  static Environment ProcessEnvironment();
  // $XDG_CONFIG_HOME/pelmora/settings.json, else ~/.config/pelmora/settings.json; empty when neither is known.
  static std::string SettingsFilePath(const Environment& env);

  static Settings Resolve(const std::string& settingsFile, const Environment& env, const CommandLineOptions& flags,
                          const std::string& defaultDataUrl);

  // A missing file is quiet; an unreadable or malformed one is logged and changes nothing.
  static void ApplyFile(const std::string& path, Settings& s);
  static void ApplyJson(const std::string& text, const std::string& origin, Settings& s);
  static void ApplyEnvironment(const Environment& env, Settings& s);
  static void ApplyFlags(const CommandLineOptions& flags, Settings& s);
  static std::string WithTrailingSlash(std::string url);
};

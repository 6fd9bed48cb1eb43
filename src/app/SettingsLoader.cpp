#include "app/SettingsLoader.h"

#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/io/Files.h"

namespace {
constexpr int MIN_SIZE = 64, MAX_SIZE = 16384;
constexpr size_t MAX_FILE_BYTES = 1 << 20;
}  // namespace

SettingsLoader::Environment SettingsLoader::ProcessEnvironment() {
  return [](const std::string& name) -> std::optional<std::string> {
    const char* v = std::getenv(name.c_str());
    if (!v || !*v) return std::nullopt;
    return std::string(v);
  };
}

std::string SettingsLoader::SettingsFilePath(const Environment& env) {
  if (auto xdg = env("XDG_CONFIG_HOME")) return *xdg + "/pelmora/settings.json";
  if (auto home = env("HOME")) return *home + "/.config/pelmora/settings.json";
  return "";
}

std::string SettingsLoader::WithTrailingSlash(std::string url) {
  if (!url.empty() && url.back() != '/') url += '/';  // sheet names are appended to it
  return url;
}

Settings SettingsLoader::Resolve(const std::string& settingsFile, const Environment& env,
                                 const CommandLineOptions& flags, const std::string& defaultDataUrl) {
  Settings s;
  s.dataUrl = defaultDataUrl;
  if (!settingsFile.empty()) ApplyFile(settingsFile, s);
  ApplyEnvironment(env, s);
  ApplyFlags(flags, s);
  s.dataUrl = WithTrailingSlash(s.dataUrl);
  return s;
}

void SettingsLoader::ApplyFile(const std::string& path, Settings& s) {
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return;
  if (std::filesystem::is_regular_file(path, ec) && std::filesystem::file_size(path, ec) > MAX_FILE_BYTES) {
    Log::Error("settings: " + path + " is larger than 1 MiB; using the defaults");
    return;
  }
  std::string error;
  auto text = Files::ReadAllText(path, &error);
  if (!text) {
    Log::Error("settings: cannot read " + path + ": " + error + "; using the defaults");
    return;
  }
  ApplyJson(*text, path, s);
}

void SettingsLoader::ApplyJson(const std::string& text, const std::string& origin, Settings& s) {
  nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    Log::Error("settings: " + origin + " is not a JSON object; using the defaults");
    return;
  }
  Settings out = s;
  auto text_ = [&](const char* key, std::string& field) {
    auto it = j.find(key);
    if (it == j.end()) return;
    if (it->is_string()) field = it->get<std::string>();
    else Log::Error(std::string("settings: ") + origin + ": \"" + key + "\" must be a string; ignored");
  };
  auto size_ = [&](const char* key, int& field) {
    auto it = j.find(key);
    if (it == j.end()) return;
    if (it->is_number_integer() && it->get<int64_t>() >= MIN_SIZE && it->get<int64_t>() <= MAX_SIZE)
      field = int(it->get<int64_t>());
    else
      Log::Error(std::string("settings: ") + origin + ": \"" + key + "\" must be a whole number from " +
                 std::to_string(MIN_SIZE) + " to " + std::to_string(MAX_SIZE) + "; ignored");
  };
  text_("data_url", out.dataUrl);
  text_("geo_url", out.geoUrl);
  text_("geo_key", out.geoKey);
  text_("plugin_class", out.pluginClass);
  size_("width", out.width);
  size_("height", out.height);
  for (auto it = j.begin(); it != j.end(); ++it) {
    static const char* KNOWN[] = {"data_url", "geo_url", "geo_key", "plugin_class", "width", "height"};
    bool known = false;
    for (const char* k : KNOWN) known = known || it.key() == k;
    if (!known) Log::Warning("settings: " + origin + ": unknown key \"" + it.key() + "\" ignored");
  }
  s = out;
}

void SettingsLoader::ApplyEnvironment(const Environment& env, Settings& s) {
  if (auto v = env("PELMORA_DATA_URL")) s.dataUrl = *v;
  if (auto v = env("PELMORA_GEO_URL")) s.geoUrl = *v;
  if (auto v = env("PELMORA_GEO_KEY")) s.geoKey = *v;
  if (auto v = env("PELMORA_PLUGIN_CLASS")) s.pluginClass = *v;
  if (auto v = env("PELMORA_DATA_DIR")) s.dataDir = *v;
}

void SettingsLoader::ApplyFlags(const CommandLineOptions& f, Settings& s) {
  if (f.dataUrl) s.dataUrl = *f.dataUrl;
  if (f.geoUrl) s.geoUrl = *f.geoUrl;
  if (f.geoKey) s.geoKey = *f.geoKey;
  if (f.dataDir) s.dataDir = *f.dataDir;
  if (f.width) s.width = *f.width;
  if (f.height) s.height = *f.height;
}

/*
 * Builds one Settings value by letting each source overwrite the fields it supplies, so the order
 * of the Apply calls in Resolve is the precedence. The environment comes in as a function, which
 * lets a caller pass something other than the process's own. The file is the source checked here:
 * its text goes through size, UTF-8, syntax and type checks in turn, and a fault in the whole text
 * drops the file while a fault in one value drops that value. Environment and flag values are
 * copied unchecked.
 */
#include "app/SettingsLoader.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "app/UserFile.h"
#include "engine/core/Log.h"
#include "engine/core/Utf8.h"
#include "engine/render/RendererChoice.h"

namespace {
// Both bounds are inclusive and apply to the file's width and height; ApplyFlags copies sizes
// without this check.
constexpr int MIN_SIZE = 64, MAX_SIZE = 16384;

// "line 3, column 7" of the byte at offset (columns count bytes, as editors show for ASCII).
std::string Position(const std::string& text, size_t offset) {
  offset = std::min(offset, text.size());
  size_t line = 1, column = 1;
  for (size_t i = 0; i < offset; ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// Offset of the first byte that is not well-formed UTF-8, or npos.
size_t FirstBadUtf8(const std::string& text) {
  for (size_t i = 0; i < text.size();) {
    // Steps by whole sequences, so the offset returned is the start of the bad one. A Complete
    // sequence must have a length above zero, or the loop would not end.
    utf8::Sequence seq = utf8::Read(text, i);
    if (seq.state != utf8::State::Complete) return i;
    i += seq.length;
  }
  return std::string::npos;
}

// Objects have no case of their own because ApplyJson calls this after is_object() has failed.
const char* JsonKind(const nlohmann::json& j) {
  if (j.is_array()) return "an array";
  if (j.is_string()) return "a string";
  if (j.is_number()) return "a number";
  if (j.is_boolean()) return "true or false";
  if (j.is_null()) return "null";
  return "a value";
}
}  // namespace

SettingsLoader::Environment SettingsLoader::ProcessEnvironment() {
  return [](const std::string& name) -> std::optional<std::string> {
    const char* v = std::getenv(name.c_str());
    // An empty variable counts as unset, so PELMORA_GEO_URL= cannot clear an address from the
    // settings file, and an empty XDG_CONFIG_HOME falls through to HOME.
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
  // Done once after the merge, so whichever source won gets the slash; an empty address stays
  // empty.
  s.dataUrl = WithTrailingSlash(s.dataUrl);
  return s;
}

void SettingsLoader::ApplyFile(const std::string& path, Settings& s) {
  std::error_code ec;
  // symlink_status looks at the link itself, so a link to a missing target is not taken for a
  // missing file and goes on to Read.
  if (std::filesystem::symlink_status(path, ec).type() == std::filesystem::file_type::not_found) return;
  std::string problem;
  auto text = UserFile::Read(path, UserFile::MAX_SETTINGS_BYTES, &problem);
  if (!text) {
    Log::Error("settings: " + path + " " + problem + "; using the defaults");
    return;
  }
  ApplyJson(*text, path, s);
}

void SettingsLoader::ApplyJson(const std::string& text, const std::string& origin, Settings& s) {
  auto refuse = [&](const std::string& why) { Log::Error("settings: " + origin + " " + why + "; using the defaults"); };
  if (text.find_first_not_of(" \t\r\n") == std::string::npos) return refuse("is empty");
  // Checked ahead of the parser so that a bad byte gets its own message and position.
  if (size_t bad = FirstBadUtf8(text); bad != std::string::npos)
    return refuse("is not UTF-8 text (a bad byte at " + Position(text, bad) + ")");
  nlohmann::json j;
  try {
    j = nlohmann::json::parse(text);
  } catch (const nlohmann::json::parse_error& e) {
    // The parser's own message quotes the text around the fault, which may hold the key.
    return refuse("is not valid JSON (the fault is at " + Position(text, e.byte > 0 ? e.byte - 1 : 0) + ")");
  } catch (const nlohmann::json::exception&) {
    return refuse("is not valid JSON (it holds a number too large to read)");  // the parser says not where
  }
  if (!j.is_object()) return refuse(std::string("holds ") + JsonKind(j) + ", not a JSON object");
  // Edits go to a copy that replaces s in the last statement, so a return or exception before then
  // leaves s as it was.
  Settings out = s;
  // An absent key or a wrong type leaves the field alone, but an empty string is accepted and
  // overwrites the earlier value.
  auto text_ = [&](const char* key, std::string& field) {
    auto it = j.find(key);
    if (it == j.end()) return;
    if (it->is_string()) field = it->get<std::string>();
    else Log::Error(std::string("settings: ") + origin + ": \"" + key + "\" must be a string; ignored");
  };
  auto size_ = [&](const char* key, int& field) {
    auto it = j.find(key);
    if (it == j.end()) return;
    // The type test comes first: 800.0 is a float to the parser and is refused. Reading as 64 bits
    // before the range test keeps a large number from being cut down to an int that would pass.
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
  text_("plugin_classpath", out.pluginClasspath);
  text_("language", out.language);
  // Goes through a local so that an unknown name never reaches out.renderer.
  std::string renderer = out.renderer;
  text_("renderer", renderer);
  if (ParseRendererChoice(renderer)) out.renderer = renderer;
  else Log::Error("settings: " + origin + ": \"renderer\" must be auto, opengl or software; ignored");
  size_("width", out.width);
  size_("height", out.height);
  for (auto it = j.begin(); it != j.end(); ++it) {
    // Must list every key read above, or a valid key is reported as unknown. data_dir is not among
    // them: it comes from the environment or a flag.
    static const char* KNOWN[] = {"data_url", "geo_url", "geo_key", "plugin_class", "plugin_classpath", "language", "renderer", "width", "height"};
    bool known = false;
    for (const char* k : KNOWN) known = known || it.key() == k;
    if (!known) Log::Warning("settings: " + origin + ": unknown key " + Log::Quote(it.key(), 32) + " ignored");
  }
  s = out;
}

void SettingsLoader::ApplyEnvironment(const Environment& env, Settings& s) {
  if (auto v = env("PELMORA_DATA_URL")) s.dataUrl = *v;
  if (auto v = env("PELMORA_GEO_URL")) s.geoUrl = *v;
  if (auto v = env("PELMORA_GEO_KEY")) s.geoKey = *v;
  if (auto v = env("PELMORA_PLUGIN_CLASS")) s.pluginClass = *v;
  if (auto v = env("PELMORA_PLUGIN_CLASSPATH")) s.pluginClasspath = *v;
  if (auto v = env("PELMORA_DATA_DIR")) s.dataDir = *v;
}

void SettingsLoader::ApplyFlags(const CommandLineOptions& f, Settings& s) {
  // Presence is what counts here, so a flag holding an empty string still overrides, unlike an
  // empty environment variable.
  if (f.dataUrl) s.dataUrl = *f.dataUrl;
  if (f.geoUrl) s.geoUrl = *f.geoUrl;
  if (f.geoKey) s.geoKey = *f.geoKey;
  if (f.dataDir) s.dataDir = *f.dataDir;
  if (f.language) s.language = *f.language;
  if (f.renderer) s.renderer = *f.renderer;
  if (f.pluginClass) s.pluginClass = *f.pluginClass;
  if (f.pluginClasspath) s.pluginClasspath = *f.pluginClasspath;
  if (f.width) s.width = *f.width;
  if (f.height) s.height = *f.height;
}

/*
 * Builds the log line for the merged settings: both addresses pass through UrlText::ForLog, the
 * geo key shows only whether it is set, and empty text reads "(none)", except renderer, which is
 * printed as it stands.
 */
#include "app/Settings.h"

#include "engine/io/UrlText.h"

std::string Settings::Describe() const {
  auto orNone = [](const std::string& s) { return s.empty() ? std::string("(none)") : s; };
  return "data_url=" + orNone(UrlText::ForLog(dataUrl)) + " geo_url=" + orNone(UrlText::ForLog(geoUrl)) +
         " geo_key=" + (geoKey.empty() ? "(none)" : "(set, hidden)") + " plugin_class=" + orNone(pluginClass) +
         " plugin_classpath=" + orNone(pluginClasspath) +
         " data_dir=" + orNone(dataDir) + " language=" + orNone(language) + " renderer=" + renderer + " window=" + std::to_string(width) + "x" + std::to_string(height);
}

#pragma once
#include <cstdint>
#include <string>

class Scene;

// What the app tells the scene when it assembles it.
struct SceneOptions {
  std::string dataUrl;      // base address of the sheets, ends in '/'
  std::string geoUrl;       // geolocation service; empty: none
  std::string geoKey;       // its access key (secret: never log it)
  std::string language;     // a code of LanguageInfo's table; empty: the system language when no service is set
  std::string pluginClass;  // the SDK plugin's Java class; empty: none
  std::string dataDir;      // the persistent data directory
  std::string assetsDir;    // the packaged, read-only assets
  uint64_t seed = 1;
  bool headless = false;
  bool testing = false;     // the game's test switch
  bool debugKeys = false;   // the tester's money keys act (they always do with the test switch)
  bool autoplay = false;
};

// Assembles the game's one scene: every object, its scene values, templates, art and sounds.
void BuildScene(Scene& scene, const SceneOptions& options);

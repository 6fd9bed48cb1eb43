#pragma once
#include <nlohmann/json.hpp>
#include <string>

class Scene;

// The object tree as JSON: an array in hierarchy order, one entry per object with "path" and
// "active" (in hierarchy), plus "text" for a UI text and "interactable" for a button.
class SceneDump {
 public:
  static nlohmann::ordered_json ToJson(Scene& scene);
  // file "-" prints to standard output; false, with *error naming the file, when it cannot be written.
  static bool Write(Scene& scene, const std::string& file, std::string* error);
  static bool WriteText(const std::string& text, const std::string& file, std::string* error, bool privateFile = false);
};

/*
 * Walks the live scene depth first and flattens it into one JSON array, then sends the text to a
 * file or standard output. The root itself gets no entry; the walk starts at its children.
 */
#include "app/SceneDump.h"

#include "app/OutputFile.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace {
void Visit(const SceneObject& obj, nlohmann::ordered_json& out) {
  nlohmann::ordered_json e = {{"path", obj.Path()}, {"active", obj.ActiveInHierarchy()}};
  // Text marked personal is replaced by a fixed word, so the dump shows that a text exists without
  // its content.
  if (const Text* t = obj.GetComponent<Text>()) e["text"] = t->personal ? "(personal)" : t->text;
  if (const Button* b = obj.GetComponent<Button>()) e["interactable"] = b->interactable;
  out.push_back(std::move(e));
  // Children follow their parent directly. A destroyed child is skipped together with its whole
  // subtree.
  for (const auto& child : obj.Children())
    if (!child->IsDestroyed()) Visit(*child, out);
}
}  // namespace

nlohmann::ordered_json SceneDump::ToJson(Scene& scene) {
  nlohmann::ordered_json out = nlohmann::ordered_json::array();
  for (const auto& child : scene.Root().Children())
    if (!child->IsDestroyed()) Visit(*child, out);
  return out;
}

bool SceneDump::Write(Scene& scene, const std::string& file, std::string* error) {
  // Texts are the game's own, but replace rather than throw on a broken UTF-8 sequence.
  std::string text = ToJson(scene).dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
  return WriteText(text + "\n", file, error);
}

bool SceneDump::WriteText(const std::string& text, const std::string& file, std::string* error, bool privateFile) {
  if (file == "-") return OutputFile::WriteStandardOutput(text, error);
  return OutputFile::Write(file, text, error, privateFile);
}

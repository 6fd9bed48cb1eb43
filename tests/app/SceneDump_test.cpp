/*
 * Dumps a small scene to JSON and compares it with the expected array, first in memory and then
 * read back from a file. Parents come before their children, and `text` and `interactable` appear
 * just on the objects that have such a component.
 */
#include <gtest/gtest.h>

#include "app/SceneDump.h"
#include "engine/core/Engine.h"
#include "engine/io/Files.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "support/TempDir.h"

TEST(appSceneDump, OneEntryPerObjectInHierarchyOrder) {
  ManualClock clock;
  Engine engine(clock, 1.f / 60.f);
  Scene& scene = engine.scene();
  SceneObject* popup = scene.CreateObject("Popup");
  SceneObject* title = popup->CreateChild("Title");
  RectTransform::Of(*title);
  title->AddComponent<Text>()->text = "Well done \"x\"";
  SceneObject* ok = popup->CreateChild("Ok Button");
  RectTransform::Of(*ok);
  ok->AddComponent<Button>()->interactable = false;
  scene.CreateObject("World");
  popup->SetActive(false);  // children report their activity in the hierarchy

  auto j = SceneDump::ToJson(scene);
  // Parsed as ordered_json, so the comparison also covers the order of the keys within an entry.
  auto want = nlohmann::ordered_json::parse(R"([
    {"path": "Popup", "active": false},
    {"path": "Popup/Title", "active": false, "text": "Well done \"x\""},
    {"path": "Popup/Ok Button", "active": false, "interactable": false},
    {"path": "World", "active": true}
  ])");
  EXPECT_EQ(j, want) << j.dump(2);

  TempDir dir;
  std::string error;
  ASSERT_TRUE(SceneDump::Write(scene, dir / "scene.json", &error)) << error;
  auto text = Files::ReadAllText(dir / "scene.json");
  ASSERT_TRUE(text);
  EXPECT_EQ(nlohmann::ordered_json::parse(*text), want);

  // Missing parent folders are not created; the write fails and names the full path.
  EXPECT_FALSE(SceneDump::Write(scene, dir / "no/such/dir/scene.json", &error));
  EXPECT_NE(error.find("Cannot write " + dir / "no/such/dir/scene.json"), std::string::npos) << error;
}

/*
 * Builds a form with one text marked personal and one ordinary label, then dumps the scene to
 * JSON. The marked text must be replaced by "(personal)", while the label's text still appears.
 */
#include <gtest/gtest.h>

#include "app/SceneDump.h"
#include "engine/core/Engine.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

TEST(appSceneDumpPersonal, ATextMarkedPersonalIsLeftOutOfTheDump) {
  ManualClock clock;
  Engine engine(clock, 1.f / 60.f);
  Scene& scene = engine.scene();
  SceneObject* form = scene.CreateObject("Form");
  RectTransform::Of(*form);
  Text* account = form->AddComponent<Text>();
  account->text = "someone@example.org";
  account->personal = true;
  SceneObject* label = form->CreateChild("Label");
  RectTransform::Of(*label);
  label->AddComponent<Text>()->text = "PayPal account";
  const std::string dump = SceneDump::ToJson(scene).dump();
  // Searching for just the start of the address also catches a shortened copy of it.
  EXPECT_EQ(dump.find("someone@"), std::string::npos) << dump;
  EXPECT_NE(dump.find("(personal)"), std::string::npos) << dump;
  EXPECT_NE(dump.find("PayPal account"), std::string::npos) << "other texts stay";
}

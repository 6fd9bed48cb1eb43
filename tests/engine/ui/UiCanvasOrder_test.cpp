/*
 * Checks the order in which UiCanvas::ActiveCanvases lists a scene's canvases while sort orders,
 * active states and the hierarchy change. One scene is shared by all the steps, and each step
 * builds on what the earlier ones left, so their sequence matters. Canvases holds the engine and
 * turns the answer into object names for comparison.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiCanvas.h"

namespace {
struct Canvases {
  // The engine is built from the clock and the scene reference comes from the engine, so these
  // three members must keep this order.
  ManualClock clock;
  Engine engine{clock, 1.f / 60.f};
  Scene& scene = engine.scene();
  UiCanvas* Make(const std::string& name, int order, SceneObject* parent = nullptr) {
    SceneObject* o = scene.CreateObject(name, parent);
    RectTransform::Of(*o);
    auto* c = o->AddComponent<UiCanvas>();
    c->sortOrder = order;
    return c;
  }
  std::vector<std::string> Order() const {
    std::vector<std::string> out;
    for (UiCanvas* c : UiCanvas::ActiveCanvases(scene)) out.push_back(c->Object().name);
    return out;
  }
};
}  // namespace

// The canvas order is kept between asks; each change below shows in the next answer.
TEST(UiCanvasOrder, KeptOrderFollowsEachChange) {
  Canvases w;
  UiCanvas* hud = w.Make("Hud", 0);
  UiCanvas* popup = w.Make("Popup", 5);
  UiCanvas* page = w.Make("Page", 0);
  // Hud and Page share order 0, so their place in the hierarchy decides; Popup comes last with 5,
  // although it was made before Page.
  ASSERT_EQ(w.Order(), (std::vector<std::string>{"Hud", "Page", "Popup"}));
  struct Step {
    const char* name;
    std::function<void()> change;
    std::vector<std::string> order;
  };
  const std::vector<Step> steps = {
      {"a sort order lowered", [&] { popup->sortOrder = -1; }, {"Popup", "Hud", "Page"}},
      {"asked again unchanged", [] {}, {"Popup", "Hud", "Page"}},
      {"an object switched off", [&] { hud->Object().SetActive(false); }, {"Popup", "Page"}},
      {"switched back on", [&] { hud->Object().SetActive(true); }, {"Popup", "Hud", "Page"}},
      {"reordered in the hierarchy", [&] { page->Object().SetSiblingIndex(0); }, {"Popup", "Page", "Hud"}},
      {"a canvas switched off", [&] { popup->SetEnabled(false); }, {"Page", "Hud"}},
      {"switched back on", [&] { popup->SetEnabled(true); }, {"Popup", "Page", "Hud"}},
      {"moved inside another canvas", [&] { popup->Object().SetParent(&hud->Object()); }, {"Page", "Hud"}},
      {"a new canvas", [&] { w.Make("Toast", 9); }, {"Page", "Hud", "Toast"}},
      {"destroyed", [&] {
         ::Destroy(&page->Object());
         // Destroy is followed by a frame so that the removal has taken effect before the order is
         // read.
         w.engine.RunFrame();
       }, {"Hud", "Toast"}},
  };
  for (const Step& s : steps) {
    s.change();
    EXPECT_EQ(w.Order(), s.order) << s.name;
  }
}

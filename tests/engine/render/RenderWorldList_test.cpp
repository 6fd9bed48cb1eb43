/*
 * Runs a small world through a chain of scene changes and compares the sprite names drawn after
 * each one. Frames go into a recording renderer that clears its calls when a frame begins, so the
 * names read back belong to the latest frame. The changes build on each other: an expected order
 * holds only after the steps before it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/RecordingRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"

namespace {
// Members are built in declaration order: the engine needs the clock, the scene comes from the
// engine, and the render system takes the recorder and the scene.
struct World {
  ManualClock clock;
  Engine engine{clock, 1.f / 60.f};
  Scene& scene = engine.scene();
  RecordingRenderer rec;
  RenderSystem system{rec, scene};
  World() {
    scene.CreateObject("Main Camera")->AddComponent<Camera>();
    system.Install(engine);
  }
  SpriteRenderer* Add(const std::string& name, int order, SceneObject* parent = nullptr) {
    auto* r = scene.CreateObject(name, parent)->AddComponent<SpriteRenderer>();
    r->sprite = MakeSprite(name, std::make_shared<PixelImage>(4, 4, 0xffffffff), 4);
    r->sortingOrder = order;
    return r;
  }
  std::vector<std::string> Drawn() const {
    std::vector<std::string> out;
    for (auto& c : rec.Of("sprite")) out.push_back(c.sprite ? c.sprite->name : "plain");
    return out;
  }
};
}  // namespace

// The world's draw list is kept between frames; each change below shows in the next frame's order.
TEST(RenderSystem, KeptWorldListFollowsEachChange) {
  World w;
  SpriteRenderer* a = w.Add("a", 0);
  SpriteRenderer* b = w.Add("b", 0);
  // c is a's child but has the higher order, so it draws after b; by hierarchy alone it would come
  // before.
  SpriteRenderer* c = w.Add("c", 1, &a->Object());
  w.engine.RunFrame();
  ASSERT_EQ(w.Drawn(), (std::vector<std::string>{"a", "b", "c"}));
  struct Step {
    const char* name;
    std::function<void()> change;
    std::vector<std::string> drawn;
  };
  const std::vector<Step> steps = {
      {"a sorting order raised", [&] { a->sortingOrder = 2; }, {"b", "c", "a"}},
      {"an object switched off", [&] { b->Object().SetActive(false); }, {"c", "a"}},
      {"switched back on", [&] { b->Object().SetActive(true); }, {"b", "c", "a"}},
      {"a renderer switched off", [&] { c->SetEnabled(false); }, {"b", "a"}},
      {"a sprite added", [&] { w.Add("d", 0); }, {"b", "d", "a"}},
      {"moved ahead of its siblings", [&] { w.scene.Find("d")->SetSiblingIndex(1); }, {"d", "b", "a"}},
      {"a parent moved under another", [&] {
         // c keeps order 1 and a keeps 2, so the child still draws before its parent. With both
         // now under b, destroying b in the next step leaves only d.
         c->SetEnabled(true);
         a->Object().SetParent(&b->Object());
       }, {"d", "b", "c", "a"}},
      {"destroyed", [&] { ::Destroy(&b->Object()); }, {"d"}},
  };
  for (const Step& s : steps) {
    s.change();
    w.engine.RunFrame();
    EXPECT_EQ(w.Drawn(), s.drawn) << s.name;
  }
}

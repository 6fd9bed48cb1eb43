#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/render/null/NullRenderer.h"
#include "engine/ui/Text.h"

namespace {
// Records what is drawn and whether it came in a warm pass; it may have no warm pass at all.
class Recorder : public NullRenderer {
 public:
  explicit Recorder(bool warms) : warms_(warms) {}
  struct Draw {
    std::string what;
    Affine2 m;
    Vec2 size;
    bool warm;
  };
  std::vector<Draw> draws;

  bool BeginWarm() override { return warming_ = warms_; }
  void EndWarm() override { warming_ = false; }
  void DrawSprite(const SpriteData*, const Affine2& m, Vec2 size, Color, const SpriteDrawOptions&) override {
    draws.push_back({"sprite", m, size, warming_});
  }
  void DrawText(std::string_view utf8, std::string_view, float, const Affine2& m, Color) override {
    draws.push_back({std::string(utf8), m, {}, warming_});
  }

 private:
  bool warms_, warming_ = false;
};

struct Popup : UiFixture {
  SceneObject* root = nullptr;
  Popup() {
    root = Box("Popup", {540, 960}, {800, 600});
    root->AddComponent<Image>();
    SceneObject* title = Box("Title", {400, 500}, {600, 100}, root);
    Text* t = title->AddComponent<Text>();
    t->text = "Prize";
    Box("Hidden", {400, 100}, {200, 100}, root)->AddComponent<Image>();
    root->Find("Hidden")->SetActive(false);
    root->SetActive(false);  // built hidden, as popups are
  }
};
}  // namespace

// A hidden popup is drawn in the warm pass as it will be drawn when shown: the same graphics at the same
// sizes and scales (what the backend readies goes by those; its layout has not placed it yet), its hidden
// parts left out; a renderer without a warm pass gets nothing.
TEST(UiCanvasWarm, DrawsAHiddenTreeAsItWillShowOnlyInTheWarmPass) {
  Popup p;
  Recorder warm(true), cold(false);
  UiCanvas::Warm(cold, *p.root);
  EXPECT_TRUE(cold.draws.empty());
  UiCanvas::Warm(warm, *p.root);
  ASSERT_EQ(warm.draws.size(), 2u);
  for (const auto& d : warm.draws) EXPECT_TRUE(d.warm) << d.what;

  Recorder shown(true);
  p.root->SetActive(true);
  p.canvasObject->GetComponent<UiCanvas>()->UpdateLayout();
  p.canvasObject->GetComponent<UiCanvas>()->Draw(shown);
  ASSERT_EQ(shown.draws.size(), warm.draws.size());
  for (size_t i = 0; i < shown.draws.size(); ++i) {
    SCOPED_TRACE(shown.draws[i].what);
    EXPECT_EQ(warm.draws[i].what, shown.draws[i].what);
    EXPECT_FALSE(shown.draws[i].warm);
    const Affine2 &a = warm.draws[i].m, &b = shown.draws[i].m;
    for (auto [x, y] : {std::pair{a.a, b.a}, {a.b, b.b}, {a.c, b.c}, {a.d, b.d}})
      EXPECT_NEAR(x, y, 1e-3f);
    EXPECT_NEAR(warm.draws[i].size.x, shown.draws[i].size.x, 1e-3f);
    EXPECT_NEAR(warm.draws[i].size.y, shown.draws[i].size.y, 1e-3f);
  }
}

#include "engine/ui/GridLayoutGroup.h"

#include <gtest/gtest.h>

#include "UiFixture.h"

namespace {
Vec2 CentreOf(SceneObject& o) {
  Vec2 c[4];
  RectTransform::Of(o)->GetWorldCorners(c);
  return {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
}
}  // namespace

// Six cells in rows of four under a 500-wide box: rows centred, filled left to right from the top,
// a hidden child skipped, every cell sized alike.
TEST(UiGridLayoutGroup, FillsRowsFromTheTopCentredAcross) {
  UiFixture f;
  SceneObject* box = f.Box("Grid", {540, 960}, {500, 400});
  auto* grid = box->AddComponent<GridLayoutGroup>();
  grid->cellSize = {100, 80};
  grid->spacing = {20, 10};
  grid->columns = 4;
  grid->top = 5;
  std::vector<SceneObject*> cells;
  for (int i = 0; i < 7; ++i) cells.push_back(f.Box("Cell" + std::to_string(i), {0, 0}, {10, 10}, box));
  cells[2]->SetActive(false);
  UiCanvas::UpdateAllLayouts(f.scene);

  // The box spans x 290..790 and y 760..1160; a row of four is 460 wide, so it starts at x 310.
  struct Case {
    int cell;
    Vec2 centre;
  } cases[] = {{0, {360, 1115}}, {1, {480, 1115}}, {3, {600, 1115}}, {4, {720, 1115}}, {5, {360, 1025}},
               {6, {480, 1025}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cell);
    Vec2 got = CentreOf(*cells[size_t(c.cell)]);
    EXPECT_FLOAT_EQ(got.x, c.centre.x);
    EXPECT_FLOAT_EQ(got.y, c.centre.y);
    EXPECT_EQ(RectTransform::Of(*cells[size_t(c.cell)])->Size(), (Vec2{100, 80}));
  }
}

#include "engine/ui/VerticalLayoutGroup.h"

#include <gtest/gtest.h>

#include <vector>

#include "UiFixture.h"

namespace {

// A 600 x 1000 list with three cards of heights 100, 200 and 50.
struct List : UiFixture {
  SceneObject* list = Box("List", {540, 960}, {600, 1000});
  VerticalLayoutGroup* group = list->AddComponent<VerticalLayoutGroup>();
  std::vector<RectTransform*> cards;
  List() {
    group->spacing = 10;
    group->padding = {30, 20, 40, 0};
    for (float h : {100.f, 200.f, 50.f})
      cards.push_back(Box("Card", {0, 0}, {123, h}, list)->GetComponent<RectTransform>());
  }
  // Distance from the list's top edge to a card's top edge, and its left inset.
  float Top(int i) const {
    Vec2 c[4];
    cards[size_t(i)]->GetWorldCorners(c);
    return (960 + 500) - c[1].y;
  }
  float Left(int i) const {
    Vec2 c[4];
    cards[size_t(i)]->GetWorldCorners(c);
    return c[1].x - (540 - 300);
  }
};

}  // namespace

TEST(UiLayout, StacksActiveChildrenFromTheTopWithPaddingAndSpacing) {
  List f;
  f.Frames(1);
  EXPECT_FLOAT_EQ(f.Top(0), 40);
  EXPECT_FLOAT_EQ(f.Top(1), 40 + 100 + 10);
  EXPECT_FLOAT_EQ(f.Top(2), 40 + 100 + 10 + 200 + 10);
  EXPECT_FLOAT_EQ(f.Left(0), 30);
  EXPECT_FLOAT_EQ(f.cards[0]->Size().x, 600 - 30 - 20);  // width controlled
}

TEST(UiLayout, ChildChangingHeightMovesTheFollowingOnesWithoutBeingAsked) {
  // A card expanded by code (no SetLayoutDirty call): the next layout pass restacks.
  List f;
  f.Frames(1);
  f.cards[0]->SetHeight(300);
  f.Frames(1);
  EXPECT_FLOAT_EQ(f.Top(0), 40);
  EXPECT_FLOAT_EQ(f.Top(1), 40 + 300 + 10);
  EXPECT_FLOAT_EQ(f.Top(2), 40 + 300 + 10 + 200 + 10);
  // Hiding the middle card closes the gap; showing it again reopens it.
  f.cards[1]->Object().SetActive(false);
  f.Frames(1);
  EXPECT_FLOAT_EQ(f.Top(2), 40 + 300 + 10);
  f.cards[1]->Object().SetActive(true);
  f.Frames(1);
  EXPECT_FLOAT_EQ(f.Top(2), 40 + 300 + 10 + 200 + 10);
}

TEST(UiLayout, RebuildLaysOutAtOnceAndFitHeightFollowsContent) {
  List f;
  f.group->fitHeightToContent = true;
  f.group->childAlignment = TextAlignment::UpperCenter;
  f.group->controlChildWidth = false;
  f.cards[2]->SetHeight(90);
  f.group->Rebuild();
  EXPECT_FLOAT_EQ(f.group->ContentHeight(), 40 + 100 + 10 + 200 + 10 + 90 + 0);
  f.Frames(1);
  EXPECT_FLOAT_EQ(f.list->GetComponent<RectTransform>()->Size().y, 450);
  EXPECT_FLOAT_EQ(f.cards[0]->Size().x, 123);
  EXPECT_FLOAT_EQ(f.Left(0), 30 + (550 - 123) / 2.f);
}

TEST(UiRectTransform, AnchorsPivotAndStretchPlaceTheRectangle) {
  struct Case {
    const char* what;
    Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Rect expected;  // canvas space: x, y of the bottom-left corner, w, h
  };
  // Parent: 400 x 200 with its bottom-left at (100, 300).
  const Case cases[] = {
      {"centre anchor", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {50, 20}, {275, 390, 50, 20}},
      {"top-right anchor, pivot at the corner", {1, 1}, {1, 1}, {1, 1}, {-10, -5}, {50, 20}, {440, 475, 50, 20}},
      {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, {110, 320, 380, 160}},
      {"stretched across, fixed height at the bottom", {0, 0}, {1, 0}, {0.5f, 0}, {0, 8}, {0, 30}, {100, 308, 400, 30}},
  };
  for (const Case& c : cases) {
    UiFixture f;
    SceneObject* parent = f.Box("Parent", {300, 400}, {400, 200});
    RectTransform* rt = f.Box("Child", {0, 0}, {0, 0}, parent)->GetComponent<RectTransform>();
    rt->anchorMin = c.anchorMin;
    rt->anchorMax = c.anchorMax;
    rt->pivot = c.pivot;
    rt->anchoredPosition = c.anchoredPosition;
    rt->sizeDelta = c.sizeDelta;
    f.Layout();
    Vec2 corners[4];
    rt->GetWorldCorners(corners);
    EXPECT_NEAR(corners[0].x, c.expected.x, 1e-3) << c.what;
    EXPECT_NEAR(corners[0].y, c.expected.y, 1e-3) << c.what;
    EXPECT_NEAR(corners[2].x - corners[0].x, c.expected.w, 1e-3) << c.what;
    EXPECT_NEAR(corners[2].y - corners[0].y, c.expected.h, 1e-3) << c.what;
  }
}

TEST(UiRectTransform, ParentResizeKeepsTheAnchoredPosition) {
  // Built child first, parent sized afterwards (as a scene builder may do): the child follows.
  UiFixture f;
  SceneObject* parent = f.Box("Parent", {540, 960}, {100, 100});
  RectTransform* rt = f.Box("Child", {0, 0}, {50, 50}, parent)->GetComponent<RectTransform>();
  rt->anchorMin = rt->anchorMax = {0.5f, 1};
  rt->anchoredPosition = {0, -40};
  f.Layout();
  parent->GetComponent<RectTransform>()->sizeDelta = {800, 600};
  f.Layout();
  EXPECT_FLOAT_EQ(rt->anchoredPosition.y, -40);
  EXPECT_FLOAT_EQ(rt->CanvasCenter().y, 960 + 300 - 40);
  EXPECT_FLOAT_EQ(rt->transform().Position().y, 960 + 300 - 40);  // the transform agrees
}

TEST(UiRectTransform, ReparentKeepingThePoseStaysInPlace) {
  // An icon moved under another panel (as a flying reward icon is) does not jump.
  UiFixture f;
  SceneObject* a = f.Box("A", {300, 400}, {200, 200});
  SceneObject* b = f.Box("B", {800, 1500}, {500, 300});
  RectTransform* icon = f.Box("Icon", {20, 30}, {40, 40}, a)->GetComponent<RectTransform>();
  f.Layout();  // anchored to A's bottom-left corner; B's corner is elsewhere relative to its pivot
  Vec2 before = icon->CanvasCenter();
  icon->Object().SetParent(b);
  f.Layout();
  EXPECT_NEAR(icon->CanvasCenter().x, before.x, 1e-3);
  EXPECT_NEAR(icon->CanvasCenter().y, before.y, 1e-3);
  EXPECT_NEAR(icon->anchoredPosition.x, before.x - (800 - 250), 1e-3);
}

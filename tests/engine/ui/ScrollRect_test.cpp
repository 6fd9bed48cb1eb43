/*
 * Checks a vertical scroll view driven by drags, by code and by the arrow keys. Scroller builds a
 * clipped view 400 high with a list inside and a button on the list's top, so the tests can
 * compare the offset, the list's position on the canvas and whether the button gets the press. The
 * offset runs from 0 to the list's height less 400, or stays 0 when the list fits.
 */
#include "engine/ui/ScrollRect.h"

#include <gtest/gtest.h>

#include <vector>

#include "UiFixture.h"
#include "engine/ui/UiClip.h"

namespace {
// A 400-high view at the canvas centre over a list of `listHeight`, with a button on the list's top.
struct Scroller : UiFixture {
  ScrollRect* scroll = nullptr;
  RectTransform* list = nullptr;
  int clicks = 0;
  explicit Scroller(float listHeight) {
    Image* view = ImageBox("View", {540, 960}, {600, 400});
    view->Object().AddComponent<UiClip>();
    scroll = view->Object().AddComponent<ScrollRect>();
    SceneObject* content = Box("List", {300, 0}, {600, listHeight}, &view->Object());
    list = content->GetComponent<RectTransform>();
    scroll->content = list;
    RectTransform* top = ButtonBox("Top", {300, -50}, {600, 100}, &clicks, content)->GetComponent<RectTransform>();
    top->anchorMin = top->anchorMax = {0, 1};  // it stays on the list's top as the list grows or shrinks
    Layout();
  }
  float ListTop() {
    Vec2 c[4];
    list->GetWorldCorners(c);
    // Corner 1 is a top corner, so its y is the list's upper edge.
    return c[1].y;
  }
};

TEST(ScrollRectTest, DragsTheListBetweenItsEnds) {
  struct Case {
    const char* what;
    float listHeight, dragUp, offset;
  } cases[] = {
      {"a drag up shows what is below", 1000, 250, 250},
      {"not past the bottom", 1000, 900, 600},
      {"not past the top", 1000, -300, 0},
      {"a list that fits stays put", 300, 200, 0},
  };
  // A list of 1000 can move 1000 - 400 = 600, so a drag of 900 stops there, and the list's top
  // rises by exactly the offset.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Scroller s(c.listHeight);
    const float top = s.ListTop();
    EXPECT_EQ(top, 960 + 200) << "the list hangs from the view's top";
    s.Swipe({540, 960}, {540, 960 + c.dragUp});
    s.Layout();
    EXPECT_FLOAT_EQ(s.scroll->Offset(), c.offset);
    EXPECT_FLOAT_EQ(s.ListTop(), top + c.offset);
    EXPECT_EQ(s.clicks, 0) << "a drag is not a click";
  }
}

TEST(ScrollRectTest, AListThatShrinksComesBackWithinItsEnds) {
  Scroller s(1000);
  s.scroll->SetOffset(600);
  s.list->SetHeight(700);  // a card collapsed
  s.Layout();
  // The end is now 700 - 400 = 300, and the layout pulls the old offset of 600 back to it.
  EXPECT_FLOAT_EQ(s.scroll->Offset(), 300);
  // This point is 50 below the view's top at 1160, the button's middle at offset 0. At offset 300
  // the button lies at 1360 to 1460, outside the clip.
  s.Tap({540, 960 + 150});
  EXPECT_EQ(s.clicks, 0) << "the top button is scrolled out of sight";
  s.scroll->SetOffset(0);
  s.Layout();
  s.Tap({540, 960 + 150});
  EXPECT_EQ(s.clicks, 1) << "a press through the view still reaches a control on the list";
}
}  // namespace

TEST(ScrollRectTest, UpAndDownScrollByTheKeyStepOnlyWhenGivenOne) {
  struct Case {
    float keyStep;
    std::vector<KeyCode> keys;
    float offset;
  } cases[] = {
      {0, {KeyCode::Down}, 0},
      {250, {KeyCode::Down}, 250},
      {250, {KeyCode::Down, KeyCode::Down, KeyCode::Down}, 600},  // not past the bottom
      {250, {KeyCode::Down, KeyCode::Up, KeyCode::Up}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys.size());
    Scroller s(1000);
    s.scroll->keyStep = c.keyStep;
    for (KeyCode k : c.keys) {
      s.feed.push_back([k] { Input::FeedKeyDown(k); });
      s.feed.push_back([k] { Input::FeedKeyUp(k); });
    }
    s.Run();
    EXPECT_FLOAT_EQ(s.scroll->Offset(), c.offset);
  }
}

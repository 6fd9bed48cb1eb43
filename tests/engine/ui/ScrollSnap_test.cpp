#include "engine/ui/ScrollSnap.h"

#include <gtest/gtest.h>

#include <vector>

#include "UiFixture.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiClip.h"

namespace {

// A 800-wide pager with three pages, a button on page 1 and three pagination toggles.
struct Pager : UiFixture {
  SceneObject* view = Box("View", {540, 960}, {800, 600});
  ScrollSnap* snap = view->AddComponent<ScrollSnap>();
  std::vector<Toggle*> toggles;
  std::vector<int> settled;
  int pageButtonClicks = 0;
  Pager() {
    view->AddComponent<Image>();
    view->AddComponent<UiClip>();
    SceneObject* content = Box("Content", {0, 0}, {0, 0}, view);
    snap->content = content->GetComponent<RectTransform>();
    for (int i = 0; i < 3; ++i) Box("Page", {0, 0}, {0, 0}, content);
    ButtonBox("Knife", {400, 300}, {200, 200}, &pageButtonClicks, content->Child(0));
    for (int i = 0; i < 3; ++i) {
      SceneObject* t = Box("Dot", {440.f + 100.f * float(i), 200}, {60, 60});
      t->AddComponent<Image>();
      toggles.push_back(t->AddComponent<Toggle>());
      snap->paginationToggles.push_back(toggles.back());
    }
    snap->onPageSettled.AddListener([this](int p) { settled.push_back(p); });
    Frames(1);
  }
  void Settle() { Frames(90); }
  std::vector<bool> Dots() const { return {toggles[0]->isOn(), toggles[1]->isOn(), toggles[2]->isOn()}; }
};

}  // namespace

TEST(UiScrollSnap, SwipePastTheThresholdSettlesOnTheNextPage) {
  Pager f;
  Image* button = f.view->GetComponentInChildren<Button>()->Object().GetComponent<Image>();
  EXPECT_EQ(f.events.Raycast(UiFixture::Screen({540, 960})), button);
  EXPECT_EQ(f.Dots(), (std::vector<bool>{true, false, false}));
  f.Swipe({800, 960}, {480, 960});  // 40 % of a page to the left
  f.Settle();
  EXPECT_EQ(f.snap->CurrentPage(), 1);
  EXPECT_EQ(f.settled, (std::vector<int>{1}));
  EXPECT_EQ(f.Dots(), (std::vector<bool>{false, true, false}));
  // Page 1 is now where page 0 was: the button of page 0 has left the (clipped) view.
  EXPECT_EQ(f.events.Raycast(UiFixture::Screen({540, 960})), f.view->GetComponent<Image>());
}

TEST(UiScrollSnap, ShortSlowSwipeSnapsBackEdgesHoldAndFlicksPage) {
  Pager f;
  f.Swipe({800, 960}, {760, 960}, 8);  // 5 % of a page, slowly
  f.Settle();
  EXPECT_EQ(f.snap->CurrentPage(), 0);
  f.Swipe({300, 960}, {800, 960});  // towards a page before the first
  f.Settle();
  EXPECT_EQ(f.snap->CurrentPage(), 0);
  EXPECT_EQ(f.Dots(), (std::vector<bool>{true, false, false}));
  f.Swipe({800, 960}, {760, 960}, 1);  // the same distance in one frame is a flick
  f.Settle();
  EXPECT_EQ(f.snap->CurrentPage(), 1);
}

TEST(UiScrollSnap, SwipeStartingOnAButtonMovesThePageInsteadOfClicking) {
  Pager f;
  f.Swipe({540, 960}, {200, 960});
  f.Settle();
  EXPECT_EQ(f.pageButtonClicks, 0);
  EXPECT_EQ(f.snap->CurrentPage(), 1);
  f.snap->GoToPage(0);
  f.Settle();
  f.Tap({540, 960});
  EXPECT_EQ(f.pageButtonClicks, 1);
}

TEST(UiScrollSnap, PaginationToggleAndCodeMoveToAPage) {
  Pager f;
  f.Tap({640, 200});  // the third dot
  f.Settle();
  EXPECT_EQ(f.snap->CurrentPage(), 2);
  f.snap->PreviousPage();
  f.Settle();
  EXPECT_EQ(f.snap->CurrentPage(), 1);
  EXPECT_EQ(f.Dots(), (std::vector<bool>{false, true, false}));
  EXPECT_EQ(f.settled, (std::vector<int>{2, 1}));
}

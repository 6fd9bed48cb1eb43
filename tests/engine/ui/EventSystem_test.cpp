#include "engine/ui/EventSystem.h"

#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/UiClip.h"

namespace {

// Two overlapping buttons: `lower` is drawn first, `upper` (a later sibling) over it.
struct Overlap : UiFixture {
  int lowerClicks = 0, upperClicks = 0;
  Button* lower = ButtonBox("Lower", {500, 1000}, {400, 200}, &lowerClicks);
  Button* upper = ButtonBox("Upper", {700, 1000}, {400, 200}, &upperClicks);
  const Vec2 both{600, 1000}, lowerOnly{350, 1000}, nowhere{100, 100};
};

}  // namespace

TEST(UiEventSystem, TopmostElementUnderThePointerGetsThePress) {
  // A tap where both buttons overlap goes to the one drawn on top; elsewhere to the one there.
  Overlap f;
  f.Tap(f.both);
  EXPECT_EQ(f.upperClicks, 1);
  EXPECT_EQ(f.lowerClicks, 0);
  f.Tap(f.lowerOnly);
  EXPECT_EQ(f.lowerClicks, 1);
  // Moving the lower one last in the hierarchy puts it on top.
  f.lower->Object().SetAsLastSibling();
  f.Tap(f.both);
  EXPECT_EQ(f.lowerClicks, 2);
  EXPECT_EQ(f.upperClicks, 1);
}

TEST(UiEventSystem, NonInteractableButtonIgnoresAndSwallowsPresses) {
  // The upper button, switched off, neither clicks nor lets the press through to the one below.
  Overlap f;
  f.upper->interactable = false;
  f.Tap(f.both);
  EXPECT_EQ(f.upperClicks, 0);
  EXPECT_EQ(f.lowerClicks, 0);
  f.upper->interactable = true;
  f.Tap(f.both);
  EXPECT_EQ(f.upperClicks, 1);
}

TEST(UiEventSystem, ButtonTurnedOffWhilePressedDoesNotClick) {
  Overlap f;
  f.Down(f.both);
  f.Run();
  f.upper->interactable = false;
  f.Up(f.both);
  f.Run();
  EXPECT_EQ(f.upperClicks, 0);
}

TEST(UiEventSystem, ClickNeedsTheReleaseOverThePressedElement) {
  Overlap f;
  f.Down(f.both);
  f.Move(f.nowhere);
  f.Up(f.nowhere);
  f.Run();
  EXPECT_EQ(f.upperClicks, 0);
  // Pressed on one, released on the other: neither clicks.
  f.Down(f.lowerOnly);
  f.Up(f.both);
  f.Run();
  EXPECT_EQ(f.upperClicks + f.lowerClicks, 0);
  // Leaving and coming back before the release still clicks.
  f.Down(f.both);
  f.Move(f.nowhere);
  f.Move(f.both);
  f.Up(f.both);
  f.Run();
  EXPECT_EQ(f.upperClicks, 1);
}

TEST(UiEventSystem, FullScreenBlockerSwallowsPressesForWhatIsBelow) {
  Overlap f;
  SceneObject* popup = f.Box("Popup", {540, 960}, {1080, 1920});
  Image* blocker = popup->AddComponent<Image>();
  blocker->color = {0, 0, 0, 0.5f};
  f.Tap(f.both);
  EXPECT_EQ(f.upperClicks + f.lowerClicks, 0);
  EXPECT_TRUE(f.events.IsPointerOverUI(UiFixture::Screen(f.nowhere)));
  // A button on the popup itself still works.
  int popupClicks = 0;
  f.ButtonBox("Ok", {540, 300}, {300, 120}, &popupClicks, popup);
  f.Tap({540, 300});
  EXPECT_EQ(popupClicks, 1);
  popup->SetActive(false);
  f.Tap(f.both);
  EXPECT_EQ(f.upperClicks, 1);
}

TEST(UiEventSystem, APressOnAControlThatHidesOnItsClickStillCountsAsAUiPress) {
  // Press and release in one frame: the button hides itself before the game's components look.
  UiFixture f;
  int clicks = 0;
  Button* close = f.ButtonBox("Close", {540, 960}, {200, 200}, &clicks);
  close->onClick.AddListener([close] { close->Object().SetActive(false); });
  const Vec2 at = UiFixture::Screen({540, 960});
  bool seenOverUi = true, seenPress = false;
  f.engine.AddHook(Engine::Phase::Late, [&](float) {
    if (!Input::GetPointerDown()) return;
    seenOverUi = f.events.IsPointerOverUI(at);
    seenPress = f.events.PressLandedOnUI();
  });
  f.feed.push_back([at] {
    Input::FeedPointerDown(at);
    Input::FeedPointerUp(at);
  });
  f.Run();
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(seenOverUi) << "the control is gone by then";
  EXPECT_TRUE(seenPress) << "yet the press was the UI's";
  f.Frames(1);
  EXPECT_FALSE(f.events.PressLandedOnUI()) << "only in the frame of the press";
  f.Tap({540, 960});
  EXPECT_FALSE(f.events.PressLandedOnUI()) << "a press on nothing";
}

TEST(UiEventSystem, PointerOverUiMeansOverAnyRaycastTarget) {
  struct Case {
    const char* what;
    std::function<void(UiFixture&, Image&)> setup;
    bool over;
  };
  const Case cases[] = {
      {"plain image", [](UiFixture&, Image&) {}, true},
      {"fully transparent image still catches", [](UiFixture&, Image& i) { i.color.a = 0; }, true},
      {"raycastTarget off", [](UiFixture&, Image& i) { i.raycastTarget = false; }, false},
      {"image drawing switched off", [](UiFixture&, Image& i) { i.SetEnabled(false); }, false},
      {"object hidden", [](UiFixture&, Image& i) { i.Object().SetActive(false); }, false},
      {"canvas hidden", [](UiFixture& f, Image&) { f.canvasObject->SetActive(false); }, false},
      {"scaled away from the point",
       [](UiFixture&, Image& i) {
         i.transform().localScale = {0.1f, 0.1f, 1};
       },
       false},
      {"outside its clipping parent",
       [](UiFixture& f, Image& i) {
         SceneObject* clip = f.Box("Clip", {100, 100}, {100, 100});
         clip->AddComponent<UiClip>();
         i.Object().SetParent(clip, false);
       },
       false},
  };
  for (const Case& c : cases) {
    UiFixture f;
    Image* img = f.ImageBox("Image", {540, 960}, {200, 200});
    c.setup(f, *img);
    f.Frames(1);
    EXPECT_EQ(f.events.IsPointerOverUI(UiFixture::Screen({580, 990})), c.over) << c.what;
    EXPECT_FALSE(f.events.IsPointerOverUI(UiFixture::Screen({900, 1800}))) << c.what << " (empty spot)";
  }
}

TEST(UiEventSystem, ScaledAndMovedButtonIsHitWhereItIsDrawn) {
  // The transform's scale and a move of the transform both count for the hit test.
  UiFixture f;
  int clicks = 0;
  Button* b = f.ButtonBox("B", {540, 960}, {100, 100}, &clicks);
  b->transform().localScale = {3, 3, 1};
  f.Tap({670, 960});  // inside only because of the scale
  EXPECT_EQ(clicks, 1);
  b->transform().localPosition.x += 300;  // as a move tween would
  f.Tap({970, 960});
  EXPECT_EQ(clicks, 2);
  EXPECT_FLOAT_EQ(b->rectTransform()->anchoredPosition.x, 840);
}

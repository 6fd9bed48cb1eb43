/*
 * Drives a button with simulated pointer input and checks which click listeners run, in what
 * order, and how the target image is tinted. In the click tests, capturing lambdas write to a
 * local record, a tap lands on the button's centre, and the record is compared with the expected
 * calls. The tint test queues a press or release, runs it and lays out before it reads the image.
 */
#include "engine/ui/Button.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "UiFixture.h"

TEST(UiButton, RemoveAllListenersKeepsSceneBindingsAndDropsCodeListeners) {
  // The scene binds one action; code adds two, then clears them and adds a new one.
  UiFixture f;
  std::vector<std::string> calls;
  Button* b = f.ButtonBox("B", {540, 960}, {300, 100}, nullptr);
  b->onClick.AddPersistentListener([&] { calls.push_back("scene"); });
  b->onClick.AddListener([&] { calls.push_back("code1"); });
  b->onClick.AddListener([&] { calls.push_back("code2"); });
  f.Tap({540, 960});
  EXPECT_EQ(calls, (std::vector<std::string>{"scene", "code1", "code2"}));

  calls.clear();
  b->onClick.RemoveAllListeners();
  b->onClick.AddListener([&] { calls.push_back("code3"); });
  f.Tap({540, 960});
  EXPECT_EQ(calls, (std::vector<std::string>{"scene", "code3"}));
  // The count covers scene bindings alone: it stays 1 although code3 was added just before.
  EXPECT_EQ(b->onClick.PersistentListenerCount(), 1u);
}

TEST(UiButton, ListenersRunInOrderAndSurviveAThrowingOne) {
  UiFixture f;
  std::vector<int> calls;
  Button* b = f.ButtonBox("B", {540, 960}, {300, 100}, nullptr);
  b->onClick.AddListener([&] { calls.push_back(1); });
  int bad = b->onClick.AddListener([&] { throw std::runtime_error("listener fault"); });
  b->onClick.AddListener([&] { calls.push_back(3); });
  f.Tap({540, 960});
  // The 3 shows that the exception neither stops the dispatch nor escapes from the tap.
  EXPECT_EQ(calls, (std::vector<int>{1, 3}));
  b->onClick.RemoveListener(bad);
  EXPECT_EQ(b->onClick.ListenerCount(), 2u);
}

TEST(UiButton, ListenerRemovingItselfDuringTheClickDoesNotDisturbTheOthers) {
  // A listener that clears the list while it runs (a page rebinding its buttons on click).
  UiFixture f;
  int later = 0;
  Button* b = f.ButtonBox("B", {540, 960}, {300, 100}, nullptr);
  b->onClick.AddListener([&] { b->onClick.RemoveAllListeners(); });
  b->onClick.AddListener([&] { ++later; });
  f.Tap({540, 960});
  // The clear takes effect from the next click: the tap in progress still reaches the second
  // listener, the following one finds the list empty.
  EXPECT_EQ(later, 1);
  f.Tap({540, 960});
  EXPECT_EQ(later, 1);
}

TEST(UiButton, PressedAndDisabledTintTheTargetGraphic) {
  UiFixture f;
  Button* b = f.ButtonBox("B", {540, 960}, {300, 100}, nullptr);
  Image* img = b->Object().GetComponent<Image>();
  f.Down({540, 960});
  f.Run();
  f.Layout();
  EXPECT_EQ(img->stateTint, b->pressedColor);
  f.Up({540, 960});
  f.Run();
  f.Layout();
  EXPECT_EQ(img->stateTint, b->normalColor);
  b->interactable = false;
  f.Layout();
  EXPECT_EQ(img->stateTint, b->disabledColor);
}

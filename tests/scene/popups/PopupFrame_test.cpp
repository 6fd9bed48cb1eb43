/*
 * Builds popups with BuildPopupFrame on a KitFixture canvas and drives them with simulated
 * presses, next to ordinary buttons whose callbacks count what gets through. The first test runs
 * with and without a close action and checks layout, press blocking and the optional close
 * control. The second checks the backdrop, a sibling of the popup root rather than its child,
 * through scaling, hiding and reordering. Both depend on the order of their steps, because the
 * counters keep adding up across presses.
 */
#include <gtest/gtest.h>

#include "../kit/KitFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "scene/kit/UiKit.h"
#include "scene/art/GameArt.h"
#include "scene/popups/PopupFrame.h"

namespace {

TEST(PopupFrame, BackdropTakesEveryPressAndTheCloseControlComesOnlyWithAnAction) {
  for (bool closable : {false, true}) {
    KitFixture f;
    const GameArt& art = GameArt::Get();
    // Both counters start again for each variant, and each variant gets its own fixture, so no
    // press carries over from one to the other.
    int behind = 0, closed = 0;
    // A control under the popup, away from its panel.
    Button* under = ui::MakeButton(f.canvas, "Under", ui::BOTTOM, {0, 100}, {400, 120}, art.buttonBlue, "", [&] {
      ++behind;
    });
    PopupFrame frame = BuildPopupFrame(f.canvas, "Popup", art, {0, 40}, {860, 760}, "Keep going?",
                                       closable ? std::function<void()>([&] { ++closed; }) : nullptr);
    ASSERT_TRUE(frame.root && frame.panel && frame.title);
    EXPECT_EQ(frame.root, f.canvas->Find("Popup"));
    EXPECT_EQ(frame.panel, f.canvas->Find("Popup/Panel"));
    EXPECT_EQ(frame.title->text, "Keep going?");

    Rect panel = f.CanvasRect(*frame.panel);
    Rect title = f.CanvasRect(frame.title->Object());
    // Two opposite corners inside the panel are enough to show that the whole title rectangle lies
    // within it.
    EXPECT_TRUE(panel.Contains({title.x, title.y}) && panel.Contains({title.x + title.w, title.y + title.h}));
    // Rectangles are measured from their lower edge with y growing upwards, so the title's bottom
    // must lie above the panel's middle.
    EXPECT_GT(title.y, panel.y + panel.h / 2) << "the title runs across the top";

    f.Click(under->Object());
    EXPECT_EQ(behind, 0) << "a press outside the panel lands on the backdrop";
    f.Tap({panel.x + 10, panel.y + 10});
    EXPECT_EQ(behind, 0);

    EXPECT_EQ(frame.close != nullptr, closable);
    EXPECT_EQ(f.canvas->Find("Popup/Panel/CloseButton") != nullptr, closable);
    // Without an action frame.close is null, so the loop must go on before the lines below
    // dereference it.
    if (!closable) continue;
    Rect close = f.CanvasRect(frame.close->Object());
    EXPECT_TRUE(panel.Contains({close.x, close.y}) && panel.Contains({close.x + close.w, close.y + close.h}));
    EXPECT_GT(close.x, panel.x + panel.w / 2);
    EXPECT_GT(close.y, panel.y + panel.h / 2) << "top right";
    f.Click(frame.close->Object());
    // The count covers the two earlier presses too: exactly 1 means that neither the backdrop nor
    // the panel ran the close action.
    EXPECT_EQ(closed, 1);
  }
}

// The dim stays whole and still while the popup is scaled, covers more than the canvas, shows exactly while
// the popup does, and stays just under the popup when the popup is moved among its siblings.
TEST(PopupFrame, TheBackdropStaysStillUnderTheScaledPopupAndShowsOnlyWithIt) {
  KitFixture f;
  const GameArt& art = GameArt::Get();
  int behind = 0;
  // A control in the canvas's corner, which a three-quarter popup leaves uncovered.
  Button* corner = ui::MakeButton(f.canvas, "Corner", ui::BOTTOM_LEFT, {60, 60}, {100, 100}, art.buttonBlue, "", [&] {
    ++behind;
  });
  PopupFrame frame = BuildPopupFrame(f.canvas, "Popup", art, {0, 40}, {860, 760}, "Keep going?");
  SceneObject* other = ui::Stretch(f.canvas, "Later");  // built after the popup
  ASSERT_TRUE(frame.backdrop);
  EXPECT_EQ(frame.backdrop->Parent(), frame.root->Parent()) << "not in the popup's scaled tree";
  EXPECT_EQ(frame.backdrop->SiblingIndex(), frame.root->SiblingIndex() - 1) << "drawn just under it";
  const Rect still = f.CanvasRect(*frame.backdrop);
  EXPECT_LT(still.x, -1080.f);
  EXPECT_GT(still.x + still.w, 2 * 1080.f) << "a window wider than the canvas is dimmed to its edges";
  EXPECT_LT(still.y, -1920.f);
  EXPECT_GT(still.y + still.h, 2 * 1920.f);
  for (float scale : {0.75f, 0.9f, 1.f}) {
    SCOPED_TRACE(scale);
    // Sets the root's scale directly, so each size is tested without running an animation.
    frame.root->transform.localScale = {scale, scale, scale};
    const Rect r = f.CanvasRect(*frame.backdrop);
    EXPECT_FLOAT_EQ(r.x, still.x);
    EXPECT_FLOAT_EQ(r.w, still.w);
    f.Click(corner->Object());
    EXPECT_EQ(behind, 0) << "the corner stays covered at every scale of the animation";
  }
  // Starting and ending with false covers hiding, showing and hiding again, and leaves the popup
  // hidden for the press that follows.
  for (bool shown : {false, true, false}) {
    frame.root->SetActive(shown);
    EXPECT_EQ(frame.backdrop->activeSelf(), shown);
  }
  f.Click(corner->Object());
  // The three presses made during scaling added nothing, so this one alone brings the count to 1.
  EXPECT_EQ(behind, 1) << "a hidden popup leaves its dim behind with it";
  // The root is moved while hidden, and the backdrop's place is checked only after the popup is
  // shown again.
  frame.root->SetAsLastSibling();
  frame.root->SetActive(true);
  EXPECT_EQ(frame.backdrop->SiblingIndex(), frame.root->SiblingIndex() - 1) << "it follows the popup over `Later`";
  EXPECT_GT(frame.backdrop->SiblingIndex(), other->SiblingIndex());
}

}  // namespace

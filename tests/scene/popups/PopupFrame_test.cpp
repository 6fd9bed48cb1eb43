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
    EXPECT_TRUE(panel.Contains({title.x, title.y}) && panel.Contains({title.x + title.w, title.y + title.h}));
    EXPECT_GT(title.y, panel.y + panel.h / 2) << "the title runs across the top";

    f.Click(under->Object());
    EXPECT_EQ(behind, 0) << "a press outside the panel lands on the backdrop";
    f.Tap({panel.x + 10, panel.y + 10});
    EXPECT_EQ(behind, 0);

    EXPECT_EQ(frame.close != nullptr, closable);
    EXPECT_EQ(f.canvas->Find("Popup/Panel/CloseButton") != nullptr, closable);
    if (!closable) continue;
    Rect close = f.CanvasRect(frame.close->Object());
    EXPECT_TRUE(panel.Contains({close.x, close.y}) && panel.Contains({close.x + close.w, close.y + close.h}));
    EXPECT_GT(close.x, panel.x + panel.w / 2);
    EXPECT_GT(close.y, panel.y + panel.h / 2) << "top right";
    f.Click(frame.close->Object());
    EXPECT_EQ(closed, 1);
  }
}

}  // namespace

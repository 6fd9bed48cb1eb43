#include "scene/popups/PopupFrame.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "scene/kit/UiKit.h"
#include "scene/art/GameArt.h"

namespace {
constexpr Color BACKDROP = Color::RGB8(10, 6, 30, 170);
constexpr Color TITLE = Color::RGB8(60, 40, 120);
constexpr float TITLE_SIZE = 84, TITLE_MIN_SIZE = 36;
constexpr float TITLE_HEIGHT = 110, TITLE_FROM_TOP = 120, TITLE_MARGIN = 50;
constexpr float CLOSE_SIZE = 96, CLOSE_FROM_CORNER = 70;
}  // namespace

PopupFrame BuildPopupFrame(SceneObject* parent, const std::string& name, const GameArt& art, Vec2 panelPos,
                           Vec2 panelSize, const std::string& title, std::function<void()> onClose) {
  PopupFrame frame;
  frame.root = ui::Stretch(parent, name);
  ui::AddImage(*frame.root, art.whitePixel, BACKDROP, false, true);
  frame.panel = &ui::MakePanel(frame.root, "Panel", ui::CENTRE, panelPos, panelSize, art.panel)->Object();
  // With a close control the title keeps clear of it on both sides, so it stays centred.
  const float margin = onClose ? CLOSE_FROM_CORNER + CLOSE_SIZE * 0.5f + 10 : TITLE_MARGIN;
  SceneObject* heading =
      ui::Node(frame.panel, "Title", ui::TOP, {0, -TITLE_FROM_TOP}, {panelSize.x - 2 * margin, TITLE_HEIGHT});
  frame.title = ui::AddText(*heading, title, TITLE_SIZE, TextAlignment::MiddleCenter, TITLE);
  // A long title, or a long translation, shrinks to the panel's width instead of running past it.
  frame.title->bestFit = true;
  frame.title->minSize = TITLE_MIN_SIZE;
  frame.title->maxSize = TITLE_SIZE;
  if (onClose)
    frame.close = ui::MakeButton(frame.panel, "CloseButton", ui::TOP_RIGHT, {-CLOSE_FROM_CORNER, -CLOSE_FROM_CORNER},
                                 {CLOSE_SIZE, CLOSE_SIZE}, art.closeButton, "", std::move(onClose));
  return frame;
}

#include "scene/popups/PopupFrame.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/render/Renderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "scene/kit/UiKit.h"
#include "scene/art/GameArt.h"
#include "scene/popups/PopupBackdrop.h"

namespace {
constexpr Color BACKDROP = Color::RGB8(10, 6, 30, 170);
constexpr float BACKDROP_BLEED = 4;  // canvases beyond each edge: more than any window's bars
constexpr Color TITLE = Color::RGB8(60, 40, 120);
constexpr float TITLE_SIZE = 84, TITLE_MIN_SIZE = 36;
constexpr float TITLE_HEIGHT = 110, TITLE_FROM_TOP = 120, TITLE_MARGIN = 50;
constexpr float CLOSE_SIZE = 96, CLOSE_FROM_CORNER = 70;
}  // namespace

PopupFrame BuildPopupFrame(SceneObject* parent, const std::string& name, const GameArt& art, Vec2 panelPos,
                           Vec2 panelSize, const std::string& title, std::function<void()> onClose) {
  PopupFrame frame;
  // A plain fill, past the canvas on every side: a window wider or taller than the canvas shows the world
  // beyond it, and that is dimmed too.
  frame.backdrop = ui::Stretch(parent, name + "Backdrop");
  RectTransform::Of(*frame.backdrop)->sizeDelta = {2 * BACKDROP_BLEED * REFERENCE_WIDTH, 2 * BACKDROP_BLEED * REFERENCE_HEIGHT};
  ui::AddImage(*frame.backdrop, Sprite{}, BACKDROP, false, true);
  frame.root = ui::Stretch(parent, name);
  frame.root->AddComponent<PopupBackdrop>()->Follow(frame.backdrop);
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

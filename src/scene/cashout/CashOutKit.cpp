#include "scene/cashout/CashOutKit.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "scene/kit/UiKit.h"
#include "scene/art/GameArt.h"
#include "scene/popups/PopupFrame.h"

Slider* cashout::MakeBar(SceneObject* parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size,
                         const GameArt& art, Color fill, Slider::Direction direction) {
  SceneObject* o = ui::Node(parent, name, anchor, pos, size);
  ui::AddImage(*o, art.barTrack, TRACK, true);
  SceneObject* f = ui::Stretch(o, "Fill");
  ui::AddImage(*f, art.barFill, fill, true);
  auto* bar = o->AddComponent<Slider>();
  bar->direction = direction;
  bar->fillRect = RectTransform::Of(*f);
  bar->interactable = false;  // a drag over it scrolls the list instead
  bar->disabledColor = Color::White();
  bar->SetValueWithoutNotify(0);
  return bar;
}

void cashout::PlainBackdrop(const PopupFrame& frame) {
  if (Image* backdrop = frame.backdrop ? frame.backdrop->GetComponent<Image>() : nullptr) backdrop->sprite = Sprite{};
}

void cashout::FitTitle(const PopupFrame& frame, float panelWidth) {
  if (!frame.title) return;
  constexpr float CLOSE_ROOM = 150;  // each side: the close control and its margin
  if (RectTransform* rt = frame.title->rectTransform()) rt->SetWidth(panelWidth - 2 * CLOSE_ROOM);
  ShrinkToFit(*frame.title, 40);
}

void cashout::ShrinkToFit(Text& text, float minSize) {
  text.wrap = false;
  text.bestFit = true;
  text.minSize = minSize;
  text.maxSize = text.fontSize;
}

#include "scene/cashout/CashOutKit.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "scene/UiKit.h"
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
  if (Image* backdrop = frame.root ? frame.root->GetComponent<Image>() : nullptr) backdrop->sprite = Sprite{};
}

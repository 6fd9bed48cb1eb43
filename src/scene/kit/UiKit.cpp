/*
 * Builds UI objects from a parent, an anchor, an offset and a size, and hands back the component
 * the caller goes on to wire. The calls stack: Node creates and places a child, AddImage and
 * AddText put a graphic on an object, and MakePanel, MakePicture, MakeLabel and MakeButton combine
 * them. Nothing is kept between calls. A control must have its size before AddCaption runs,
 * because the caption's font and box are worked out from it.
 */
#include "scene/kit/UiKit.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace ui {
namespace {
// An upper bound: a control under 280 wide gives up a tenth of its width instead, so one 200 wide
// loses 20 a side and keeps 160.
constexpr float CAPTION_MARGIN = 28;  // canvas units
}  // namespace


RectTransform* Place(SceneObject& obj, Vec2 anchor, Vec2 pos, Vec2 size, Vec2 pivot) {
  RectTransform* rt = RectTransform::Of(obj);
  // Both anchors sit on one point, so sizeDelta is the object's own size and not an addition to a
  // stretched parent's.
  rt->anchorMin = rt->anchorMax = anchor;
  rt->pivot = pivot;
  rt->anchoredPosition = pos;
  rt->sizeDelta = size;
  return rt;
}

SceneObject* Node(SceneObject* parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size) {
  SceneObject* o = parent->CreateChild(name);
  Place(*o, anchor, pos, size);
  return o;
}

SceneObject* Stretch(SceneObject* parent, const std::string& name) {
  SceneObject* o = parent->CreateChild(name);
  RectTransform::Of(*o)->StretchToParent();
  return o;
}

Image* AddImage(SceneObject& obj, const Sprite& sprite, Color color, bool sliced, bool raycast) {
  RectTransform::Of(obj);
  auto* img = obj.AddComponent<Image>();
  img->sprite = sprite;
  img->color = color;
  img->type = sliced ? Image::Type::Sliced : Image::Type::Simple;
  img->raycastTarget = raycast;
  return img;
}

Text* AddText(SceneObject& obj, const std::string& text, const TextStyle& style) {
  RectTransform::Of(obj);
  auto* t = obj.AddComponent<Text>();
  t->text = text;
  t->font = style.font;
  t->fontSize = style.size;
  t->alignment = style.align;
  t->color = style.color;
  t->wrap = style.wrap;
  return t;
}

Text* AddText(SceneObject& obj, const std::string& text, float size, TextAlignment align, Color color) {
  return AddText(obj, text, TextStyle{size, color, align});
}

Text* AddCaption(SceneObject& control, const std::string& text, const Caption& caption) {
  Vec2 size = RectTransform::Of(control)->Size();
  TextStyle style = caption.style;
  // The style is a copy, so the caller's caption keeps its 0. A control 150 high gets type of size
  // 63.
  if (style.size <= 0) style.size = size.y * 0.42f;
  // A margin each side: a long translation that shrinks to fit still keeps clear of the face's rim.
  const Vec2 box{size.x - 2 * std::min(CAPTION_MARGIN, size.x * 0.1f), size.y};
  return MakeLabel(&control, "Label", CENTRE, {0, size.y * caption.lift}, box, text, style, caption.shadowed);
}

Image* MakePanel(SceneObject* parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size, const Sprite& face,
                 float borderScale) {
  Image* img = AddImage(*Node(parent, name, anchor, pos, size), face, Color::White(), true, true);
  img->borderScale = borderScale;
  return img;
}

Image* MakePicture(SceneObject* parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size,
                   const Sprite& sprite, Color tint) {
  Image* img = AddImage(*Node(parent, name, anchor, pos, size), sprite, tint);
  img->preserveAspect = true;
  return img;
}

Text* MakeLabel(SceneObject* parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size,
                const std::string& text, const TextStyle& style, bool shadowed) {
  SceneObject* o = Node(parent, name, anchor, pos, size);
  if (!shadowed) return AddText(*o, text, style);
  // The shadow is the first child so it draws beneath.
  TextStyle shade = style;
  shade.color = TEXT_SHADOW;
  Text* shadow = AddText(*Node(o, "Shadow", CENTRE, TEXT_SHADOW_OFFSET, size), text, shade);
  // Markup is off here, so the shadow shows its string literally and takes the label's visible
  // text below. That is copied once: a later change to the returned label leaves the shadow as it
  // was.
  shadow->richText = false;
  Text* label = AddText(*Node(o, "Text", CENTRE, {0, 0}, size), text, style);
  shadow->text = label->VisibleText();
  return label;
}

Button* MakeButton(SceneObject* parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size, const Sprite& face,
                   const std::string& label, std::function<void()> action, const ButtonLook& look) {
  Image* img = MakePanel(parent, name, anchor, pos, size, face, look.borderScale);
  SceneObject* o = &img->Object();
  auto* b = o->AddComponent<Button>();
  b->targetGraphic = img;
  b->pressedColor = look.pressedColor;
  if (!label.empty()) AddCaption(*o, label, look.caption);
  if (look.punch) {
    // The listener can outlive the object, so it holds a Ref and tests it before touching the
    // transform.
    Ref<SceneObject> self(o);
    b->onClick.AddPersistentListener([self] {
      if (!self) return;
      // Ends a punch still running, so quick clicks don't pile two onto one scale.
      Tweens::KillTweensOf(self->transform, true);
      Tweens::PunchScale(self->transform, {0.08f, 0.08f, 0}, 0.25f, 6, 0.6f);
    });
  }
  // Added after the punch listener; an empty action adds nothing.
  if (action) b->onClick.AddPersistentListener(std::move(action));
  return b;
}

}  // namespace ui

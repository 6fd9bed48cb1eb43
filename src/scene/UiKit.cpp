/*
 * Builds UI elements under a parent and returns a pointer to each, so callers can adjust it
 * further. Node and Stretch create the child object and set its rectangle, while AddImage and
 * AddText put a graphic on an object that already exists. AddButton chains these into a picture, a
 * click action and an optional label.
 */
#include "scene/UiKit.h"

#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace ui {

RectTransform* Place(SceneObject& obj, Vec2 anchor, Vec2 pos, Vec2 size, Vec2 pivot) {
  RectTransform* rt = RectTransform::Of(obj);
  // Both anchors meet at one point, so sizeDelta is the element's full size, whatever the parent's
  // size.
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

Text* AddText(SceneObject& obj, const std::string& text, float size, TextAlignment align, Color color) {
  RectTransform::Of(obj);
  auto* t = obj.AddComponent<Text>();
  t->text = text;
  t->font = FONT;
  t->fontSize = size;
  t->alignment = align;
  t->color = color;
  t->wrap = false;
  return t;
}

Button* AddButton(SceneObject* parent, const std::string& name, const Sprite& sprite, const std::string& label,
                  Vec2 anchor, Vec2 pos, Vec2 size, std::function<void()> action) {
  SceneObject* o = Node(parent, name, anchor, pos, size);
  // The last argument makes the image a raycast target, off by default in AddImage, so presses can
  // land on it.
  Image* img = AddImage(*o, sprite, Color::White(), true, true);
  auto* b = o->AddComponent<Button>();
  b->targetGraphic = img;
  // An empty function is not registered, so a button may be built without an action.
  if (action) b->onClick.AddPersistentListener(std::move(action));
  if (!label.empty()) {
    SceneObject* l = Stretch(o, "Label");
    // Text size follows the button's height alone: 100 units high gives 42.
    AddText(*l, label, size.y * 0.42f);
  }
  return b;
}

}  // namespace ui

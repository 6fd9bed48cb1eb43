/*
 * Builds the demo's interface controls out of plain scene objects. The builders make their object
 * through Child, which sets its box with Place, then add the images and texts and hand these to
 * the control component that drives them. Later children draw over earlier ones, so the order of
 * creation is also the order of the layers. The returned pointers belong to components on the new
 * objects; callers use them to add listeners or change values.
 */
#include "scene/demo/DemoWidgets.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "scene/art/GameArt.h"
#include "scene/demo/DemoArt.h"
#include "scene/demo/DemoStyle.h"

namespace {
constexpr Color SHADOW = Color::RGB8(10, 6, 34, 150);
constexpr Vec2 SHADOW_OFFSET{0, 4};  // canvas units, down

void Stretch(SceneObject& obj) { RectTransform::Of(obj)->StretchToParent(); }
}  // namespace

// Both anchors sit on the parent's top-left corner, where y runs up, so the box's y is negated.
// The pivot is the centre, which keeps scaling centred. A box {20, 30, 200, 100} gets the position
// (20 + 100, -(30 + 50)) = (120, -80).
RectTransform* DemoWidgets::Place(SceneObject& obj, Rect box) {
  RectTransform* rt = RectTransform::Of(obj);
  rt->anchorMin = rt->anchorMax = {0, 1};
  rt->pivot = {0.5f, 0.5f};
  rt->sizeDelta = {box.w, box.h};
  rt->anchoredPosition = {box.x + box.w / 2, -(box.y + box.h / 2)};
  return rt;
}

SceneObject* DemoWidgets::Child(SceneObject& parent, const std::string& name, Rect box) {
  SceneObject* obj = parent.CreateChild(name);
  Place(*obj, box);
  return obj;
}

Image* DemoWidgets::Panel(SceneObject& parent, const std::string& name, Rect box, const Sprite& face,
                          float borderScale) {
  SceneObject* obj = Child(parent, name, box);
  Image* img = obj->AddComponent<Image>();
  img->sprite = face;
  img->type = Image::Type::Sliced;
  img->borderScale = borderScale;
  return img;
}

// The sprite keeps its proportions inside the box, so it may not fill it. It takes no raycasts, so
// a picture laid over a control doesn't swallow the presses.
Image* DemoWidgets::Picture(SceneObject& parent, const std::string& name, Rect box, const Sprite& sprite,
                            Color tint) {
  SceneObject* obj = Child(parent, name, box);
  Image* img = obj->AddComponent<Image>();
  img->sprite = sprite;
  img->preserveAspect = true;
  img->raycastTarget = false;
  img->color = tint;
  return img;
}

// Unshadowed, the text object itself carries the name and sits right under the parent. Shadowed,
// the name goes to a holder with the children "Shadow" and "Text", and the front text is returned.
// A later change to that text doesn't reach the shadow, which is filled once here.
Text* DemoWidgets::Label(SceneObject& parent, const std::string& name, const std::string& text, Rect box, float size,
                         Color color, TextAlignment align, bool display, bool shadowed) {
  auto make = [&](SceneObject& into, const std::string& n, Rect b, Color c) {
    Text* t = Child(into, n, b)->AddComponent<Text>();
    t->text = text;
    t->fontSize = size;
    t->color = c;
    t->alignment = align;
    t->font = display ? DemoStyle::FONT_DISPLAY : DemoStyle::FONT_BODY;
    return t;
  };
  if (!shadowed) return make(parent, name, box, color);
  // The shadow is the first child so it draws beneath; meant for labels whose text stays put.
  SceneObject* holder = Child(parent, name, box);
  Text* shadow = make(*holder, "Shadow", {SHADOW_OFFSET.x, SHADOW_OFFSET.y, box.w, box.h}, SHADOW);
  shadow->richText = false;
  Text* label = make(*holder, "Text", {0, 0, box.w, box.h}, color);
  // Copied from the finished label, so the shadow, with rich text off, gets the characters the
  // label shows rather than its markup.
  shadow->text = label->VisibleText();
  return label;
}

Button* DemoWidgets::MakeButton(SceneObject& parent, const std::string& name, const Sprite& face,
                                const std::string& label, Rect box, float labelSize) {
  SceneObject* obj = Child(parent, name, box);
  Image* img = obj->AddComponent<Image>();
  img->sprite = face;
  img->type = Image::Type::Sliced;
  // Whole-pixel borders: half size for the small faces.
  img->borderScale = box.h >= 110 ? 1.f : 0.5f;
  Button* button = obj->AddComponent<Button>();
  button->pressedColor = Color::RGB8(215, 215, 215);
  // The face's lower lip is about a tenth of its height: centre the label on the upper part.
  Label(*obj, "Label", label, {0, -box.h * 0.05f, box.w, box.h}, labelSize, DemoStyle::TEXT,
        TextAlignment::MiddleCenter, true, true);
  // The listener holds a Ref and checks it, so a click that arrives after the object is gone does
  // nothing.
  Ref<SceneObject> self(obj);
  button->onClick.AddPersistentListener([self] {
    if (!self) return;
    // A punch still running is ended first, so quick presses don't pile their scaling up.
    Tweens::KillTweensOf(self->transform, true);
    Tweens::PunchScale(self->transform, {0.08f, 0.08f, 0}, 0.25f, 6, 0.6f);
  });
  return button;
}

// Builds the track inside the slider's box, with the fill and then the handle as its children, so
// the handle draws on top. The range and the rects are set before the value, because the value is
// what places the fill and the handle.
Slider* DemoWidgets::MakeSlider(SceneObject& parent, const std::string& name, Rect box, int steps, int value) {
  const GameArt& art = GameArt::Get();
  SceneObject* obj = Child(parent, name, box);
  Slider* slider = obj->AddComponent<Slider>();
  slider->wholeNumbers = true;
  slider->SetMaxValue(float(steps));

  // The track's own height keeps its rounded ends whole; the handle may overhang it.
  const float trackH = 32, inset = 20, handle = 56;
  // Centred in height and inset at both ends: a 440 by 60 box gives a track at (20, 14), 400 wide
  // and 32 high.
  SceneObject* track = Child(*obj, "Track", {inset, (box.h - trackH) / 2, box.w - 2 * inset, trackH});
  Image* trackImg = track->AddComponent<Image>();
  trackImg->sprite = art.barTrack;
  trackImg->type = Image::Type::Sliced;

  SceneObject* fill = track->CreateChild("Fill");
  Stretch(*fill);
  Image* fillImg = fill->AddComponent<Image>();
  fillImg->sprite = art.barFill;
  fillImg->type = Image::Type::Sliced;
  fillImg->raycastTarget = false;

  SceneObject* knob = track->CreateChild("Handle");
  RectTransform* knobRt = RectTransform::Of(*knob);
  knobRt->anchorMin = {0, 0.5f};
  knobRt->anchorMax = {0, 0.5f};
  knobRt->sizeDelta = {handle, handle};
  Image* ring = knob->AddComponent<Image>();
  ring->sprite = art.circle;
  ring->color = DemoStyle::TEXT;
  // Half the handle's size and centred in it: for 56, a 28-unit dot starting at 14. It takes no
  // raycasts, so the ring beneath stays the part that is pressed.
  Image* dot = Child(*knob, "Dot", {handle * 0.25f, handle * 0.25f, handle * 0.5f, handle * 0.5f})
                   ->AddComponent<Image>();
  dot->sprite = DemoArt::Get().handleDot;
  dot->raycastTarget = false;

  slider->fillRect = RectTransform::Of(*fill);
  slider->handleRect = knobRt;
  slider->targetGraphic = ring;
  // Shows the starting value without telling listeners, as nothing has been changed by the player
  // yet.
  slider->SetValueWithoutNotify(float(value));
  return slider;
}

// Three layers: the dark back on the object itself, the lit face over it, and the label last so it
// stays readable in both states. The toggle shows or hides only the lit face. A null group leaves
// the segment on its own, not exclusive with others.
Toggle* DemoWidgets::MakeSegment(SceneObject& parent, const std::string& name, const std::string& label, Rect box,
                                 ToggleGroup* group) {
  const GameArt& art = GameArt::Get();
  SceneObject* obj = Child(parent, name, box);
  Image* back = obj->AddComponent<Image>();
  back->sprite = DemoArt::Get().segmentOff;
  back->type = Image::Type::Sliced;
  back->borderScale = 0.5f;
  Toggle* toggle = obj->AddComponent<Toggle>();

  SceneObject* on = obj->CreateChild("On");
  Stretch(*on);
  Image* lit = on->AddComponent<Image>();
  lit->sprite = art.buttonOrange;
  lit->type = Image::Type::Sliced;
  lit->borderScale = back->borderScale;
  lit->raycastTarget = false;
  Label(*obj, "Label", label, {0, -box.h * 0.05f, box.w, box.h}, DemoStyle::BODY_SIZE, DemoStyle::TEXT,
        TextAlignment::MiddleCenter, true, true);

  toggle->graphic = lit;
  if (group) toggle->SetGroup(group);
  return toggle;
}

// Works like MakeSegment without the label: the off picture stays, and the toggle shows the on
// picture over it. The group may be null here too.
Toggle* DemoWidgets::MakeDot(SceneObject& parent, const std::string& name, Rect box, ToggleGroup* group) {
  SceneObject* obj = Child(parent, name, box);
  Image* back = obj->AddComponent<Image>();
  back->sprite = DemoArt::Get().dotOff;
  Toggle* toggle = obj->AddComponent<Toggle>();
  SceneObject* on = obj->CreateChild("On");
  Stretch(*on);
  Image* lit = on->AddComponent<Image>();
  lit->sprite = DemoArt::Get().dotOn;
  lit->raycastTarget = false;
  toggle->graphic = lit;
  if (group) toggle->SetGroup(group);
  return toggle;
}

InputField* DemoWidgets::MakeInputField(SceneObject& parent, const std::string& name, const std::string& placeholder,
                                        Rect box, int characterLimit) {
  SceneObject* obj = Child(parent, name, box);
  Image* back = obj->AddComponent<Image>();
  back->sprite = DemoArt::Get().well;
  back->type = Image::Type::Sliced;
  back->borderScale = 0.5f;
  InputField* field = obj->AddComponent<InputField>();
  field->characterLimit = characterLimit;
  field->pressedColor = Color::RGB8(230, 230, 230);

  const float inset = 30;
  // The inset is taken from both sides: a 600-wide field leaves 540 for text. The hint and the
  // typed text share this box, so typing starts where the hint stood.
  Rect inner{inset, 0, box.w - 2 * inset, box.h};
  Text* hint = Label(*obj, "Placeholder", placeholder, inner, DemoStyle::BODY_SIZE, DemoStyle::TEXT_DIM);
  Text* text = Label(*obj, "Text", "", inner, DemoStyle::BODY_SIZE, DemoStyle::TEXT);
  // Label texts follow their own wrapping default; a typed line must stay on one line.
  text->wrap = false;
  field->textComponent = text;
  field->placeholder = hint;
  return field;
}

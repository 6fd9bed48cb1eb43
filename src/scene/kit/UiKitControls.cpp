/*
 * Assembles the slider, segment, dot and input field from the kit's nodes, images and labels. Each
 * builder places the control, adds its component, builds the child graphics and then points the
 * component at them, so the component finds its parts by these pointers and not by the children's
 * names. Children are added back to front, since a later one draws over an earlier one.
 */
#include "scene/kit/UiKitControls.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

namespace ui {

Slider* MakeSlider(SceneObject* parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size,
                   const SliderLook& look, int steps, int value) {
  SceneObject* o = Node(parent, name, anchor, pos, size);
  auto* slider = o->AddComponent<Slider>();
  slider->wholeNumbers = true;
  slider->SetMaxValue(float(steps));

  // The inset comes off both ends: a control 600 wide with an inset of 20 has a track of 560.
  SceneObject* track = Node(o, "Track", CENTRE, {0, 0}, {size.x - 2 * look.inset, look.trackHeight});
  AddImage(*track, look.track, Color::White(), true, true);
  SceneObject* fill = Stretch(track, "Fill");
  AddImage(*fill, look.fill, Color::White(), true);

  // A child of the track and not of the control, so its position is measured along the track.
  SceneObject* knob = Node(track, "Handle", {0, 0.5f}, {0, 0}, {look.handleSize, look.handleSize});
  Image* ring = AddImage(*knob, look.handle, look.handleColor, false, true);
  float dot = look.handleSize * 0.5f;
  AddImage(*Node(knob, "Dot", CENTRE, {0, 0}, {dot, dot}), look.handleDot);

  slider->fillRect = RectTransform::Of(*fill);
  slider->handleRect = RectTransform::Of(*knob);
  slider->targetGraphic = ring;
  // Set last, once the range and both rects are in place, and without telling listeners, as
  // building is no user change.
  slider->SetValueWithoutNotify(float(value));
  return slider;
}

Toggle* MakeSegment(SceneObject* parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size,
                    const SegmentLook& look, const std::string& label, ToggleGroup* group) {
  Image* back = MakePanel(parent, name, anchor, pos, size, look.off, look.borderScale);
  SceneObject* o = &back->Object();
  auto* toggle = o->AddComponent<Toggle>();
  // Added before the caption, so the label stays readable over the lit face.
  Image* lit = AddImage(*Stretch(o, "On"), look.on, Color::White(), true);
  lit->borderScale = look.borderScale;
  AddCaption(*o, label, look.caption);
  toggle->graphic = lit;
  // Without a group the toggle stands alone.
  if (group) toggle->SetGroup(group);
  return toggle;
}

Toggle* MakeDot(SceneObject* parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size, const DotLook& look,
                ToggleGroup* group) {
  SceneObject* o = Node(parent, name, anchor, pos, size);
  AddImage(*o, look.off, Color::White(), false, true);
  auto* toggle = o->AddComponent<Toggle>();
  toggle->graphic = AddImage(*Stretch(o, "On"), look.on);
  if (group) toggle->SetGroup(group);
  return toggle;
}

InputField* MakeInputField(SceneObject* parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size,
                           const FieldLook& look, const std::string& placeholder, int characterLimit) {
  Image* back = MakePanel(parent, name, anchor, pos, size, look.well, look.borderScale);
  auto* field = back->Object().AddComponent<InputField>();
  field->characterLimit = characterLimit;
  field->pressedColor = look.pressedColor;

  // A well 500 wide with an inset of 30 leaves 440 for both the hint and the typed text, so they
  // start at the same edge.
  Vec2 inner{size.x - 2 * look.inset, size.y};
  Text* hint = MakeLabel(&back->Object(), "Placeholder", CENTRE, {0, 0}, inner, placeholder, look.placeholder);
  Text* text = MakeLabel(&back->Object(), "Text", CENTRE, {0, 0}, inner, "", look.text);
  text->wrap = false;  // a field is one line, whatever its type wraps elsewhere
  field->textComponent = text;
  field->placeholder = hint;
  return field;
}

}  // namespace ui

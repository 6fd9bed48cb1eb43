#pragma once
#include <string>

#include "scene/kit/UiKit.h"

class InputField;
class Slider;
class Toggle;
class ToggleGroup;

// The kit's value controls, placed as in UiKit.h; each takes its look, so any screen's art fits.
namespace ui {
// A sliced track with a fill, and a round handle with a dot that may overhang the track.
struct SliderLook {
  Sprite track, fill, handle, handleDot;
  Color handleColor = TEXT;
  float trackHeight = 32;  // the track's own height keeps its rounded ends whole
  float inset = 20;        // track ends in from the control's sides, so the handle stays inside
  float handleSize = 56;
};

// One segment of a segmented switch: the off face, and the lit face drawn over it while on.
struct SegmentLook {
  Sprite off, on;
  float borderScale = 1;
  Caption caption;
};

// A page-indicator dot: the off picture, and the lit one drawn over it while on.
struct DotLook {
  Sprite off, on;
};

struct FieldLook {
  Sprite well;
  float borderScale = 1;
  float inset = 30;  // the text's margin from the well's sides
  TextStyle text, placeholder;
  Color pressedColor = Color::RGB8(230, 230, 230);
};

// Whole values 0..steps, so the fill ends on whole pixels.
Slider* MakeSlider(SceneObject* parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size,
                   const SliderLook& look, int steps, int value);
Toggle* MakeSegment(SceneObject* parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size,
                    const SegmentLook& look, const std::string& label, ToggleGroup* group);
Toggle* MakeDot(SceneObject* parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size, const DotLook& look,
                ToggleGroup* group);
InputField* MakeInputField(SceneObject* parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size,
                           const FieldLook& look, const std::string& placeholder, int characterLimit);
}  // namespace ui

#pragma once
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Sprite.h"
#include "engine/ui/TextAlignment.h"

class Button;
class Image;
class InputField;
class RectTransform;
class SceneObject;
class Slider;
class Text;
class Toggle;
class ToggleGroup;

// Builders for the demo's interface pieces in one consistent look. Boxes are in canvas units,
// measured from the parent's top-left corner with y running down, as a layout sketch reads.
class DemoWidgets {
 public:
  // Anchors obj to its parent's top left and places its centre at the box's centre.
  static RectTransform* Place(SceneObject& obj, Rect box);
  static SceneObject* Child(SceneObject& parent, const std::string& name, Rect box);

  // A rounded nine-slice panel with its soft shadow, in one of the demo's baked colours.
  static Image* Panel(SceneObject& parent, const std::string& name, Rect box, const Sprite& face,
                      float borderScale = 1);
  static Image* Picture(SceneObject& parent, const std::string& name, Rect box, const Sprite& sprite,
                        Color tint = Color::White());
  // A text; a shadowed one (for fixed texts) gets a soft dark copy behind it.
  static Text* Label(SceneObject& parent, const std::string& name, const std::string& text, Rect box, float size,
                     Color color, TextAlignment align = TextAlignment::MiddleLeft, bool display = false,
                     bool shadowed = false);

  static Button* MakeButton(SceneObject& parent, const std::string& name, const Sprite& face,
                            const std::string& label, Rect box, float labelSize);
  // A track with a fill and a round handle; whole values 0..steps, so the fill ends on whole pixels.
  static Slider* MakeSlider(SceneObject& parent, const std::string& name, Rect box, int steps, int value);
  // A segment of a segmented switch: dark when off, lit when on.
  static Toggle* MakeSegment(SceneObject& parent, const std::string& name, const std::string& label, Rect box,
                             ToggleGroup* group);
  // A small round dot for page indicators.
  static Toggle* MakeDot(SceneObject& parent, const std::string& name, Rect box, ToggleGroup* group);
  static InputField* MakeInputField(SceneObject& parent, const std::string& name, const std::string& placeholder,
                                    Rect box, int characterLimit);
};

#pragma once
#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/UiControl.h"
#include "engine/ui/UiEvent.h"

class Image;
class Text;
class UiClip;

// A one-line text entry. A press focuses it; while focused, typed text (from the keyboard or a
// script, through Input::TypedText, or pasted with Control+V) is appended up to characterLimit
// characters, Backspace deletes the last character, Return or Escape ends the entry (as does a
// press elsewhere). The text shows
// in textComponent, placeholder shows while it is empty, and a caret blinks after the text. The
// platform's on-screen keyboard is up while the field has the focus.
class InputField : public UiControl {
 public:
  Ref<Text> textComponent;
  Ref<UiGraphic> placeholder;
  int characterLimit = 0;       // 0: no limit; counted in characters, not bytes
  float caretBlinkRate = 1.7f;  // blinks per second
  float caretWidth = 4;
  UiEvent<const std::string&> onValueChanged;
  UiEvent<const std::string&> onEndEdit;

  const std::string& text() const { return text_; }
  void SetText(const std::string& t);  // cut to the limit; notifies when it changed
  void SetTextWithoutNotify(const std::string& t);
  bool isFocused() const { return focused_; }
  void ActivateInputField();    // takes the focus, as a press does
  void DeactivateInputField();  // ends the entry

  void OnPointerDown(const PointerEvent&) override;
  void OnSelect() override;
  void OnDeselect() override;
  void OnLayoutPass() override;
  void Update() override;

 private:
  void Set(const std::string& t, bool notify);
  void UpdateScroll();
  void UpdateCaret();
  std::string text_;
  bool focused_ = false;
  double focusTime_ = 0;
  Ref<Image> caret_;
  Ref<UiClip> clip_;
};

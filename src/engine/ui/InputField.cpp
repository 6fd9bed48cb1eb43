#include "engine/ui/InputField.h"

#include <cmath>

#include "engine/core/Input.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TextEntry.h"
#include "engine/core/Time.h"
#include "engine/core/Utf8.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiClip.h"

namespace {
// Direction overrides and isolates (U+202A-U+202E, U+2066-U+2069) make text read other than it is
// stored: an account "moc.lapyap@" that shows as "@paypal.com".
bool IsDirectionControl(uint32_t c) { return (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069); }

// Keeps printable characters only: a pasted newline or tab has no place in one line, nor a direction
// control. Ill-formed bytes become U+FFFD, so the text handed on is always well-formed.
std::string Printable(const std::string& s) {
  std::string out;
  for (size_t i = 0; i < s.size();) {
    const utf8::Sequence c = utf8::Read(s, i);
    if (c.state != utf8::State::Complete)
      out += utf8::REPLACEMENT_TEXT;
    else if (c.codePoint >= 0x20 && c.codePoint != 0x7F && !IsDirectionControl(c.codePoint))
      out.append(s, i, c.length);
    i += c.length;
  }
  return out;
}
}  // namespace

void InputField::Set(const std::string& t, bool notify) {
  // Filtered before it is counted, so dropped characters do not use up the limit.
  std::string v = Printable(t);
  if (characterLimit > 0) {
    size_t i = 0;
    // n counts characters while i advances in bytes, so the cut never splits one: a limit of 2 on
    // "aéb" keeps 3 bytes.
    for (int n = 0; i < v.size() && n < characterLimit; ++n) i += utf8::CharLength(v, i);
    v.resize(i);
  }
  // Compared after filtering and cutting, so typing beyond the limit changes nothing and notifies
  // no one.
  if (v == text_) return;
  text_ = std::move(v);
  if (textComponent) textComponent->text = text_;
  if (notify) onValueChanged.Invoke(text_);
}

void InputField::SetText(const std::string& t) { Set(t, true); }
void InputField::SetTextWithoutNotify(const std::string& t) { Set(t, false); }

void InputField::ActivateInputField() {
  // Going through SetSelected also deselects the control that had the focus; OnSelect is called
  // directly only when there is no event system.
  if (EventSystem* es = EventSystem::Current())
    es->SetSelected(this);
  else
    OnSelect();
}

void InputField::DeactivateInputField() {
  EventSystem* es = EventSystem::Current();
  if (es && es->Selected() == this)
    es->SetSelected(nullptr);
  else
    OnDeselect();
}

void InputField::OnPointerDown(const PointerEvent&) {}  // focus comes with the press (EventSystem selects)

void InputField::OnSelect() {
  if (focused_) return;
  focused_ = true;
  focusTime_ = Time::unscaledTimeAsDouble();
  TextEntry::ShowKeyboard(true);
}

void InputField::OnDeselect() {
  // Lets onEndEdit fire once per focus, however often the entry is ended. The event comes last,
  // when the field is already unfocused.
  if (!focused_) return;
  focused_ = false;
  TextEntry::ShowKeyboard(false);
  UpdateCaret();
  onEndEdit.Invoke(text_);
}

void InputField::Update() {
  if (!focused_) return;
  if (!interactable) {
    DeactivateInputField();
    return;
  }
  // Edits are gathered in a copy, Backspace first, then typed text, then the paste, and handed
  // over as one change. Backspace and "x" in the same frame turn "ab" into "ax".
  std::string t = text_;
  if (Input::GetKeyDown(KeyCode::Backspace)) utf8::PopBack(t);
  t += Input::TypedText();
  if (Input::GetKey(KeyCode::Control) && Input::GetKeyDown(KeyCode::V)) t += TextEntry::Clipboard();
  if (t != text_) {
    SetText(t);
    focusTime_ = Time::unscaledTimeAsDouble();  // the caret stays lit while typing
  }
  // Checked after the text is stored, so characters typed in the same frame as Return are part of
  // what onEndEdit receives.
  if (Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::Escape)) DeactivateInputField();
}

void InputField::OnLayoutPass() {
  UiControl::OnLayoutPass();
  if (textComponent) {
    textComponent->richText = false;  // what the player types is shown as typed
    textComponent->wrap = false;      // one line, scrolled rather than wrapped
    textComponent->text = text_;
  }
  if (placeholder) placeholder->SetEnabled(text_.empty());
  UpdateScroll();
  UpdateCaret();
}

void InputField::UpdateScroll() {
  if (!textComponent) return;
  Text& tc = *textComponent;
  RectTransform* trt = tc.rectTransform();
  if (!trt) return;
  // What is typed stays inside the text's box: the line is clipped there, and scrolled so its end,
  // where the caret stands, is in view.
  if (!clip_) {
    clip_ = tc.Object().GetComponent<UiClip>();
    if (!clip_) clip_ = tc.Object().AddComponent<UiClip>();
    clip_->clipsSelf = true;
  }
  const TextLayout& l = tc.Layout();
  const float width = l.lines.empty() ? 0 : l.lines.back().width;
  const float room = trt->Size().x;
  const float aligned = (room - width) * AlignmentX(tc.alignment);
  tc.scrollX = width + caretWidth <= room ? 0 : room - caretWidth - width - aligned;
}

void InputField::UpdateCaret() {
  if (!textComponent) return;
  bool lit = focused_ && std::fmod((Time::unscaledTimeAsDouble() - focusTime_) * caretBlinkRate, 1.0) < 0.5;
  if (!caret_ && !focused_) return;
  if (!caret_) {
    SceneObject* o = textComponent->Object().CreateChild("Caret");
    RectTransform::Of(*o);
    caret_ = o->AddComponent<Image>();
    caret_->raycastTarget = false;
  }
  caret_->SetEnabled(lit);
  if (!lit) return;
  Text& tc = *textComponent;
  RectTransform* trt = tc.rectTransform();
  RectTransform* crt = caret_->rectTransform();
  if (!trt || !crt) return;
  const TextLayout& l = tc.Layout();
  float width = l.lines.empty() ? 0 : l.lines.back().width;
  Vec2 size = trt->Size();
  float x = (size.x - width) * AlignmentX(tc.alignment) + tc.scrollX + width;
  float h = l.lineHeight > 0 ? l.lineHeight : tc.fontSize * 1.2f;
  float top = (size.y - std::max(l.height, h)) * AlignmentY(tc.alignment);
  crt->anchorMin = crt->anchorMax = {0, 1};
  crt->pivot = {0, 1};
  crt->sizeDelta = {caretWidth, h};
  crt->anchoredPosition = {std::min(x, size.x - caretWidth), -top};
  caret_->color = tc.color;
}

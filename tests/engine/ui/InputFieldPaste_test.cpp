/*
 * Checks that Control+V appends clipboard text to a focused input field and that the keyboard is
 * requested only around focus. PasteField installs two TextEntry callbacks, one logging each show
 * or hide and the other returning the `clipboard` member, which a test sets before it pastes. A
 * tap gives the field focus, and Chord then plays the key events through the fixture's queue.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/core/TextEntry.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

namespace {
// A field over a platform whose keyboard and clipboard the test sees.
struct PasteField : UiFixture {
  SceneObject* obj = Box("Field", {540, 960}, {600, 100});
  InputField* field = nullptr;
  std::string clipboard;
  std::vector<bool> keyboard;  // every show and hide, in order
  PasteField() {
    obj->AddComponent<Image>();
    field = obj->AddComponent<InputField>();
    field->textComponent = Box("Text", {300, 50}, {580, 90}, obj)->AddComponent<Text>();
    field->characterLimit = 12;
    TextEntry::Install({[this](bool on) { keyboard.push_back(on); }, [this] { return clipboard; }});
  }
  // The installed callbacks capture `this`, so they must be removed before the fixture's members
  // go away.
  ~PasteField() { TextEntry::Uninstall(); }
  // Keys held down together this frame, released the next.
  void Chord(std::vector<KeyCode> keys) {
    // All the downs share one queued step so that Control is already held in the frame that sees
    // V.
    feed.push_back([keys] {
      for (KeyCode k : keys) Input::FeedKeyDown(k);
    });
    feed.push_back([keys] {
      for (KeyCode k : keys) Input::FeedKeyUp(k);
    });
    Run();
  }
};

TEST(InputFieldPasteTest, ControlVAppendsTheClipboardWhileFocusedUpToTheLimit) {
  struct Case {
    const char* what;
    std::vector<KeyCode> keys;
    const char* clipboard;
    const char* typedBefore;
    const char* result;
  } cases[] = {
      {"a paste", {KeyCode::Control, KeyCode::V}, "me@mail.org", "", "me@mail.org"},
      {"after typed text", {KeyCode::Control, KeyCode::V}, "mail.org", "me@", "me@mail.org"},
      {"cut at the limit", {KeyCode::Control, KeyCode::V}, "a-very-long-account", "", "a-very-long-"},
      {"a line break dropped", {KeyCode::Control, KeyCode::V}, "ab\ncd", "", "abcd"},
      {"V alone pastes nothing", {KeyCode::V}, "me@mail.org", "x", "x"},
      {"an empty clipboard", {KeyCode::Control, KeyCode::V}, "", "x", "x"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PasteField f;
    f.clipboard = c.clipboard;
    f.Tap({540, 960});
    ASSERT_TRUE(f.field->isFocused());
    // The earlier text counts towards the limit of 12: "me@" plus "mail.org" makes 11 and fits,
    // while "a-very-long-account" is cut after its twelfth character.
    f.field->SetText(c.typedBefore);
    f.Chord(c.keys);
    EXPECT_EQ(f.field->text(), c.result);
  }
}

TEST(InputFieldPasteTest, PastesNothingWithoutTheFocusAndShowsTheKeyboardOnlyWhileFocused) {
  PasteField f;
  f.clipboard = "me@mail.org";
  f.Chord({KeyCode::Control, KeyCode::V});
  EXPECT_EQ(f.field->text(), "");
  EXPECT_TRUE(f.keyboard.empty());
  f.Tap({540, 960});
  f.Tap({540, 300});  // a press elsewhere ends the entry
  // The first tap logs the show and the second the hide.
  EXPECT_EQ(f.keyboard, (std::vector<bool>{true, false}));
}
}  // namespace

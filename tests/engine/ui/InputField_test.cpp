#include "engine/ui/InputField.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDrawList.h"

namespace {

// A field with its text and placeholder children, recording every change and end of entry.
struct Field : UiFixture {
  SceneObject* obj = Box("Field", {540, 960}, {600, 100});
  InputField* field;
  Text* text;
  Text* hint;
  std::vector<std::string> changes, ends;
  const Vec2 inside{540, 960}, outside{540, 300};
  Field() {
    obj->AddComponent<Image>();
    field = obj->AddComponent<InputField>();
    text = Box("Text", {300, 50}, {580, 90}, obj)->AddComponent<Text>();
    hint = Box("Placeholder", {300, 50}, {580, 90}, obj)->AddComponent<Text>();
    hint->text = "Enter account";
    field->textComponent = text;
    field->placeholder = hint;
    field->onValueChanged.AddListener([this](const std::string& s) { changes.push_back(s); });
    field->onEndEdit.AddListener([this](const std::string& s) { ends.push_back(s); });
  }
  void Type(const std::string& s) {
    feed.push_back([s] { Input::FeedText(s); });
    Run();
  }
  void Key(KeyCode k) {
    feed.push_back([k] { Input::FeedKeyDown(k); });
    // The release is a step of its own, so pressing the same key again counts as a new press.
    feed.push_back([k] { Input::FeedKeyUp(k); });
    Run();
  }
};

}  // namespace

TEST(UiInputField, TypesOnlyWhileFocusedAndEndsOnAPressElsewhere) {
  Field f;
  f.Type("ignored");
  EXPECT_EQ(f.field->text(), "");
  f.Tap(f.inside);
  EXPECT_TRUE(f.field->isFocused());
  f.Type("pay");
  f.Type("er@x");
  f.Key(KeyCode::Backspace);
  EXPECT_EQ(f.field->text(), "payer@");
  // One change is reported for each batch of text fed, not for each character, and it carries the
  // whole new value.
  EXPECT_EQ(f.changes, (std::vector<std::string>{"pay", "payer@x", "payer@"}));
  f.Layout();
  EXPECT_EQ(f.text->text, "payer@");
  EXPECT_FALSE(f.hint->enabled());  // the placeholder hides once there is text
  f.Tap(f.outside);
  EXPECT_FALSE(f.field->isFocused());
  EXPECT_EQ(f.ends, (std::vector<std::string>{"payer@"}));
  f.Type("more");
  EXPECT_EQ(f.field->text(), "payer@");
}

TEST(UiInputField, ReturnEndsTheEntryOnce) {
  Field f;
  f.Tap(f.inside);
  f.Type("abc");
  f.Key(KeyCode::Return);
  EXPECT_FALSE(f.field->isFocused());
  f.Tap(f.outside);
  // Return has already ended the entry, so the tap outside must not report a second end.
  EXPECT_EQ(f.ends, (std::vector<std::string>{"abc"}));
}

TEST(UiInputField, LimitCountsCharactersAndControlCharactersAreDropped) {
  // Multi-byte characters count as one; a backspace removes the whole character.
  Field f;
  f.field->characterLimit = 4;
  f.Tap(f.inside);
  f.Type("é\tü\nab cd");
  // The tab and the line break are dropped before counting, so é, ü, a and b fill the limit of 4
  // and " cd" is lost.
  EXPECT_EQ(f.field->text(), "éüab");
  f.Key(KeyCode::Backspace);
  f.Key(KeyCode::Backspace);
  f.Key(KeyCode::Backspace);
  EXPECT_EQ(f.field->text(), "é");
  f.Key(KeyCode::Backspace);
  f.Key(KeyCode::Backspace);  // on an empty field: nothing, no change event
  EXPECT_EQ(f.field->text(), "");
  EXPECT_EQ(f.changes.back(), "");
  // One change for the typed batch and four for the backspaces that removed something.
  EXPECT_EQ(f.changes.size(), 5u);
  f.field->SetText("<color=red>typed</color>");
  f.Layout();
  // The limit of 4 holds for SetText too, hence four characters of the tag.
  EXPECT_EQ(f.text->VisibleText(), "<col");  // what was typed shows as typed, tags included
}

// A text longer than its box is clipped to the box and scrolled so its end, where the caret stands,
// stays in view; a short one stays where its alignment puts it.
TEST(UiInputField, ALongTextIsClippedToItsBoxAndScrolledToKeepTheCaretInView) {
  struct Case {
    const char* what;
    std::string typed;
    bool scrolls;
  } cases[] = {
      {"a short address", "me@x.io", false},
      {"a long address", std::string(60, 'w') + "@example.com", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Field f;
    f.Tap(f.inside);
    f.Type(c.typed);
    f.Layout();
    const float room = f.text->rectTransform()->Size().x;
    const float width = f.text->Layout().lines.at(0).width;
    ASSERT_EQ(width > room, c.scrolls) << width << " of " << room;
    if (c.scrolls) {
      // The line's end (and the caret after it) lies inside the box, at its right edge.
      EXPECT_FLOAT_EQ(f.text->scrollX, room - f.field->caretWidth - width);
    } else {
      EXPECT_EQ(f.text->scrollX, 0.f);
    }
    bool textClipped = false, caretClipped = false;
    const Rect box = f.text->rectTransform()->rect();
    UiDrawList list;
    for (const UiDrawEntry& e : list.Of(*f.canvasObject)) {
      if (e.graphic == f.text) textClipped = e.clipped && e.clip.w == box.w && e.clip.h == box.h;
      if (e.graphic && e.graphic->Object().name == "Caret") {
        caretClipped = e.clipped && e.clip.w == box.w;
        const Vec2 at = e.graphic->rectTransform()->anchoredPosition;
        EXPECT_LE(at.x + f.field->caretWidth, room) << "the caret stays in the box";
        EXPECT_GE(at.x, 0.f);
      }
    }
    EXPECT_TRUE(textClipped) << "the text is drawn only inside its box";
    EXPECT_TRUE(caretClipped);
  }
}

// Direction overrides and isolates are dropped like control characters: what is stored reads as shown.
TEST(UiInputField, DirectionControlsAreDropped) {
  Field f;
  f.Tap(f.inside);
  // U+202A..U+202E, U+2066..U+2069 between the letters; U+200F (a plain mark) and U+2065 stay.
  f.Type("a\u202Ab\u202Bc\u202Cd\u202De\u202Ef\u2066g\u2067h\u2068i\u2069j\u200Fk\u2065l");
  EXPECT_EQ(f.field->text(), "abcdefghij\u200Fk\u2065l");
  f.field->SetText("\u202Emoc.lapyap@em");
  EXPECT_EQ(f.field->text(), "moc.lapyap@em");
}

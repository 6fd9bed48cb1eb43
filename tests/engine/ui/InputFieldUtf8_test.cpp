/*
 * Runs the shared UTF-8 cases through one input field, first with a limit of 0, which keeps the
 * whole text, then with a limit of 2.
 */
#include <gtest/gtest.h>

#include <string>

#include "UiFixture.h"
#include "engine/ui/InputField.h"
#include "support/Utf8Cases.h"

TEST(UiInputFieldUtf8, HoldsTheSharedTableWellFormedAndCountsItsPieces) {
  UiFixture ui;
  InputField* field = ui.Box("Field", {540, 960}, {600, 100})->AddComponent<InputField>();
  for (const Utf8Case& c : Utf8Cases()) {
    SCOPED_TRACE(c.scenario);
    // Undoes the limit of 2 left by the previous case.
    field->characterLimit = 0;
    field->SetText(c.text);
    EXPECT_EQ(field->text(), c.wellFormed);
    // A limit keeps whole pieces: each ill-formed one is one character.
    std::string firstTwo;
    // An ill-formed piece is expected as the bytes of U+FFFD.
    for (size_t k = 0; k < 2 && k < c.pieces.size(); ++k) firstTwo += c.codePoints[k] == 0xFFFD ? "\xEF\xBF\xBD" : c.pieces[k];
    field->characterLimit = 2;
    field->SetText(c.text);
    EXPECT_EQ(field->text(), firstTwo);
  }
}

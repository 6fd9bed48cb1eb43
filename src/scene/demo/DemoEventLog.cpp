/*
 * Turns each event into a text row placed first both among the children and in rows_, then drops
 * rows from the far end until maxRows remain. The layout group on the same object arranges what is
 * left.
 */
#include "scene/demo/DemoEventLog.h"

#include "engine/core/Scene.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "scene/demo/DemoStyle.h"

void DemoEventLog::Add(const std::string& richText) {
  SceneObject* row = Object().CreateChild("Row" + std::to_string(++added_));
  RectTransform* rt = RectTransform::Of(*row);
  rt->sizeDelta = {0, rowHeight};
  Text* t = row->AddComponent<Text>();
  t->text = richText;
  t->font = DemoStyle::FONT_BODY;
  t->fontSize = fontSize;
  t->color = DemoStyle::TEXT;
  t->wrap = false;
  t->alignment = TextAlignment::MiddleLeft;
  // Must match the insertion at the front of rows_, so that index 0 is also the top row.
  row->SetSiblingIndex(0);
  rows_.insert(rows_.begin(), Ref<Text>(t));

  // A new row fades in; the oldest one leaves.
  t->color.a = 0;
  Tweens::Fade(*t, 1, 0.3f);
  // With maxRows at 4, a fifth event removes the first. A row whose text is already gone is just
  // popped.
  while (int(rows_.size()) > maxRows) {
    if (Text* old = rows_.back().Get()) Object().scene->Destroy(old->ObjectPtr());
    rows_.pop_back();
  }
  if (auto* layout = GetComponent<VerticalLayoutGroup>()) layout->SetLayoutDirty();
}

std::string DemoEventLog::RowText(size_t index) const {
  if (index >= rows_.size() || !rows_[index]) return {};
  return rows_[index]->VisibleText();
}

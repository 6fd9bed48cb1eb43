#include "scene/startup/LoadingPanel.h"

#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiCanvas.h"
#include "scene/GameSceneParts.h"
#include "scene/UiKit.h"
#include "scene/art/GameArt.h"

void BuildLoadingPanel(GameSceneParts& parts) {
  const GameArt& art = *parts.art;
  SceneObject* loading = parts.scene->CreateObject("Loading");
  loading->AddComponent<UiCanvas>()->sortOrder = 10;
  RectTransform::Of(*loading);
  SceneObject* bg = ui::Stretch(loading, "Backdrop");
  ui::AddImage(*bg, art.background, Color::White(), false, true);
  ui::MakePicture(loading, "Target", ui::CENTRE, {0, 260}, {420, 420}, art.wood.whole);
  SceneObject* title = ui::Node(loading, "Title", ui::CENTRE, {0, -60}, {900, 140});
  ui::AddText(*title, "PELMORA", 120, TextAlignment::MiddleCenter, ui::GOLD);
  SceneObject* status = ui::Node(loading, "Status", ui::CENTRE, {0, -200}, {900, 80});
  ui::AddText(*status, "Connecting", 52, TextAlignment::MiddleCenter, ui::TEXT_DIM);
  parts.loading = loading;
}

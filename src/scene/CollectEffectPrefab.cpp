#include "scene/CollectEffectPrefab.h"

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "game/core/GameHandler.h"
#include "game/rewards/CollectEffect.h"
#include "scene/kit/GameSceneParts.h"
#include "scene/kit/UiKit.h"
#include "scene/art/GameArt.h"

namespace {
// Where the icons sit around the burst's centre (canvas units): a loose heap of seven notes.
const std::vector<Vec2> ICON_OFFSETS = {{0, 0},     {-150, 40}, {140, 60},  {-70, -110},
                                        {90, -90},  {-200, -60}, {200, -40}};
constexpr Vec2 ICON_SIZE{150, 84};
constexpr float BURST_HEIGHT = 1050;  // canvas height of the burst's centre, over the target
constexpr float BOB_RISE = 70;        // how far each icon lifts before it flies
}  // namespace

void BuildCollectEffect(GameSceneParts& parts) {
  GameHandler& gh = *parts.handler;
  const Sprite note = parts.art->paypalNote;
  gh.collectEffectObj = Prefab{"CollectEffect", [note](SceneObject& o) {
                                 ui::Place(o, {0.5f, 0}, {0, BURST_HEIGHT}, {600, 300});
                                 auto* effect = o.AddComponent<CollectEffect>();
                                 effect->duration = 0.3f;
                                 effect->gap = 0.07f;
                                 effect->moveYDuration = 0.22f;
                                 effect->moveYLoops = 2;  // up and back down, then off to the balance
                                 effect->ease1 = Ease::OutBack;
                                 effect->ease2 = Ease::OutQuad;
                                 for (size_t i = 0; i < ICON_OFFSETS.size(); ++i) {
                                   SceneObject* icon = ui::Node(&o, "Icon" + std::to_string(i), {0.5f, 0.5f},
                                                                ICON_OFFSETS[i], ICON_SIZE);
                                   ui::AddImage(*icon, note)->preserveAspect = true;
                                 }
                                 // World height of the bob: the template is always made under the full-screen
                                 // effects layer, where world and canvas units agree.
                                 effect->moveY = BURST_HEIGHT + BOB_RISE;
                               }};
}

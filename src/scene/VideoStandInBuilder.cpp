#include "scene/VideoStandInBuilder.h"

#include "engine/core/SceneObject.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiCanvas.h"
#include "game/sdk/VideoStandIn.h"
#include "scene/art/GameArt.h"
#include "scene/kit/GameSceneParts.h"
#include "scene/kit/UiKit.h"
#include "scene/popups/PopupArt.h"

namespace {
// English until the translation table exists.
constexpr const char* VIDEO_TEXT = "Video";
// English until the translation table exists.
constexpr const char* REWARD_AFTER_TEXT = "Your reward comes when the video ends";
constexpr int SORT_ORDER = 5;     // over the HUD and its popups, under the loading screen
constexpr float BLEED = 4;        // canvases beyond each edge: a window wider than the canvas is covered too
constexpr Vec2 FRAME_POS{0, 60}, FRAME_SIZE{960, 1320};
constexpr float TARGET_Y = 100, TARGET_SIZE = 520;
constexpr float STUCK_FROM_CENTRE = 365;  // a landed knife's middle: its tip just inside the wood
constexpr Vec2 KNIFE_SIZE{80, 320};
constexpr float KNIFE_REST_Y = -460;
constexpr Color DARK = Color::RGB8(6, 4, 20);
constexpr Color CHIP = Color::RGB8(10, 6, 30, 190);
}  // namespace

void BuildVideoStandIn(GameSceneParts& parts) {
  const GameArt& art = *parts.art;
  SceneObject* root = ui::Stretch(parts.gameRoot, "VideoStandIn");
  root->AddComponent<UiCanvas>()->sortOrder = SORT_ORDER;
  auto* video = root->AddComponent<VideoStandIn>();
  video->seconds = 5;

  // Dark to the window's edges, and it takes every press: nothing is thrown or pressed under a video.
  SceneObject* screen = ui::Stretch(root, "Screen");
  RectTransform::Of(*screen)->sizeDelta = {2 * BLEED * REFERENCE_WIDTH, 2 * BLEED * REFERENCE_HEIGHT};
  ui::AddImage(*screen, Sprite{}, DARK, false, true);
  video->screen = screen;

  // The video: the game's own sky with a target turning in it and a knife ready, as a trailer would show.
  SceneObject* content = ui::Node(screen, "Content", ui::CENTRE, {0, 0}, {REFERENCE_WIDTH, REFERENCE_HEIGHT});
  SceneObject* frame = ui::Node(content, "Frame", ui::CENTRE, FRAME_POS, FRAME_SIZE);
  ui::AddImage(*frame, art.background);
  SceneObject* target = ui::Node(frame, "Target", ui::CENTRE, {0, TARGET_Y}, {TARGET_SIZE, TARGET_SIZE});
  video->spinner = target;
  // Knives that land are the target's children under its wood, so they turn with it, tips hidden.
  for (int i = 0; i < 5; ++i) {
    SceneObject* pivot = ui::Node(target, "Stuck" + std::to_string(i), ui::CENTRE, {0, 0}, {10, 10});
    ui::AddImage(*ui::Node(pivot, "Knife", ui::CENTRE, {0, -STUCK_FROM_CENTRE}, KNIFE_SIZE), art.knives[0])
        ->preserveAspect = true;
    pivot->SetActive(false);
    video->stuck.push_back(pivot);
  }
  ui::AddImage(*ui::Stretch(target, "Wood"), art.wood.whole)->preserveAspect = true;
  SceneObject* knife = ui::Node(frame, "Knife", ui::CENTRE, {0, KNIFE_REST_Y}, KNIFE_SIZE);
  ui::AddImage(*knife, art.knives[0])->preserveAspect = true;
  video->thrower = knife;
  video->restY = KNIFE_REST_Y;
  video->hitY = TARGET_Y - STUCK_FROM_CENTRE;

  // Top left what this is; top right the seconds left in a ring.
  SceneObject* chip = ui::Node(frame, "Chip", ui::TOP_LEFT, {140, -70}, {220, 80});
  ui::AddImage(*chip, art.panel, CHIP, true);
  Text* chipText = ui::AddText(*ui::Node(chip, "Text", ui::CENTRE, {0, 2}, {200, 70}), VIDEO_TEXT, 44);
  chipText->bestFit = true;
  chipText->minSize = 24;
  chipText->maxSize = 44;
  SceneObject* ring = ui::Node(frame, "Countdown", ui::TOP_RIGHT, {-90, -90}, {130, 130});
  ui::AddImage(*ring, art.circle, CHIP);
  ui::AddImage(*ui::Stretch(ring, "Rim"), PopupArt::Get().ring, ui::GOLD);
  video->countdown = ui::AddText(*ui::Node(ring, "Seconds", ui::CENTRE, {0, 2}, {110, 100}), "5", 68);

  // Under the picture: how far it has played, and why the player waits.
  SceneObject* bar = ui::Node(content, "Progress", ui::CENTRE, {0, FRAME_POS.y - FRAME_SIZE.y / 2 - 50}, {900, 18});
  ui::AddImage(*bar, art.barTrack, Color::RGB8(255, 255, 255, 60), true);
  SceneObject* fill = ui::Stretch(bar, "Fill");
  ui::AddImage(*fill, art.barFill, ui::GOLD, true);
  auto* slider = bar->AddComponent<Slider>();
  slider->fillRect = RectTransform::Of(*fill);
  slider->interactable = false;
  video->progress = slider;
  Text* caption = ui::AddText(*ui::Node(content, "Caption", ui::CENTRE, {0, FRAME_POS.y - FRAME_SIZE.y / 2 - 120},
                                        {940, 70}),
                              REWARD_AFTER_TEXT, 46, TextAlignment::MiddleCenter, ui::TEXT_DIM);
  caption->bestFit = true;
  caption->minSize = 26;
  caption->maxSize = 46;
  screen->SetActive(false);
}

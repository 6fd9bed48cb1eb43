/*
 * Runs the loop of play, from setting up a stage through handing out and counting knives to moving
 * the player's progress on. Progress and money are kept in PrefKeys, so methods here tend to
 * change a stored value and then rewrite the text showing it. SetPreset starts a stage with a
 * target, a knife count and a first knife, and SuccessfulHit spawns the next one until the last
 * has hit. StageComplete clears up and GainStage advances the counters and calls SetPreset again.
 * After a failure, play resumes through Continue or starts over through ResetStages.
 */
#include "game/core/GameHandler.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "game/core/PrefKeys.h"
#include "game/core/SoundManager.h"
#include "game/core/StageBanner.h"
#include "game/core/StageMarks.h"
#include "game/data/LevelGenerator.h"
#include "game/data/LevelSheet.h"
#include "game/data/GoogleSheetsDataLoad.h"
#include "game/localisation/Translations.h"
#include "game/ui/Navigation.h"

void GameHandler::Awake() { Instance = this; }

void GameHandler::OnDestroy() {
  // A newer handler may have taken the slot already; its pointer must survive this one's end.
  if (Instance == this) Instance = nullptr;
}

void GameHandler::Start() {
  currentLevelReward = CalculateCurrentReward(RewardType::Paypal);
  currentStageReward = CalculateCurrentReward(RewardType::Paypal);
  currentCashReward = CalculateCurrentReward(RewardType::Cash);

  if (remainingChances) remainingChances->text = std::to_string(PrefKeys::Chances.Get());
  currentCash = PrefKeys::Cash.Get();
  currentScore = PrefKeys::PayPalScore.Get();
  if (remainingKnivesTxt) remainingKnivesTxt->text = std::to_string(PrefKeys::Knives3.Get());

  int skin = PrefKeys::CurrentKnife.Get();
  // A stored index outside the sprite list leaves the template's renderer as it is.
  if (knivesRenderer && skin >= 0 && skin < int(knifeSprites.size())) knivesRenderer->sprite = knifeSprites[skin];

  ShowStage();
  ShowMoney();
  ShowThrowHint(PrefKeys::FirstThrowDone.Get() == 0);

  if (cashSlider)
    Tweens::SliderValue(*cashSlider, 1.f, 1.f).SetLoops(Tween::ENDLESS, LoopType::Restart).SetEase(Ease::Linear);
  // Comes after the skin is set, because it spawns the first knife as a copy of the template.
  SetPreset();
}

void GameHandler::ShowStage() {
  int stage = PrefKeys::CurrentStage.Get();
  if (levelText) levelText->text = Translations::InForce("Level") + " " + std::to_string(PrefKeys::CurrentLevel.Get());
  if (stageText) stageText->text = std::to_string(stage) + "/" + std::to_string(STAGES_PER_LEVEL);
  if (stageMarks) stageMarks->Show(stage);
}

void GameHandler::ShowMoney() {
  if (scoreTxt)
    scoreTxt->text = PayPalDisplay(PrefKeys::PayPalScore.Get());
  if (cashTxt) cashTxt->text = std::to_string(PrefKeys::Cash.Get());
}

// Returns -1 without a sheet or a matching row, which SetPreset replaces with the last good count.
// An unreadable cell is reported and yields that count directly.
int GameHandler::KnifeCountFromSheet() {
  LevelGenerator* sheet = LevelGenerator::instance;
  if (!sheet) return -1;
  auto row = LevelSheet::ChooseRow(*sheet, PrefKeys::Level.Get(), PrefKeys::CurrentStage.Get());
  if (!row) return -1;
  auto range = LevelSheet::ParseKnifeRange(sheet->amountOfKnives[*row]);
  if (!range) {
    LevelSheet::ReportBadCell(*row, "amountOfKnives", sheet->amountOfKnives[*row]);
    return lastGoodKnifeCount;
  }
  int count = Random::Range(range->first, range->second);
  lastGoodKnifeCount = count;
  return count;
}

void GameHandler::SetPreset() {
  Log::Info("SetPreset1");
  // Both flags are cleared before the calls below: isBoss is read right after SetupNewTarget, and
  // a stage of one knife raises lastKnife again within SpawnKnife.
  isBoss = false;
  lastKnife = false;
  SetupNewTarget();
  if (isBoss && bossBanner) bossBanner->Play();
  int count = KnifeCountFromSheet();
  // Without a usable row the stage still needs knives; the last good count keeps play going.
  if (count < 1) count = lastGoodKnifeCount;
  SetRemainingKnives(count);
  Log::Info("SetPreset2");
  Log::Info("<color=yellow>" + std::to_string(PrefKeys::Level.Get()) + "</color>");
  SpawnKnife();
  isGameOver = false;
}

void GameHandler::SetRemainingKnives(int noOfKnives) {
  PrefKeys::Knives3.Set(noOfKnives);
  if (remainingKnivesTxt) remainingKnivesTxt->text = "/" + std::to_string(PrefKeys::Knives3.Get());
  // Starts at -1 because handing out the first knife counts it up at once: a stage of 6 begins
  // with 5 left and 0 thrown.
  shootedKnives = -1;
  if (shootedKnivesTxt) shootedKnivesTxt->text = std::to_string(shootedKnives);
}

void GameHandler::SpawnKnife() {
  // The knife given after Continue replaces one that was already counted when handed out, so the
  // count is skipped once.
  if (continued)
    continued = false;
  else
    ConsumeKnife();
  SceneObject* knife = Instantiate(knifePrefab, knifeParent.Get());
  currentKnife = knife;
}

void GameHandler::ConsumeKnife() {
  if (remaingKnivesTxtPos) {
    Transform& t = remaingKnivesTxtPos->transform;
    // Remembers the resting x on first use, with 0 meaning not stored yet. Each nudge slides back
    // to it, so quick throws do not push the text further and further left.
    if (tempXpos == 0) tempXpos = t.localPosition.x;
    PrefKeys::Knives3.Add(-1);
    shootedKnives += 1;
    Tweens::KillTweensOf(t);
    t.localPosition = {t.localPosition.x - 20, t.localPosition.y, 0};
    Tweens::LocalMoveX(t, tempXpos, 0.3f).SetEase(Ease::OutQuart);
  } else {
    PrefKeys::Knives3.Add(-1);
    shootedKnives += 1;
  }
  if (remainingKnivesTxt && shootedKnivesTxt) {
    // The label reads like "/6"; without its slashes it can be compared with the thrown count,
    // which stops being rewritten once it shows the total.
    std::string total = remainingKnivesTxt->text;
    while (!total.empty() && total.front() == '/') total.erase(total.begin());
    while (!total.empty() && total.back() == '/') total.pop_back();
    if (total != shootedKnivesTxt->text) shootedKnivesTxt->text = std::to_string(shootedKnives);
  }
  // Raised when the last knife is handed out, not when it hits: zero left in the store means the
  // one in hand is the last.
  if (PrefKeys::Knives3.Get() == 0) lastKnife = true;
}

void GameHandler::SuccessfulHit() {
  if (currentKnife) {
    stuckKnives.push_back(currentKnife);
    currentKnife->layer = 8;
  }
  if (hitEffect) hitEffect->Play();
  SoundManager* sm = SoundManager::instance;
  if (lastKnife) {
    if (sm) sm->playSound(sm->lastHit);
    // Counts the final hit without a new knife: in a stage of 6 the display goes from 5 to 6, and
    // the store from 0 to -1, so the zero test does not fire again.
    ConsumeKnife();
    return;
  }
  if (sm) sm->playSound(isBoss ? sm->bossHit : sm->woodHit);
  SpawnKnife();
}

void GameHandler::KnifeThrown() {
  // The stored flag is written on the first throw only; later throws just hide the hint.
  if (PrefKeys::FirstThrowDone.Get() == 0) PrefKeys::FirstThrowDone.Set(1);
  ShowThrowHint(false);
}

void GameHandler::ShowThrowHint(bool show) {
  if (!throwHint) return;
  throwHint->SetActive(show);
  auto* label = throwHint->GetComponent<Text>();
  if (!label) return;
  // The fade is endless, so it is stopped both when hiding and before a new one starts on the same
  // label.
  Tweens::KillTweensOf(label);
  if (show) Tweens::Fade(*label, 0.35f, 0.7f).SetEase(Ease::InOutSine).SetLoops(Tween::ENDLESS, LoopType::Yoyo);
}

void GameHandler::StageComplete() {
  // Must come before GainStage, which can reach SpawnKnife and point currentKnife at the next
  // stage's knife.
  if (currentKnife) Destroy(currentKnife.Get());
  int stage = PrefKeys::CurrentStage.Get();
  Navigation* nav = Navigation::Instance;
  // The prize of a stage slides in after its celebration.
  if (GoogleSheetsDataLoad::vantorSDKOpen) {
    // This branch opens a popup and leaves the stage counters alone; the other one advances them
    // right away.
    if (nav) {
      stage == 5 ? nav->OpenLevelPrizePopup() : nav->OpenPayalPrizePopup();
      nav->SlideIn(stage == 5 ? nav->levelPopup : nav->paypalPrizePopup);
    }
  } else {
    if (stage == 5 && nav) {
      nav->OpenCashPrizePopup();
      nav->SlideIn(nav->cashPrizepopup);
    }
    GainStage(false);
  }
  for (auto& k : stuckKnives)
    if (k) Destroy(k.Get());
  stuckKnives.clear();
}

void GameHandler::GainStage(bool noThanks) {
  // While blocked, nothing advances and no new stage is set up.
  if (blockGainStage) return;
  currentStageReward = CalculateCurrentReward(RewardType::Paypal);
  currentCashReward = CalculateCurrentReward(RewardType::Cash);
  currentLevelReward = CalculateCurrentReward(RewardType::Paypal);
  // With noThanks the hits carry over to the next stage, unless a level ends here and GainLevel
  // clears them.
  if (!noThanks) hits = 0;
  stageScore = 0;
  PrefKeys::CurrentStage.Add(1);
  ShowStage();
  // Level keeps rising across levels and helps pick the sheet row, while CurrentStage starts over:
  // finishing stage 5 makes it 6, which leads to GainLevel.
  PrefKeys::Level.Add(1);
  if (PrefKeys::CurrentStage.Get() == 6)
    GainLevel();
  else
    SetPreset();
}

void GameHandler::GainLevel() {
  PrefKeys::CurrentLevel.Add(1);
  hits = 0;
  stageScore = 0;
  // Reset before ShowStage and SetPreset, since both read it.
  PrefKeys::CurrentStage.ResetToDefault();
  ShowStage();
  SetPreset();
}

void GameHandler::ResetStages() {
  // A leftover flag would make SpawnKnife skip its count, and the new run would start showing -1
  // thrown.
  continued = false;
  PrefKeys::Chances.ResetToDefault();
  if (remainingChances) remainingChances->text = std::to_string(PrefKeys::Chances.Get());
  if (Navigation::Instance) Navigation::Instance->CloseContinuePopup();
  hits = 0;
  stageScore = 0;
  PrefKeys::Level.ResetToDefault();
  PrefKeys::CurrentStage.ResetToDefault();
  PrefKeys::CurrentLevel.ResetToDefault();
  ShowStage();
  SetPreset();
}

void GameHandler::GameOver() {
  if (damageImage) {
    Image* img = damageImage.Get();
    img->Object().SetActive(true);
    // The callback holds a Ref because the image may be gone when the fade ends; the popup opens
    // either way. Two loops of half a second, up and back, put it about one second after the
    // failure.
    Ref<Image> ref(img);
    Tweens::Fade(*img, 1.f, 0.5f).SetLoops(2, LoopType::Yoyo).OnComplete([ref] {
      if (ref) ref->Object().SetActive(false);
      if (Navigation::Instance) Navigation::Instance->OpenContinuePopup();
    });
  } else if (Navigation::Instance) {
    Navigation::Instance->OpenContinuePopup();
  }
  if (SoundManager* sm = SoundManager::instance) sm->playSound(sm->metalHit);
}

void GameHandler::Continue() {
  isGameOver = false;
  // A stored chance is spent if there is one, so 2 becomes 1; at 0 a video is asked for instead.
  int chances = PrefKeys::Chances.Get();
  if (chances >= 1)
    PrefKeys::Chances.Set(chances - 1);
  else
    PlayVideoAd(5);
  // Must be set before SpawnKnife, which reads and clears it.
  continued = true;
  if (remainingChances) remainingChances->text = std::to_string(PrefKeys::Chances.Get());
  if (Navigation::Instance) Navigation::Instance->CloseContinuePopup();
  SpawnKnife();
}

void GameHandler::ChangeAllKnivesSprites(const Sprite& sprite) {
  // Repaints the current knife alone; the template's renderer is not touched here.
  if (!currentKnife) return;
  if (auto* r = currentKnife->GetComponent<SpriteRenderer>()) r->sprite = sprite;
}

void GameHandler::UpdateScore(const Sprite& sprite, Vec2 position) {
  hits += 1;
  for (const Prefab* p : {&moneyBurstEffect, &moneyAddEffect}) {
    // An unset effect is skipped, but the hit above still counts.
    if (!*p) continue;
    SceneObject* copy = Instantiate(*p, effectParent.Get());
    copy->transform.SetPosition({position.x, position.y, 0});
    copy->transform.SetRotation(0);
    if (auto* ps = copy->GetComponent<ParticleSystem>()) {
      // The sprite goes into every burst before Play, so the first particles already carry it.
      for (auto& b : ps->bursts) b.sprite = sprite;
      ps->Play();
    }
  }
}

#pragma once
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Prefab.h"
#include "engine/render/Sprite.h"
#include "game/core/Target.h"

class RotateTarget;
class StageMarks;
class StageBanner;
class StageCelebration;
class SpriteRenderer;
class ParticleSystem;
class Image;
class Text;
class Slider;
class Button;
class WithdrawalPage_2;

// The one controller of play: stages, knives, outcomes of throws, the failure path, and the
// economy operations around a stage.
class GameHandler : public Component {
 public:
  enum class RewardType { Cash = 0, Paypal = 1 };
  static inline GameHandler* Instance = nullptr;
  static constexpr int STAGES_PER_LEVEL = 5;
  // From this band of the level sheet (0 for the first) on, each band sticks one more obstacle knife.
  static constexpr int OBSTACLES_FROM_BAND = 3;

  // Shared references and links (scene).
  Ref<RotateTarget> rotateTarget;
  Target target;
  TargetSprites woodSprites;
  std::vector<TargetSprites> bossSprites;
  std::vector<Ref<WithdrawalPage_2>> withdrawalPage_s;
  std::vector<Ref<SceneObject>> presets;
  Ref<SceneObject> currentPresetParent;

  // Play state.
  bool blockGainStage = false;
  bool isBoss = false;
  bool continued = false;
  bool didHit = false;
  bool lastKnife = false;
  bool isGameOver = false;

  // Knives.
  Ref<SceneObject> currentKnife;
  std::vector<Sprite> knifeSprites;   // scene
  Ref<SpriteRenderer> knivesRenderer; // scene: the knife template's renderer
  Prefab knifePrefab;                 // scene: builds a copy of the knife template
  Ref<SceneObject> knifeParent;       // scene: the holding position
  std::vector<Ref<SceneObject>> stuckKnives;
  int shootedKnives = 0;
  int requiredHits = 0;

  // Counters of the stage.
  int score = 0;
  int stageScore = 0;
  int hits = 0;

  // Effects (scene).
  Prefab moneyBurstEffect, moneyAddEffect;
  Ref<ParticleSystem> hitEffect;
  Prefab ppBreak, cashBreak;
  Ref<Image> damageImage;
  Ref<SpriteRenderer> hitEffectImg;
  Prefab moneyEffectObj, collectEffectObj;
  Ref<SceneObject> effectParent;  // where copies of the effect templates are made
  float moneyEarnAnimationDistance = 60;
  float moneyEarnAnimationDuration = 0.8f;
  float fallForce = 400;
  float fallRotation = 360;

  // Economy.
  Sprite noteSprite, paypalNoteSp, cashNoteSp, fragmentSp;
  Ref<Slider> cashSlider;
  Ref<SceneObject> paypalBtn, cashPrizeBtn;
  int currentLevelReward = 0, currentStageReward = 0, currentCashReward = 0;
  Vec2 rewardRange{}, cashRewardRange{};
  int currentCash = 0, currentScore = 0;
  int initialCashVal = 0, iniPPVal = 0;
  std::string currencySymbol = "$";
  int videoRewardId = 0;
  int videoPrize = 0;  // what the latest request of reward 1, 2 or 3 pays, fixed when it was asked for
  static constexpr int RATING_PRIZE = 100;  // PayPal paid for opening the store page to rate
  Ref<SceneObject> pyplPos, cashPos, iPhonePos;
  std::vector<Ref<SceneObject>> cashChips, ppChips;
  std::vector<Ref<SceneObject>> currentNotes;

  // Texts (scene).
  Ref<Text> scoreTxt, mainScoreTxt, cashTxt, stageText, levelText, remainingKnivesTxt, shootedKnivesTxt,
      addCashTxt, addPpTxt, remainingChances;
  Ref<SceneObject> remaingKnivesTxtPos;
  Vec2 remainingKnivesRange{};
  float tempXpos = 0;
  Ref<StageMarks> stageMarks;   // scene: the five marks beside the stage text
  Ref<StageBanner> bossBanner;  // scene: announces the boss as stage 5 starts
  Ref<StageCelebration> celebration;  // scene: celebrates a broken target before its prize
  Ref<SceneObject> throwHint;   // scene: how to throw, shown until the install's first throw
  int lastGoodKnifeCount = 6;  // used when the sheet's knife cell cannot be read

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // Stages and knives.
  void SetPreset();
  void SpawnKnife();
  void ConsumeKnife();
  void SetRemainingKnives(int noOfKnives);
  void SuccessfulHit();
  void KnifeThrown();  // the knife in hand has just been thrown
  void StageComplete();
  void GainStage(bool noThanks);
  void SetGainStage(bool bo) { blockGainStage = bo; }
  void GainLevel();
  void ResetStages();
  void GameOver();
  void Continue();
  void ChangeAllKnivesSprites(const Sprite& sprite);
  void UpdateScore(const Sprite& sprite, Vec2 position);
  void Hide() {}

  // Target.
  void SetupNewTarget();
  void SetTargetSprites(const TargetSprites& targetSprites);
  void DestroyTarget();

  // Economy.
  int CalculateCurrentReward(RewardType rewardType);
  void EarnPayPalCurrency(int amount, bool isHit, Transform* pos);
  void EarnCashCurrency(int amount, bool isHit, Transform* pos);
  void ConsumeCash(int amount);
  void ConsumePayPal(int amount);
  void GiveFragments(int fragments);
  void Give3Knives();
  void FakeAd();
  void PlayVideoAd(int id);
  // The amount reward 1, 2 or 3 pays now; the popup that shows it keeps it until its video is asked for.
  int OfferPrize(int id);
  void PlayAddAnimation(const Ref<Text>& txt, int amount);
  void RefreshTxts();
  void UpdateUI();
  void CheckCardsLeft();  // re-runs itself every 1.5 s once started
  void SetCurrencySymbol(const std::string& symbol) { currencySymbol = symbol; }
  void SpawnCash() { SetPreset(); }
  void Reward() {}
  // The symbol and the amount times the country's multiplier, multiplied in 64 bits.
  std::string PayPalDisplay(int amount) const;

 private:
  int KnifeCountFromSheet();
  int ExtraObstacles() const;  // obstacle knives the sheet's band adds to the stage's own
  void ShowStage();
  void ShowThrowHint(bool show);
  void ShowMoney();
  void RefreshAllCards();
  void FloatingNote(const Sprite& sprite, Transform* pos, const std::string& label);
  void Burst(const Prefab& burst, Transform* pos);
  void PlayCollectEffect(const Sprite& sprite, const Ref<SceneObject>& destination);
  void FallAway(Rigidbody2D& body, bool keepMass);
  int PrizeNow(int id) const;
  std::array<std::optional<int>, 4> offered_{};  // by reward id 1 to 3
};

#pragma once
#include <array>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Prefab.h"
#include "engine/render/Sprite.h"
#include "engine/tween/Ease.h"

class Button;
class Image;
class SpriteRenderer;
class Text;
class Toggle;

// The knife shop: 40 knife buttons on three pages; a tap chooses an unlocked knife, a random unlock
// (for Cash or a video) walks a highlight over the page's buttons and stops on the drawn knife.
class Shop : public Component {
 public:
  static inline Shop* Instance = nullptr;
  static constexpr int KNIVES_PER_PAGE = 16;
  static constexpr int KNIFE_COUNT = 40;  // pages of 16, 16 and 8
  static constexpr float HIGHLIGHT_STEP = 0.15f;  // seconds between the punches of neighbouring buttons
  static constexpr float PUNCH_DURATION = 0.2f;
  static constexpr float PUNCH_SCALE = 0.2f;

  // Scene values.
  float duration = 0.2f;  // seconds of each button's pop-in
  float gap = 0.02f;      // seconds added to each following button's pop-in delay
  float delay = 0;        // not read
  Ease ease = Ease::OutQuad;
  std::vector<Ref<Button>> btns;  // index = knife index; filled by PopulateShop
  std::vector<Ref<Button>> btnSet1, btnSet2, btnSet3;
  Ref<Image> currentSword;
  std::vector<Sprite> swordIcons;   // locked looks, one per knife
  std::vector<Sprite> swordImages;  // knife pictures, one per knife
  Ref<SceneObject> gridParent;      // children 0, 1, 2: the pages
  Prefab btnTemplate;               // a button; child 0 the knife's image, child 1 the locked look
  std::vector<Ref<SpriteRenderer>> knives;
  std::array<Ref<Toggle>, 3> paginationToggles;
  Ref<Text> priceTxt;
  Ref<Button> unlockBtn;
  Ref<Text> noticeTxt;  // says why a purchase cannot happen; empty while one can

  // Run-time state.
  const std::vector<Ref<Button>>* currentBtnSet = nullptr;  // one of btnSet1..3: the page shown
  int price = 1000;
  bool unlocking = false;

  void Awake() override { Instance = this; }
  void OnEnable() override;
  void Start() override;
  void OnDestroy() override {
    if (Instance == this) Instance = nullptr;
  }

  void PopulateShop();
  void CheckIfSwordsLeft(const std::vector<Ref<Button>>& set);
  void UnlockRandomWeapon();
  void Unlock(int index, bool stillRemaining);
  void UnlockRandomWeaponWithCash();
  void ChangeKnife(int knifeIndex);
  void OnScrollCompleted();
  // A locked knife remains on the page being shown.
  bool LockedLeftOnShownPage() const;

 private:
  void PopIn();
  void RefuseCashPurchase();
  void ShowCurrentSword();
  // True when a highlight was started by this draw or a fresh draw it made.
  bool Draw();
  void StartHighlight(int first, int index);
};

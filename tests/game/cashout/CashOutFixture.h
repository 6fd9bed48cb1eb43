/*
 * Builds a small cash-out scene that tests can drive without the real game. The constructor
 * installs the store, the tweens and an inactive game handler, then builds one account form; Page
 * adds withdrawal pages that share that form and registers them with the handler. Form and pages
 * start inactive, so a test first sets balances and countdowns and then opens what it needs. From
 * there Type fills the form, button clicks carry the actions and Frames moves the play time on.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/cashout/Bind.h"
#include "game/cashout/WithdrawalPage_2.h"
#include "game/core/GameHandler.h"
#include "support/TempDir.h"

// A store, a manual clock with tweens, a game controller that only spends and counts videos (its
// object stays inactive, so nothing of the stage runs), and cash-out pages built as the scene's are.
class CashOutFixture {
 public:
  ManualClock clock;
  // Declared before the store because the store's file lies in this directory; members are
  // destroyed in reverse order, so the store goes first.
  TempDir dir{"cashout"};
  PreferenceStore store{dir / "prefs.sqlite"};
  // One frame is a sixtieth of a second, so Frames(60) plays one second.
  Engine engine{clock, 1.f / 60.f};
  TweenManager tweens;
  SceneObject* canvas = nullptr;
  GameHandler* handler = nullptr;
  Bind* form = nullptr;
  Button* confirm = nullptr;
  Text* amountLine = nullptr;

  CashOutFixture() {
    PreferenceStore::SetCurrent(&store);
    tweens.Install(engine);
    Scene& scene = engine.scene();
    canvas = scene.CreateObject("Canvas");
    RectTransform::Of(*canvas);
    canvas->AddComponent<UiCanvas>();
    SceneObject* h = scene.CreateObject("Handler");
    // Inactive before the component is added, so adding it starts nothing; Instance is therefore
    // set by hand.
    h->SetActive(false);
    handler = h->AddComponent<GameHandler>();
    GameHandler::Instance = handler;
    BuildForm();
  }
  ~CashOutFixture() {
    // Both globals point into this fixture and are cleared while its members still exist, so the
    // next test finds no stale pointer.
    GameHandler::Instance = nullptr;
    PreferenceStore::SetCurrent(nullptr);
  }

  // A page of `cards` cards, the threshold of card i being thresholds[i] (or 100 (i + 1) past the list).
  WithdrawalPage_2* Page(const std::string& prefName, int cards, std::vector<int> thresholds = {},
                         size_t statusLines = WithdrawalPage_2::STATUS_LINES) {
    SceneObject* root = Node(canvas, prefName + "Page", {1000, 1500});
    // Inactive before the page component is added, so the page does not run until its fields are
    // filled and a test opens it.
    root->SetActive(false);
    auto* page = root->AddComponent<WithdrawalPage_2>();
    page->prefName = prefName;
    for (size_t s = 0; s < statusLines; ++s) page->hStatuses.push_back("status " + std::to_string(s));
    page->currentAmountTxt = Label(root, "Amount", "");
    SceneObject* list = Node(root, "List", {1000, WithdrawalPage_2::LIST_HEIGHT});
    page->vGroup = list->AddComponent<VerticalLayoutGroup>();
    for (int i = 0; i < cards; ++i) {
      SceneObject* frame = Node(list, "Card" + std::to_string(i), {1000, WithdrawalPage_2::COLLAPSED});
      WithdrawCard c;
      // With thresholds {1, 1} and three cards the values are 1, 1 and 300.
      c.highest = size_t(i) < thresholds.size() ? thresholds[size_t(i)] : 100 * (i + 1);
      c.rewardAmount = std::to_string(c.highest);
      SceneObject* img = Node(frame, "Img", {200, 200});
      c.cardImg = img->AddComponent<Image>();
      img->AddComponent<Button>();
      // The filler texts are distinct so a test can tell a line the page has not written, as with
      // "scene progress" on a locked card.
      c.remaining = Label(frame, "Remaining", "scene line");
      c.required = Label(frame, "Required", "");
      c.current = Label(frame, "Current", "scene progress");
      c.vertical = Label(frame, "Vertical", "stages");
      for (int r = 0; r < 3; ++r) {
        Text* row = Label(&c.vertical->Object(), "Row" + std::to_string(r), "row");
        row->SetEnabled(false);
        // Rows 0 and 2 have a clock child and row 1 has none. Rows and clocks start disabled, so a
        // lit one was switched on by the page.
        if (r != 1) Label(&row->Object(), "Clock", "")->SetEnabled(false);
      }
      c.slider = Bar(frame, "Slider");
      c.vSlider = Bar(frame, "Stages");
      // The stage bar runs in percent; the tests expect values such as 15, 30 and 60.
      c.vSlider->SetMaxValue(100);
      c.cashOutBtn = Node(frame, "CashOut", {100, 50})->AddComponent<Button>();
      // The page keeps a copy, so later changes and checks go through page->withdrawCards.
      page->withdrawCards.push_back(c);
    }
    page->bind = form;
    page->bindBtn = confirm;
    page->bindTxt = amountLine;
    // Registration ties the page to the handler's videos: tests call FakeAd and expect the cards
    // to be up to date without a refresh of their own.
    handler->withdrawalPage_s.push_back(page);
    return page;
  }

  void Frames(int n) { engine.RunFrames(n); }

  // The account form, its two fields filled with what the player typed.
  void Type(const std::string& first, const std::string& second) {
    form->inputField1->SetText(first);
    form->inputField2->SetText(second);
  }

  // Valid for rows 0 and 2, the ones built with a clock.
  static Text* Clock(const WithdrawCard& c, size_t row) {
    return c.vertical->Object().Child(row)->Child(0)->GetComponent<Text>();
  }
  static Text* Row(const WithdrawCard& c, size_t row) {
    return c.vertical->Object().Child(row)->GetComponent<Text>();
  }
  static float Height(SceneObject* o) { return o->GetComponent<RectTransform>()->Size().y; }
  // Frame and List climb the tree built in Page, where the picture sits directly in its frame and
  // the frame directly in the list.
  static SceneObject* Frame(const WithdrawCard& c) { return c.cardImg->Object().Parent(); }
  static SceneObject* List(const WithdrawCard& c) { return Frame(c)->Parent(); }

 private:
  SceneObject* Node(SceneObject* parent, const std::string& name, Vec2 size) {
    SceneObject* o = engine.scene().CreateObject(name, parent);
    RectTransform* rt = RectTransform::Of(*o);
    // Both anchors share one point, so the size does not stretch with the parent.
    rt->anchorMin = rt->anchorMax = {0, 1};
    rt->sizeDelta = size;
    return o;
  }
  Text* Label(SceneObject* parent, const std::string& name, const std::string& text) {
    Text* t = Node(parent, name, {300, 50})->AddComponent<Text>();
    t->text = text;
    return t;
  }
  Slider* Bar(SceneObject* parent, const std::string& name) {
    Slider* s = Node(parent, name, {300, 20})->AddComponent<Slider>();
    s->interactable = false;
    return s;
  }
  void BuildForm() {
    SceneObject* root = Node(canvas, "BindForm", {900, 1200});
    root->SetActive(false);
    form = root->AddComponent<Bind>();
    // The form closes its own root, so canvasBind and the form's object are the same thing to a
    // test.
    form->canvasBind = root;
    form->inputField1 = Node(root, "Field1", {600, 100})->AddComponent<InputField>();
    form->inputField2 = Node(root, "Field2", {600, 100})->AddComponent<InputField>();
    form->txt = Label(root, "Heading", "Link your account");
    form->txt2 = Label(root, "Account", "(none)");
    form->cardTxt = Label(root, "CashProgress", "");
    form->cardSlider = Bar(root, "CashBar");
    // Not a field of the form: Page hands this button and the amount line to each page it builds.
    confirm = Node(root, "Confirm", {300, 100})->AddComponent<Button>();
    amountLine = Label(root, "Amount", "");
  }
};

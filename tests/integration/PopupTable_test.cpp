/*
 * Holds the popup table against the scene built from it: each row needs its object, its Navigation
 * member and the buttons it names. Further tests check which open popup counts as the top one,
 * that Navigation writes into the child positions given by PopupSlots, and that a misplaced slot
 * is logged as an error. Rows are looked up by name with FindPopup, and their paths lead to the
 * objects in the fixture's scene.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/PrefKeys.h"
#include "game/ui/Navigation.h"
#include "game/ui/PopupSlots.h"
#include "integration/GameFixture.h"
#include "scene/popups/PopupTable.h"
#include "scene/popups/PrizePopup.h"
#include "support/LogCapture.h"

namespace {
Button* ButtonAt(GameFixture& f, const std::string& path) {
  SceneObject* o = f.Find(path);
  return o ? o->GetComponent<Button>() : nullptr;
}

TEST(PopupTable, EveryRowIsBuiltHiddenUnderItsNameInDrawingOrderAndFillsItsNavigationMember) {
  // Made before the fixture so that errors logged while the popups are built are caught.
  LogCapture log;
  GameFixture f;
  Navigation& nav = *Navigation::Instance;
  std::set<std::string> names;
  // Member addresses serve as identity: two rows naming the same member give the same address, and
  // the second insert fails.
  std::set<const Ref<SceneObject>*> members;
  int lastIndex = -1;
  for (const PopupRow& row : Popups()) {
    SCOPED_TRACE(row.name);
    EXPECT_TRUE(names.insert(row.name).second) << "one row a popup";
    EXPECT_TRUE(members.insert(&(nav.*row.member)).second) << "one Navigation member a popup";
    // Compares addresses, so the lookup must return the table's own row and not a copy.
    EXPECT_EQ(FindPopup(row.name), &row);
    SceneObject* popup = f.Find(row.Path());
    ASSERT_TRUE(popup);
    EXPECT_EQ((nav.*row.member).Get(), popup);
    EXPECT_FALSE(popup->activeSelf()) << "hidden until the game opens it";
    EXPECT_GT(popup->SiblingIndex(), lastIndex) << "drawn over the rows before it";
    lastIndex = popup->SiblingIndex();
    // What the bot and Back press is there to be pressed.
    if (row.bot == BotAnswer::Press) {
      EXPECT_TRUE(ButtonAt(f, row.Path() + "/" + row.botPresses));
    } else {
      EXPECT_TRUE(row.close) << "an offer and the card game are declined by it";
    }
    if (row.close) {
      EXPECT_TRUE(ButtonAt(f, row.Path() + "/" + row.close));
    }
  }
  EXPECT_EQ(FindPopup("NoSuchPopup"), nullptr);
  EXPECT_TRUE(log.Texts(LogLevel::Error).empty()) << "no builder stands a slot or a name wrong";
}

TEST(PopupTable, TheTopOpenPopupIsTheShownOneDrawnLast) {
  GameFixture f;
  EXPECT_EQ(TopOpenPopup(f.engine->scene()), nullptr) << "the bare game";
  SceneObject* shop = f.Find(FindPopup("ShopPopup")->Path());
  SceneObject* settings = f.Find(FindPopup("SettingsPopup")->Path());
  SceneObject* cont = f.Find(FindPopup("ContinuePopup")->Path());
  // Shown in the other order than they are drawn: the drawing decides.
  settings->SetActive(true);
  shop->SetActive(true);
  cont->SetActive(true);
  EXPECT_EQ(TopOpenPopup(f.engine->scene()), FindPopup("SettingsPopup"));
  settings->SetActive(false);
  EXPECT_EQ(TopOpenPopup(f.engine->scene()), FindPopup("ShopPopup"));
  shop->SetActive(false);
  EXPECT_EQ(TopOpenPopup(f.engine->scene()), FindPopup("ContinuePopup"));
  // The continue popup's own flag is still on here, so the lookup has to take its hidden parent
  // into account.
  f.Find("GameRoot")->SetActive(false);
  EXPECT_EQ(TopOpenPopup(f.engine->scene()), nullptr) << "a popup of a hidden game is not open";
}

TEST(PopupTable, NavigationFillsTheSlotsTheBuildersPutTheVideoAndTheAmountIn) {
  GameFixture f;
  Navigation& nav = *Navigation::Instance;
  // Walks by the slot's two indexes, holder then item, so the name checks below show which object
  // really stands there.
  auto slot = [&](const char* popup, PopupSlot s) {
    return f.Find(FindPopup(popup)->Path())->Child(s.holder)->Child(s.item);
  };
  auto text = [](SceneObject* o) { return o->GetComponent<Text>()->text; };
  // Stored before opening, as the popup is filled when it opens: 0 chances must give "x0" and show
  // the video item.
  PrefKeys::Chances.Set(0);
  nav.OpenContinuePopup();
  EXPECT_EQ(slot("ContinuePopup", PopupSlots::VIDEO)->name, "NoChances");
  EXPECT_TRUE(slot("ContinuePopup", PopupSlots::VIDEO)->activeSelf()) << "no chance left: continuing takes a video";
  EXPECT_EQ(text(slot("ContinuePopup", PopupSlots::AMOUNT)), "x0");
  f.gh().currentCashReward = 250;
  PrefKeys::PayPalScore.Set(900);
  nav.OpenCashPrizePopup();
  EXPECT_EQ(slot("CashPrizePopup", PopupSlots::VIDEO)->name, "VideoButton");
  EXPECT_TRUE(slot("CashPrizePopup", PopupSlots::VIDEO)->activeSelf());
  EXPECT_EQ(text(slot("CashPrizePopup", PopupSlots::AMOUNT)), "+250");
}

TEST(PopupTable, ABuilderThatMovesASlotIsReported) {
  GameFixture f;
  SceneObject* popup = f.Find(FindPopup("PaypalPrizePopup")->Path());
  SceneObject* video = popup->Child(PopupSlots::VIDEO.holder)->Child(PopupSlots::VIDEO.item);
  // Starts after the fixture is built, so it counts just the messages of the calls below.
  LogCapture log;
  ExpectInSlot(popup, PopupSlots::VIDEO, video);
  EXPECT_TRUE(log.Texts(LogLevel::Error).empty());
  // The video button is not the amount item, and a null object fits no slot: one error each, two
  // in all.
  ExpectInSlot(popup, PopupSlots::AMOUNT, video);
  ExpectInSlot(popup, PopupSlots::VIDEO, nullptr);
  EXPECT_EQ(log.Texts(LogLevel::Error).size(), 2u);
}
}  // namespace

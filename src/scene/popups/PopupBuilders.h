#pragma once

struct GameSceneParts;
class SceneObject;

// The builders of the popup table's rows. Each builds its popup under parts.hud, hidden, and returns its
// root; the table fills the popup's Navigation member with it. The pages' and the shop's builders live
// in their own folders, built on the popups' frame.

// The popup after a failed throw: one more chance, or the level from its first stage.
SceneObject* BuildContinuePopup(GameSceneParts& parts);
// The withdrawal page of each balance, PayPal and Cash, behind two tabs, with their cash-out cards.
SceneObject* BuildWithdrawPopup(GameSceneParts& parts);
// The account form over the withdrawal pages: the PayPal account typed twice, the amount being cashed
// out, the Cash progress. Built after the pages, which it wires itself into.
SceneObject* BuildBindPopup(GameSceneParts& parts);
// The daily crazy-cash card: the PayPal balance's way to 1500 and the day's countdown.
SceneObject* BuildCrazyCashPopup(GameSceneParts& parts);
// The knife shop: the chosen knife, three swipeable pages of knife buttons with their dots, the random
// unlock for Cash and the free knife for a video.
SceneObject* BuildShop(GameSceneParts& parts);
// The prize after a won stage with the cash features on, and after a claim of the notes' amount.
SceneObject* BuildPaypalPrizePopup(GameSceneParts& parts);
// The Cash prize after a level with the cash features off, and after a claim of the Cash notes' amount.
SceneObject* BuildCashPrizePopup(GameSceneParts& parts);
// The card game after a level with the cash features on: four prize cards, shuffled, each pick a video.
SceneObject* BuildLevelPrizePopup(GameSceneParts& parts);
// Ten phone-prize fragments after the level's card game; collecting them moves the game on.
SceneObject* BuildiPhoneRewardedPopup(GameSceneParts& parts);
// The phone prize's progress: fragments and credited videos, each with what is still missing.
SceneObject* BuildiPhonePopup(GameSceneParts& parts);
// Three extra chances for a video; opened from the chances on the HUD.
SceneObject* BuildKnivesPopup(GameSceneParts& parts);
// Sound and music switches, remembered across runs.
SceneObject* BuildSettingsPopup(GameSceneParts& parts);
// Asks for a rating once the PayPal balance first passes 500; rating pays 100 and opens the store page.
SceneObject* BuildRatePopup(GameSceneParts& parts);

#pragma once

struct GameSceneParts;
struct BindForm;

// The withdrawal page of each balance, PayPal and Cash, behind two tabs, with their cash-out cards.
void BuildWithdrawPopup(GameSceneParts& parts, const BindForm& form);

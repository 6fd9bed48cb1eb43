#pragma once

struct GameSceneParts;
class Bind;
class Button;
class Text;

// What the withdrawal pages wire to the account form.
struct BindForm {
  Bind* bind = nullptr;
  Button* confirm = nullptr;
  Text* amount = nullptr;  // the card's amount, written when a cash-out starts
};

// The account form: the PayPal account typed twice, the amount being cashed out, the Cash progress.
BindForm BuildBindPopup(GameSceneParts& parts);

#pragma once
#include <functional>
#include <string>

// The platform's side of typing: an on-screen keyboard while a field has the focus, and the
// clipboard for pasting. Without a platform installed neither does anything.
class TextEntry {
 public:
  struct Platform {
    std::function<void(bool)> showKeyboard;   // true while a text field has the focus
    std::function<std::string()> clipboard;  // UTF-8; empty when there is none
  };

  static void Install(Platform platform) { platform_ = std::move(platform); }
  static void Uninstall() { platform_ = {}; }

  static void ShowKeyboard(bool on) {
    if (platform_.showKeyboard) platform_.showKeyboard(on);
  }
  static std::string Clipboard() { return platform_.clipboard ? platform_.clipboard() : std::string(); }

 private:
  static inline Platform platform_;
};

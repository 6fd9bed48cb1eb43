#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "game/localisation/LanguageInfo.h"
#include "game/localisation/TranslatableImage.h"

class GameHandler;
class Text;

// Switches the English scene to another language of the table (Brazilian Portuguese, Vietnamese,
// Japanese): texts, fonts, pictures, currency symbol and multiplier, and the cash reward amounts.
class Translations : public Component {
 public:
  static inline Translations* Instance = nullptr;
  static constexpr const char* PACKAGED_NAME = "Translations.bytes";
  static constexpr size_t MAX_ROWS = 4096;
  static constexpr size_t MAX_FILE_BYTES = 4u << 20;

  using Language = ::Language;

  // Scene values. Each language's symbol, font and multiplier come from its LanguageInfo row.
  std::vector<TranslatableImage> translatableImages;
  int32_t currentMultiplier = 1;
  std::vector<Ref<Text>> txts;
  std::vector<Ref<Text>> cashRewardAmounts;
  bool testing = false;
  Language startLanguage = Language::English;  // chosen by the player's settings, applied at start
  Ref<GameHandler> gameHandler;

  std::string text;      // the table file GetTranslatations reads
  std::string realPath;  // the local copy of the packaged table
  // The table's columns, one text list a language; entry k of each holds data row k.
  std::array<std::vector<std::string>, LANGUAGE_COUNT> columns;
  std::vector<std::string>& List(Language language) { return columns[LanguageInfo::Of(language).column]; }
  const std::vector<std::string>& List(Language language) const { return columns[LanguageInfo::Of(language).column]; }

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void GetTranslatations();
  void TranslateToBraz();
  void TranslateToViet();
  void TranslateToJap();
  void TranslateTo(Language language);

  // The text of the language in force for an English text of the table; the English text when there is none.
  static std::string InForce(const std::string& english);
  Language Current() const { return current_; }

  static int Multiplier() { return Instance ? Instance->currentMultiplier : 1; }
  // An amount times the multiplier in force, in 64 bits so a large balance cannot overflow.
  static int64_t Display(int32_t amount) { return int64_t(amount) * int64_t(Multiplier()); }
  // Reads a language name as the settings write it: a code of the language table.
  static bool ParseLanguage(const std::string& name, Language& out);

 private:
  void Apply(const LanguageInfo& x);
  bool CopyPackagedTable();
  // The scene's own amount texts, kept so every switch converts from them and not from a converted text.
  std::vector<std::string> englishAmounts_;
  Language current_ = Language::English;
};

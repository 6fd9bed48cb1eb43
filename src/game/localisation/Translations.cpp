/*
 * Loads a table of texts with one column a language, then rewrites the scene's texts, fonts,
 * pictures and amounts to the language asked for. Start copies the packaged table to the data
 * folder, reads it into the columns and only then switches, because Apply and InForce both find a
 * translation by its row number in those columns. Apply changes the elements on the scene's lists,
 * while InForce answers code that needs one text at a time.
 */
#include "game/localisation/Translations.h"

#include <charconv>

#include "engine/core/Log.h"
#include "engine/io/FileReader.h"
#include "engine/io/Files.h"
#include "engine/ui/Text.h"
#include "game/core/GameHandler.h"
#include "game/core/PrefKeys.h"
#include "game/data/SheetReader.h"

namespace {
// Position of the first occurrence of text in list, or -1.
long Find(const std::vector<std::string>& list, const std::string& text) {
  // The first of several equal texts wins; its index is the row number that callers then use in
  // another column.
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i] == text) return long(i);
  return -1;
}

// The font of a language in the weight the element had.
std::string WithWeight(const std::string& font, const std::string& old) {
  return old.ends_with("-bold") && !font.ends_with("-bold") ? font + "-bold" : font;
}
}  // namespace

void Translations::Awake() { Instance = this; }

void Translations::OnDestroy() {
  // Another instance may have taken the slot since, so it is cleared only by its current holder.
  if (Instance == this) Instance = nullptr;
}

void Translations::Start() {
  // The desktop build reads its packaged table like a phone: copied to the data folder and read from there.
  if (CopyPackagedTable()) GetTranslatations();
  if (testing) TranslateToBraz();
  if (startLanguage != Language::English) TranslateTo(startLanguage);
}

bool Translations::CopyPackagedTable() {
  const std::string packaged = Files::AssetsPath() + "/" + PACKAGED_NAME;
  std::string error;
  auto bytes = FileReader::Read(packaged, MAX_FILE_BYTES, &error);  // refused before it is read past the cap
  if (!bytes) {
    Log::Error("Translations: " + packaged + " " + error + "; the game stays in English");
    return false;
  }
  realPath = Files::PersistentDataPath() + "/db";
  if (!Files::WriteAllText(realPath, *bytes, &error)) {
    Log::Error("Translations: " + error + "; the game stays in English");
    return false;
  }
  // Set only once the copy is written, since GetTranslatations opens whatever path stands here.
  text = realPath;
  Log::Info(realPath);
  return true;
}

void Translations::GetTranslatations() {
  try {
    // A short row is padded with empty cells so the lists stay aligned.
    SheetReader::ReadDataRows(text, {PACKAGED_NAME, MAX_ROWS, LANGUAGE_COUNT}, [this](CsvReader::Row& row) {
      // The log line is joined first because the cells are moved out of the row just after it.
      std::string line;
      for (size_t c = 0; c < LANGUAGE_COUNT; ++c) line += (c ? " " : "") + row[c];
      Log::Info(line);
      // Rows are appended, so a second call would store the table twice; rows read before a
      // failure stay.
      for (size_t c = 0; c < LANGUAGE_COUNT; ++c) columns[c].push_back(std::move(row[c]));
    });
  } catch (const std::exception& e) {
    Log::Error(std::string("Translations: cannot read the table: ") + e.what() + "; the game stays in English");
  }
}

bool Translations::ParseLanguage(const std::string& name, Language& out) {
  const LanguageInfo* language = LanguageInfo::ForCode(name);
  if (language) out = language->language;
  return language != nullptr;
}

void Translations::TranslateTo(Language language) {
  if (language != Language::English) Apply(LanguageInfo::Of(language));  // the scene is English; nothing switches back
}

void Translations::TranslateToBraz() { TranslateTo(Language::Brazilian); }

void Translations::TranslateToViet() { TranslateTo(Language::Vietnamese); }

void Translations::TranslateToJap() { TranslateTo(Language::Japanese); }

std::string Translations::InForce(const std::string& english) {
  const Translations* t = Instance;
  if (!t || t->current_ == Language::English) return english;
  const std::vector<std::string>& list = t->List(t->current_);
  // The row comes from the English column and the text from the current one. A missing row or an
  // empty cell gives the English text back.
  long at = Find(t->List(Language::English), english);
  return at >= 0 && size_t(at) < list.size() && !list[size_t(at)].empty() ? list[size_t(at)] : english;
}

void Translations::Apply(const LanguageInfo& x) {
  current_ = x.language;
  if (gameHandler) gameHandler->currencySymbol = x.symbol;
  const std::vector<std::string>& to = columns[x.column];
  for (const Ref<Text>& t : txts) {
    if (!t) continue;
    t->font = WithWeight(x.font, t->font);
    long at = -1;
    // After an earlier switch a text may no longer be English, so the columns are searched until
    // one holds it. A text found in none keeps its words.
    for (const std::vector<std::string>& list : columns)  // in the table's column order
      if ((at = Find(list, t->text)) >= 0) break;
    if (at >= 0 && size_t(at) < to.size()) t->text = to[size_t(at)];
  }
  for (TranslatableImage& ti : translatableImages)
    if (ti.img) ti.img->sprite = ti.pictures[x.column];
  PrefKeys::CurrentTranslation.Set(x.stored);
  currentMultiplier = x.multiplier;

  // Only entries not yet stored are taken, so a second switch does not record converted amounts. A
  // null element stores an empty text to keep the indices aligned.
  for (size_t i = englishAmounts_.size(); i < cashRewardAmounts.size(); ++i)
    englishAmounts_.push_back(cashRewardAmounts[i] ? cashRewardAmounts[i]->text : "");
  for (size_t i = 0; i < cashRewardAmounts.size(); ++i) {
    if (!cashRewardAmounts[i]) continue;
    std::string_view s = englishAmounts_[i];
    while (!s.empty() && s.front() == '$') s.remove_prefix(1);
    while (!s.empty() && s.back() == '$') s.remove_suffix(1);
    int64_t amount = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), amount);
    // The whole rest must be digits, with at most a leading minus: "$500" gives 500, but "1,000"
    // stops at the comma and is left alone.
    if (ec != std::errc() || end != s.data() + s.size() || s.empty()) {
      Log::Warning("Translations: the amount text \"" + englishAmounts_[i] + "\" is no whole number; left as it is");
      continue;
    }
    // With a multiplier of 5 and the symbol "R$", a scene text of "$500" becomes "R$2500".
    cashRewardAmounts[i]->text = x.symbol + std::to_string(amount * int64_t(currentMultiplier));
  }
}

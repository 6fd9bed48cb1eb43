/*
 * Loads the game's settings from a remote sheet and chooses language and currency from the
 * player's country. Awake starts the sheet download, whose rows fill three parallel lists; Start
 * begins the country lookup, which ends in ApplyCountry. Neither routine waits for the other, so
 * nothing may rely on which finishes first. Both use this component's members after they are
 * started, so it has to outlive them.
 */
#include "game/data/GoogleSheetsDataLoad.h"

#include <utf8proc.h>

#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/io/Files.h"
#include "engine/io/Http.h"
#include "engine/io/JsonMapping.h"
#include "engine/io/UrlText.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/GameHandler.h"
#include "game/data/DataServer.h"
#include "game/data/SheetDownload.h"
#include "game/data/SheetReader.h"
#include "game/localisation/LanguageInfo.h"
#include "game/localisation/SystemLocale.h"
#include "game/localisation/Translations.h"
#include "game/startup/LoadinScreen.h"

namespace {
// A name from the network as it may be printed: bounded, control characters replaced.
std::string ForLog(const std::string& text, size_t max) {
  // The cut counts bytes, so it can split a multi-byte character; bytes from 0x80 up pass through
  // unchanged.
  std::string out = text.substr(0, max);
  for (char& c : out)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
  return out;
}
}  // namespace

void GoogleSheetsDataLoad::Awake() {
  instance = this;
  StartRoutine(GetText(SHEET_NAME));
}

void GoogleSheetsDataLoad::Start() { StartRoutine(DetectCountry()); }

void GoogleSheetsDataLoad::Update() {
  if (Input::GetKeyDown(KeyCode::F)) CollectTexts();
}

void GoogleSheetsDataLoad::OnDestroy() {
  // If another component has registered itself since, its registration must survive this one's
  // end.
  if (instance == this) instance = nullptr;
}

LoadinScreen* GoogleSheetsDataLoad::Loading() const {
  return loadingScreen ? loadingScreen.Get() : LoadinScreen::instance;
}

Routine GoogleSheetsDataLoad::GetText(std::string name) {
  // The row callback holds its own copy of name because the parameter is gone once this function
  // has returned the routine. The address of attempts and the captured this stay in use during the
  // download.
  return DownloadSheet({name, "GoogleSheetsDataLoad", "settings sheet", COLUMNS, RETRY_SECONDS, &attempts,
                        [this] { return Loading(); }, [this, name](CsvReader& sheet) { ReadSheet(sheet, name); }});
}

void GoogleSheetsDataLoad::ReadSheet(CsvReader& sheet, const std::string& name) {
  try {
    // A short row is padded so the three lists stay aligned; the reward code then falls back for it.
    SheetReader::ReadDataRows(sheet, {SHEET_NAME, MAX_DATA_ROWS, COLUMNS}, [&](CsvReader::Row& row) {
      if (name != SHEET_NAME) return;
      // One entry goes to each list per row, so the same index in all three belongs to the same
      // row.
      currentCashLimit.push_back(std::move(row[0]));
      ppCardReward.push_back(std::move(row[1]));
      cashReward.push_back(std::move(row[2]));
    });
  } catch (const std::exception& e) {
    // Rows appended before the exception stay in the lists.
    Log::Error(std::string("GoogleSheetsDataLoad: cannot read the settings sheet: ") + e.what());
  }
}

Routine GoogleSheetsDataLoad::DetectCountry() {
  if (geoUrl.empty()) {
    // No service configured: answer at once with the chosen country or that of the system language.
    if (LoadinScreen* l = LoadinScreen::instance) l->LoadGame();
    res = Country{};
    res.country_name = offlineCountry ? *offlineCountry : SystemLocale::CountryNameFromEnvironment();
    Log::Info(res.country_name + " ");
    // The empty body skips the parsing, so the country name just put into res is used as it is.
    ApplyCountry("");
    co_return;
  }
  Http* http = Http::Current();
  if (!http) co_return;
  std::string base = geoUrl;
  if (base.back() != '/') base += '/';
  auto request = http->Get(base + "json/?apikey=" + geoKey);
  Wait answered = WaitUntil([request] { return request->IsDone(); });
  co_await answered;
  if (request->result == HttpResult::ConnectionError) co_return;  // silently: this step never reports

  // Called before the answer is judged, so an error status or an oversized body still gets here,
  // while a connection error does not.
  if (LoadinScreen* l = LoadinScreen::instance) l->LoadGame();
  res = Country{};
  if (!request->Succeeded()) {
    // The address carries geoKey in its query, so both it and the error text pass through UrlText
    // before they are logged.
    Log::Warning("GoogleSheetsDataLoad: the country lookup at " + UrlText::ForLog(request->url) + " failed: " +
                 UrlText::ScrubQuery(request->error, request->url));
    co_return;
  }
  if (request->body.size() > MAX_ANSWER_BYTES) {
    Log::Warning("GoogleSheetsDataLoad: the country lookup answered " + std::to_string(request->body.size()) +
                 " bytes, more than an answer can be; ignored");
    co_return;
  }
  ApplyCountry(request->body);
}

void GoogleSheetsDataLoad::ApplyCountry(const std::string& body) {
  if (!body.empty()) {
    // The pointers lead into res, so FillRecord writes straight into the fields that DetectCountry
    // has just reset.
    const std::map<std::string, std::string*> fields = {
        {"businessName", &res.businessName}, {"businessWebsite", &res.businessWebsite}, {"city", &res.city},
        {"continent", &res.continent},       {"country_name", &res.country_name},       {"countryCode", &res.countryCode},
        {"ipName", &res.ipName},             {"ipType", &res.ipType},                   {"isp", &res.isp},
        {"lat", &res.lat},                   {"lon", &res.lon},                         {"org", &res.org},
        {"query", &res.query},               {"region", &res.region},                   {"status", &res.status}};
    if (!JsonMapping::FillRecord(body, fields)) {
      Log::Warning("GoogleSheetsDataLoad: the country lookup's answer is not a JSON object; the language stays");
      return;
    }
    Log::Info(ForLog(res.country_name, MAX_LOGGED_NAME) + " ");
  }
  const LanguageInfo* language = LanguageInfo::ForCountry(res.country_name);
  // A country without an entry leaves both the language and the currency symbol as they were.
  if (!language) return;
  if (Translations* t = Translations::Instance) t->TranslateTo(language->language);
  if (gameHandler) gameHandler->currencySymbol = language->symbol;
}

void GoogleSheetsDataLoad::TurnFeatureOnOff(bool on) {
  vantorSDKOpen = on;
  if (btn) btn->interactable = on;
  for (const Ref<SceneObject>& o : onOffFeatureSet)
    if (o) o->SetActive(on);
  // Runs whether the feature is turned on or off.
  if (LoadinScreen* l = Loading()) l->LoadGame();
}

bool GoogleSheetsDataLoad::IsDigitsOnly(const std::string& text) {
  for (char c : text)
    if (c < '0' || c > '9') return false;
  // Empty text also counts as digits only.
  return true;
}

bool GoogleSheetsDataLoad::ContainsLetter(const std::string& text) {
  auto* p = reinterpret_cast<const utf8proc_uint8_t*>(text.data());
  utf8proc_ssize_t left = utf8proc_ssize_t(text.size());
  while (left > 0) {
    utf8proc_int32_t cp = 0;
    utf8proc_ssize_t n = utf8proc_iterate(p, left, &cp);
    // Checked before the category, since cp holds no character after a failed decode. Stepping a
    // single byte lets the scan pick up again at the next well-formed character.
    if (n <= 0) {  // an ill-formed byte is no letter
      ++p;
      --left;
      continue;
    }
    switch (utf8proc_category(cp)) {
      case UTF8PROC_CATEGORY_LU:
      case UTF8PROC_CATEGORY_LL:
      case UTF8PROC_CATEGORY_LT:
      case UTF8PROC_CATEGORY_LM:
      case UTF8PROC_CATEGORY_LO: return true;
      default: break;
    }
    p += n;
    left -= n;
  }
  return false;
}

void GoogleSheetsDataLoad::CollectTexts() {
  Scene* scene = Object().scene;
  if (!scene) return;
  scene->ForEachActiveComponent([this](Component* c) {
    // "Play" is added as "Play|" and a line feed, while "120", "+5" and empty text are left out.
    // Texts is never cleared here, so pressing F again appends the active texts once more.
    auto* t = dynamic_cast<Text*>(c);
    if (t && !IsDigitsOnly(t->text) && ContainsLetter(t->text)) Texts += t->text + "|\n";
  });
}

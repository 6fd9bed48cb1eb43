#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "game/data/Country.h"

class CsvReader;

class Button;
class GameHandler;
class LoadinScreen;

// Settings sheet, country lookup and cash-feature switch: each reports one loading step.
class GoogleSheetsDataLoad : public Component {
 public:
  static inline GoogleSheetsDataLoad* instance = nullptr;
  static constexpr const char* SHEET_NAME = "DrevanValues - Cash";
  static constexpr float RETRY_SECONDS = 2.f;
  // The reward table has a handful of rows; room to grow without reading a huge file.
  static constexpr size_t MAX_DATA_ROWS = 256;
  static constexpr size_t COLUMNS = 3;  // cash limit, PayPal card reward, cash reward
  // A geolocation answer is a few hundred bytes; anything larger is not one.
  static constexpr size_t MAX_ANSWER_BYTES = 16 * 1024;
  static constexpr size_t MAX_LOGGED_NAME = 64;
  // The cash-features switch; written only by TurnFeatureOnOff.
  static inline bool vantorSDKOpen = false;

  // Scene values.
  Ref<LoadinScreen> loadingScreen;
  Ref<GameHandler> gameHandler;  // receives the currency symbol
  Ref<Button> btn;               // pressable only while the switch is on
  std::vector<Ref<SceneObject>> onOffFeatureSet;
  std::string geoUrl;  // the geolocation service; empty: the system language stands in for it
  std::string geoKey;  // its access key: never logged
  // Without a service, the lookup answers with this country (empty: none); unset, the system language's.
  std::optional<std::string> offlineCountry;

  std::vector<std::string> currentCashLimit;
  std::vector<std::string> ppCardReward;
  std::vector<std::string> cashReward;
  Country res;
  std::string Texts;  // collected by the F key

  int attempts = 0;  // settings requests sent so far, for tests and the log

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  Routine GetText(std::string name);
  Routine DetectCountry();
  void TurnFeatureOnOff(bool on);
  static bool IsDigitsOnly(const std::string& text);
  static bool ContainsLetter(const std::string& text);  // any Unicode letter
  void CollectTexts();                                  // what the F key does

 private:
  LoadinScreen* Loading() const;
  void ReadSheet(CsvReader& sheet, const std::string& name);
  void ApplyCountry(const std::string& body);
};

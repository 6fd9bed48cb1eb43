/*
 * Runs the translation component on a small table in temporary folders. A test builds the fixture,
 * adds texts and amounts to the component's lists, and then calls Start, which activates the
 * object and runs the frame in which the table is copied and read. The switches to a language then
 * change texts, fonts, amounts, symbol, picture and stored name together. Unusable tables must
 * leave the game in English with one error, and the last test checks how locale variables become a
 * country name.
 */
#include "game/localisation/Translations.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Engine.h"
#include "engine/io/Files.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GameHandler.h"
#include "game/core/PrefKeys.h"
#include "game/localisation/SystemLocale.h"
#include "support/FifoUnblocker.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {
// Retry stands twice in English with different translations, so a test can tell which row was
// used. The last row is quoted because its texts contain commas.
const char* TABLE =
    "English,Portuguese,Vietnamese,Japanese\n"
    "Retry,Tentar de novo,Thử lại,再試行\n"
    "Continue,Continuar,Tiếp tục,続ける\n"
    "Retry,Outra vez,Lần nữa,もう一度\n"
    "\"Hello, friend\",\"Olá, amigo\",\"Chào bạn\",\"こんにちは\"\n";

// A scene of texts, amounts and a picture, with the packaged table in a fresh assets folder.
struct Fixture {
  // The order of declaration matters: engine is built on clock and store on a path inside data, so
  // each follows what it needs. Destruction runs backwards, so store goes before its folder does.
  ManualClock clock;
  Engine engine{clock, 1.f / 60.f};
  TempDir assets{"tr-assets"};
  TempDir data{"tr-data"};
  PreferenceStore store{data / "prefs.sqlite"};
  Translations* tr = nullptr;
  GameHandler* handler = nullptr;
  Image* badge = nullptr;
  Sprite eng = MakeSprite("eng", std::make_shared<PixelImage>(1, 1)), brz = MakeSprite("brz", std::make_shared<PixelImage>(1, 1)),
         viet = MakeSprite("viet", std::make_shared<PixelImage>(1, 1)), jap = MakeSprite("jap", std::make_shared<PixelImage>(1, 1));

  // A null table writes no file, which leaves the path missing or free for a test to put something
  // else there.
  explicit Fixture(const char* table = TABLE) {
    // The current store is shared by the whole process; the destructor sets it back to null so
    // that no pointer to this fixture's store outlives it.
    PreferenceStore::SetCurrent(&store);
    if (table) std::ofstream(assets / "Translations.bytes", std::ios::binary) << table;
    Files::SetAssetsPath(assets.path);
    Files::SetPersistentDataPath(data.path);
    SceneObject* root = engine.scene().CreateObject("GameRoot");
    root->SetActive(false);
    handler = root->AddComponent<GameHandler>();
    SceneObject* o = engine.scene().CreateObject("Translations");
    // Inactive until Start(), so that the handler, the pictures and the test's own texts are in
    // place before the component starts.
    o->SetActive(false);
    tr = o->AddComponent<Translations>();
    tr->gameHandler = handler;
    badge = engine.scene().CreateObject("Badge")->AddComponent<Image>();
    badge->sprite = eng;
    TranslatableImage picture{badge, {}};
    // The pictures are indexed by the language's table column, not by the order of these pairs.
    for (auto [language, sprite] : {std::pair{Language::English, eng}, std::pair{Language::Brazilian, brz},
                                    std::pair{Language::Vietnamese, viet}, std::pair{Language::Japanese, jap}})
      picture.pictures[LanguageInfo::Of(language).column] = sprite;
    tr->translatableImages.push_back(picture);
  }
  ~Fixture() { PreferenceStore::SetCurrent(nullptr); }
  // amount picks the list: amounts are multiplied and given a currency symbol, other texts are
  // looked up in the table.
  Text* AddText(const std::string& s, bool amount = false, const std::string& font = "sans") {
    Text* t = engine.scene().CreateObject("T")->AddComponent<Text>();
    t->text = s;
    t->font = font;
    (amount ? tr->cashRewardAmounts : tr->txts).push_back(t);
    return t;
  }
  void Start() {
    tr->Object().SetActive(true);
    engine.RunFrames(1);
  }
};
}  // namespace

TEST(Translations, TheTableIsCopiedToTheDataFolderAndReadFromThere) {
  Fixture f;
  f.Start();
  // text holds the path of the copy, not its contents.
  EXPECT_EQ(f.tr->text, f.data / "db");
  EXPECT_EQ(*Files::ReadAllText(f.data / "db"), TABLE);
  // Five lines give four entries: the header is left out and both Retry rows stay.
  ASSERT_EQ(f.tr->List(Language::English).size(), 4u);
  EXPECT_EQ(f.tr->List(Language::Japanese)[3], "こんにちは");
  EXPECT_EQ(f.tr->List(Language::Brazilian)[3], "Olá, amigo");
}

TEST(Translations, SwitchesLookUpAllFourColumnsFirstOccurrenceWins) {
  struct Case {
    const char* before;
    void (Translations::*to)();
    const char* after;
  };
  const Case cases[] = {
      {"Retry", &Translations::TranslateToBraz, "Tentar de novo"},  // twice in English: the first row
      {"再試行", &Translations::TranslateToViet, "Thử lại"},          // a Japanese text becomes Vietnamese
      {"Lần nữa", &Translations::TranslateToJap, "もう一度"},
      {"Olá, amigo", &Translations::TranslateToJap, "こんにちは"},
      {"retry", &Translations::TranslateToBraz, "retry"},           // whole texts, case-sensitive
      {"Level 3", &Translations::TranslateToViet, "Level 3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.before);
    Fixture f;
    // A bold font shows both halves of the rule: Japanese turns sans-bold into cjk-bold, the other
    // switches leave it alone.
    Text* t = f.AddText(c.before, false, "sans-bold");
    f.Start();
    (f.tr->*c.to)();
    EXPECT_EQ(t->text, c.after);
    EXPECT_EQ(t->font, c.to == &Translations::TranslateToJap ? "cjk-bold" : "sans-bold") << "the weight stays";
  }
}

TEST(Translations, EachSwitchSetsSymbolPictureMultiplierAndStoredName) {
  struct Case {
    void (Translations::*to)();
    const char* symbol;
    int multiplier;
    const char* picture;
    const char* stored;
  };
  for (const Case& c : {Case{&Translations::TranslateToBraz, "R$", 5, "brz", "Braz"},
                        Case{&Translations::TranslateToViet, "₫", 25000, "viet", "Viet"},
                        Case{&Translations::TranslateToJap, "¥", 150, "jap", "Jap"}}) {
    SCOPED_TRACE(c.symbol);
    Fixture f;
    f.Start();
    (f.tr->*c.to)();
    EXPECT_EQ(f.handler->currencySymbol, c.symbol);
    EXPECT_EQ(Translations::Multiplier(), c.multiplier);
    EXPECT_EQ(f.badge->sprite->name, c.picture);
    EXPECT_EQ(PrefKeys::CurrentTranslation.Get(), c.stored);
  }
}

TEST(Translations, AmountsAreConvertedFromTheSceneAmountsAtEverySwitch) {
  Fixture f;
  Text* dollar = f.AddText("$5", true);
  Text* plain = f.AddText("5", true);
  // Dollar signs are dropped on both sides of the number: 120 times 5 gives R$600.
  Text* trailing = f.AddText("$$120$", true);
  // 100000 times 25000 is 2500000000, more than the 2147483647 a signed 32-bit number can hold.
  Text* large = f.AddText("100000", true);
  f.Start();
  f.tr->TranslateToBraz();
  EXPECT_EQ(dollar->text, "R$25");
  EXPECT_EQ(plain->text, "R$25");
  EXPECT_EQ(trailing->text, "R$600");
  f.tr->TranslateToViet();  // a second switch: from "$5", not from "R$25"
  EXPECT_EQ(dollar->text, "₫125000");
  EXPECT_EQ(large->text, "₫2500000000") << "past 32 bits without wrapping";
  // Display uses the multiplier of the language in force, here the 25000 of the last switch.
  EXPECT_EQ(Translations::Display(100000), 2500000000LL);
}

TEST(Translations, TestingGivesPortugueseAtStart) {
  Fixture f;
  Text* t = f.AddText("Continue");
  Text* amount = f.AddText("$2", true);
  // Has to be set before Start, as the switch to Portuguese happens during start-up: $2 times 5
  // becomes R$10.
  f.tr->testing = true;
  f.Start();
  EXPECT_EQ(t->text, "Continuar");
  EXPECT_EQ(amount->text, "R$10");
  EXPECT_EQ(f.tr->Current(), Translations::Language::Brazilian);
  EXPECT_EQ(Translations::InForce("Retry"), "Tentar de novo");
  EXPECT_EQ(Translations::InForce("Not in the table"), "Not in the table");
}

TEST(Translations, HeaderOnlyShortRowsAndAMissingTable) {
  {
    Fixture f("English,Portuguese,Vietnamese,Japanese\n");
    Text* t = f.AddText("Retry");
    f.Start();
    f.tr->TranslateToJap();
    EXPECT_EQ(t->text, "Retry") << "an empty table changes no text";
    // The font changes even where no translation is found.
    EXPECT_EQ(t->font, "cjk");
  }
  {
    // The second row is whole: its four texts, and an empty cell for any language after them.
    const std::string table =
        "h\nRetry,Tentar de novo\nContinue,Continuar,Tiếp tục,続ける" + std::string(LANGUAGE_COUNT - 4, ',') + "\n";
    Fixture f(table.c_str());
    LogCapture log;
    Text* t = f.AddText("Continue");
    f.Start();
    // The short Retry row is filled up with empty texts. Without that, 続ける would be entry 0 in
    // Japanese while Continue is entry 1 in English, and the lookup by position would miss.
    ASSERT_EQ(f.tr->List(Language::Japanese).size(), 2u);
    EXPECT_EQ(f.tr->List(Language::Vietnamese)[0], "");
    // Counts the warnings that name the table. One is expected, for the short row; the whole row
    // gives none.
    size_t padded = 0;
    for (const std::string& w : log.Warnings()) padded += w.find("Translations.bytes") != std::string::npos;
    EXPECT_EQ(padded, 1u) << log.All();
    f.tr->TranslateToJap();
    EXPECT_EQ(t->text, "続ける") << "the padded row keeps the lists aligned";
  }
  {
    Fixture f(nullptr);
    LogCapture log;
    Text* t = f.AddText("Retry");
    f.Start();
    EXPECT_EQ(log.Texts(LogLevel::Error).size(), 1u) << log.All();
    EXPECT_TRUE(f.tr->List(Language::English).empty());
    EXPECT_EQ(t->text, "Retry");
    EXPECT_EQ(Translations::Multiplier(), 1);
  }
}

// A packaged table that is no file, or far too large, is refused before it is read: English, one error.
TEST(Translations, ATableThatIsNoFileOrTooLargeLeavesEnglish) {
  struct Case {
    const char* what;
    void (*make)(const std::string& path);
    const char* problem;
  } cases[] = {
      {"a FIFO nobody writes to", [](const std::string& p) { ::mkfifo(p.c_str(), 0600); },
       "is not a regular file (a device, a pipe or a socket)"},
      {"4 GiB of holes", [](const std::string& p) {
         std::ofstream(p, std::ios::binary) << "";
         // Growing the file by its size alone writes no data, so this is quick. The cast to
         // uintmax_t is needed because 4 shifted by 30 is 2 to the power 32, too large for a
         // 32-bit int.
         std::filesystem::resize_file(p, uintmax_t{4} << 30);
       }, "is larger than 4 MiB"},
      {"a link to /dev/zero", [](const std::string& p) { std::filesystem::create_symlink("/dev/zero", p); },
       "is not a regular file (a device, a pipe or a socket)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fixture f(nullptr);
    const std::string path = f.assets / "Translations.bytes";
    c.make(path);
    // Opening a FIFO to read waits until a writer opens it, so a start that tried would hang the
    // test. The unblocker ends such a wait and remembers that it had to.
    FifoUnblocker unblocker(path);
    LogCapture log;
    Text* t = f.AddText("Retry");
    f.Start();
    EXPECT_FALSE(unblocker.Unblocked()) << "the start waited on the FIFO";
    // The whole list is compared, so a second error fails the test as well.
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"Translations: " + path + " " + c.problem +
                                                     "; the game stays in English"});
    EXPECT_TRUE(f.tr->List(Language::English).empty());
    EXPECT_EQ(t->text, "Retry");
  }
}

TEST(SystemLocale, TheFirstSetVariableDecides) {
  struct Case {
    // Null stands for a variable that is not set. An empty one counts as unset too: "", ja_JP,
    // pt_BR gives Japan. A set one decides even if it yields no country: en_GB ahead of ja_JP
    // gives the empty name.
    const char *all, *messages, *lang, *country;
  };
  for (const Case& c : {Case{nullptr, nullptr, "ja_JP.UTF-8", "Japan"}, Case{nullptr, nullptr, "pt_BR.UTF-8", "Brazil"},
                        Case{nullptr, nullptr, "pt_PT.UTF-8", ""}, Case{nullptr, nullptr, "vi_VN", "Vietnam"},
                        Case{nullptr, nullptr, "en_US.UTF-8", ""}, Case{nullptr, nullptr, nullptr, ""},
                        Case{"", "", "C", ""}, Case{"vi_VN.UTF-8", "ja_JP", "pt_BR", "Vietnam"},
                        Case{"", "ja_JP", "pt_BR", "Japan"}, Case{nullptr, "en_GB", "ja_JP", ""}}) {
    EXPECT_EQ(SystemLocale::CountryName(c.all, c.messages, c.lang), c.country)
        << (c.all ? c.all : "-") << " " << (c.messages ? c.messages : "-") << " " << (c.lang ? c.lang : "-");
  }
}

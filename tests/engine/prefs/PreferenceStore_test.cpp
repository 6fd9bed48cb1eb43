/*
 * Tests the preference store through its whole life: typed reads, commits, reopening, damaged or
 * foreign files, failed saves, file modes and log size. The usual path is to write through one
 * PreferenceStore, let it go out of scope so that its destructor commits, and open the same file
 * again to see what was kept. RawDb is a second connection to the file: it shows what has really
 * been written, plants content the game would not make, and holds the write lock that makes
 * commits fail. The fixture's log is checked as closely as the values, so tests whose setup may
 * log clear it before they count messages.
 */
#include "engine/prefs/PreferenceStore.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <ctime>
#include <functional>
#include <nlohmann/json.hpp>
#include <random>

#include "engine/prefs/PreferenceDatabase.h"
#include "engine/prefs/PreferenceFiles.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/PrefsTestSupport.h"

using namespace prefs_test;
using ::testing::HasSubstr;

namespace {
using PreferenceStoreTest = PrefsDirTest;

// SQLite writes its log headers big-endian: bytes 00 00 10 00 give 4096. Each byte goes through
// uint8_t first, because a signed char of 0xFF would widen to 0xFFFFFFFF and overwrite the higher
// bytes. The caller makes sure that four bytes follow the offset.
uint32_t BigEndian32(const std::string& b, size_t at) {
  return (uint32_t(uint8_t(b[at])) << 24) | (uint32_t(uint8_t(b[at + 1])) << 16) |
         (uint32_t(uint8_t(b[at + 2])) << 8) | uint32_t(uint8_t(b[at + 3]));
}

// Transactions in the write-ahead log: frames of the current log generation that end a commit.
int WalCommits(const fs::path& file) {
  std::string wal = ReadBytes(file.string() + "-wal");
  // Without its full 32-byte header the log holds no transaction.
  if (wal.size() < 32) return 0;
  // The page size is at offset 8 of the log header, and a 24-byte header precedes each page. With
  // 4096-byte pages a frame takes 4120 bytes, so frames start at 32, 4152, 8272 and so on.
  const size_t frameSize = 24 + BigEndian32(wal, 8);
  int commits = 0;
  for (size_t at = 32; at + frameSize <= wal.size(); at += frameSize) {
    // SQLite starts again at the front of the log after folding it into the file, so old frames
    // can follow new ones. The salts in bytes 8 to 15 of a frame match bytes 16 to 23 of the log
    // header only in the current generation.
    if (wal.compare(at + 8, 8, wal, 16, 8) != 0) break;  // a frame of an older generation
    // This field holds the database size in pages on the last frame of a transaction and 0 on the
    // others.
    if (BigEndian32(wal, at + 4) != 0) ++commits;
  }
  return commits;
}
}  // namespace

TEST_F(PreferenceStoreTest, UnwrittenKeysAnswerTheReadersDefault) {
  // First run: nothing stored yet, every reader sees its own default and the file is created.
  PreferenceStore store(file);
  EXPECT_EQ(store.GetInt("Chances", 3), 3);
  EXPECT_EQ(store.GetFloat("Cash", 1.5f), 1.5f);
  EXPECT_EQ(store.GetString("CashOutTime", "23:59:59"), "23:59:59");
  // Answering with a default must not store it.
  EXPECT_FALSE(store.HasKey("Chances"));
  EXPECT_TRUE(store.IsPersistent());
  EXPECT_TRUE(fs::exists(file));
  EXPECT_TRUE(log.Errors().empty()) << log.All();
}

TEST_F(PreferenceStoreTest, ReadsOfAnotherTypeAnswerAsDocumented) {
  struct Case {
    const char* what;
    std::function<void(PreferenceStore&)> write;
    // The expected values of -1 and "def" are the defaults that check passes in, so they mean the
    // store refused the conversion. Only an int read as a float converts: 7 gives 7.0. A float is
    // not cut to an int, and the text "12" is not parsed.
    int asInt;
    float asFloat;
    std::string asString;
  };
  const std::vector<Case> cases = {
      {"int", [](PreferenceStore& s) { s.SetInt("K", 7); }, 7, 7.0f, "def"},
      {"negative int", [](PreferenceStore& s) { s.SetInt("K", -12); }, -12, -12.0f, "def"},
      {"float", [](PreferenceStore& s) { s.SetFloat("K", 2.5f); }, -1, 2.5f, "def"},
      {"numeric text", [](PreferenceStore& s) { s.SetString("K", "12"); }, -1, -1.0f, "12"},
      {"int then text", [](PreferenceStore& s) { s.SetInt("K", 4); s.SetString("K", "x"); }, -1, -1.0f, "x"},
      {"text then float", [](PreferenceStore& s) { s.SetString("K", "x"); s.SetFloat("K", 0.5f); }, -1, 0.5f, "def"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case needs a store without K, or the value and type left by the one before would show
    // through.
    fs::remove(file);
    // Run on the live store and again on a reopened one, so memory and disk have to agree on value
    // and type.
    auto check = [&](const PreferenceStore& s) {
      EXPECT_TRUE(s.HasKey("K"));
      EXPECT_EQ(s.GetInt("K", -1), c.asInt);
      EXPECT_EQ(s.GetFloat("K", -1.0f), c.asFloat);
      EXPECT_EQ(s.GetString("K", "def"), c.asString);
    };
    {
      PreferenceStore store(file);
      c.write(store);
      check(store);
    }
    check(PreferenceStore(file));  // the type is kept on disk too
  }
  EXPECT_TRUE(log.Errors().empty()) << log.All();
}

TEST_F(PreferenceStoreTest, ValuesSurviveReopening) {
  // The destructor commits: nothing is lost on a clean shutdown without an explicit Commit.
  const std::string longText(20000, 'z');
  {
    PreferenceStore store(file);
    store.SetInt("Min", INT_MIN);
    store.SetInt("Max", INT_MAX);
    store.SetFloat("Tenth", 0.1f);
    store.SetFloat("Tiny", -1.0e-30f);
    store.SetString("Empty", "");
    store.SetString("Long", longText);
    store.SetString("Unicode", "Olá, こんにちは");
  }
  PreferenceStore again(file);
  EXPECT_EQ(again.GetInt("Min", 0), INT_MIN);
  EXPECT_EQ(again.GetInt("Max", 0), INT_MAX);
  // Exact comparison is right here: a float widened to SQLite's 8-byte real and narrowed again
  // comes back unchanged.
  EXPECT_EQ(again.GetFloat("Tenth", 0), 0.1f);
  EXPECT_EQ(again.GetFloat("Tiny", 0), -1.0e-30f);
  // An empty string is a stored value, not a missing one, so the reader's default must not replace
  // it.
  EXPECT_TRUE(again.HasKey("Empty"));
  EXPECT_EQ(again.GetString("Empty", "def"), "");
  EXPECT_EQ(again.GetString("Long", ""), longText);
  EXPECT_EQ(again.GetString("Unicode", ""), "Olá, こんにちは");
  EXPECT_EQ(again.All().size(), 7u);
  EXPECT_TRUE(log.Errors().empty()) << log.All();
  EXPECT_TRUE(FilesStartingWith("prefs.sqlite.corrupt").empty());
}

TEST_F(PreferenceStoreTest, CommitWritesTheFramesChangesInOneTransaction) {
  PreferenceStore store(file);
  RawDb other(file);
  // Creating the table may have left commits in the log already, so the test counts from here and
  // not from 0.
  const int before = WalCommits(file);

  store.SetInt("Level", 3);
  store.SetString("Account", "me@example.com");
  store.SetFloat("Speed", 1.25f);
  EXPECT_EQ(store.GetInt("Level", 0), 3);  // visible to reads at once
  EXPECT_TRUE(other.Column("SELECT key FROM prefs").empty()) << "nothing reaches the file before Commit";
  EXPECT_EQ(WalCommits(file), before);

  store.Commit();
  EXPECT_EQ(WalCommits(file), before + 1);
  // Checks the game's type number beside SQLite's own storage class: 0 is kept as integer, 1 as
  // real and 2 as text.
  EXPECT_EQ(other.Column("SELECT key || '=' || type || ':' || typeof(value) FROM prefs ORDER BY key"),
            (std::vector<std::string>{"Account=2:text", "Level=0:integer", "Speed=1:real"}));

  store.Commit();  // nothing pending
  store.SetInt("Level", 3);
  store.Commit();  // rewriting the same value is no change
  EXPECT_EQ(WalCommits(file), before + 1);

  // A hundred new keys still make a single commit, and with the three from before the table holds
  // 103 rows.
  for (int i = 0; i < 100; ++i) store.SetInt("Unlocked" + std::to_string(i), 1);
  store.Commit();
  EXPECT_EQ(WalCommits(file), before + 2);
  EXPECT_EQ(other.Column("SELECT count(*) FROM prefs"), (std::vector<std::string>{"103"}));
}

TEST_F(PreferenceStoreTest, KeysAndValuesWithSqlTextAreStoredVerbatim) {
  // The text with a NUL needs its length given, 3 + 1 + 6 = 10, since a plain literal would end at
  // "nul". The empty text is used as a key as well.
  const std::vector<std::string> texts = {
      "it's",
      "say \"hi\"",
      "x'); DROP TABLE prefs; --",
      "; DELETE FROM prefs;",
      "' OR 1=1 --",
      "?1 :a @b $c",
      "",
      std::string("nul\0inside", 10),
      "ключ 鍵",
  };
  {
    PreferenceStore store(file);
    for (size_t i = 0; i < texts.size(); ++i) {
      // The values are the same list read backwards, so each of the nine texts is tried both as a
      // key and as a value: the first key gets the last text, and the middle one gets itself.
      store.SetString(texts[i], texts[texts.size() - 1 - i]);
      store.SetInt("Index" + texts[i], static_cast<int>(i));
    }
    store.Commit();
  }
  PreferenceStore again(file);
  // Nine text keys and nine "Index" keys make 18; fewer would mean that two keys had been taken
  // for one.
  EXPECT_EQ(again.All().size(), texts.size() * 2);
  for (size_t i = 0; i < texts.size(); ++i) {
    SCOPED_TRACE(texts[i]);
    EXPECT_EQ(again.GetString(texts[i], "missing"), texts[texts.size() - 1 - i]);
    EXPECT_EQ(again.GetInt("Index" + texts[i], -1), static_cast<int>(i));
  }
  EXPECT_TRUE(log.Errors().empty()) << log.All();
}

TEST_F(PreferenceStoreTest, DamagedFileIsSetAsideAndAFreshStoreWorks) {
  struct Case {
    const char* what;
    std::function<void(const fs::path&)> make;
  };
  std::vector<Case> cases = {
      {"garbage bytes",
       [](const fs::path& f) {
         // The fixed seed gives the same garbage on every run.
         std::mt19937 rng(7);
         std::string bytes(8192, '\0');
         for (char& c : bytes) c = static_cast<char>(rng());
         WriteBytes(f, bytes);
       }},
      {"truncated store",
       [](const fs::path& f) {
         {
           PreferenceStore s(f);
           // 400 values of 200 characters come to at least 80,000 bytes, enough for the cut below
           // to take whole pages with it.
           for (int i = 0; i < 400; ++i) s.SetString("Old" + std::to_string(i), std::string(200, 'a' + i % 26));
         }
         std::string bytes = ReadBytes(f);
         // Shows that closing the store brought the rows into the main file; with them still in
         // the log, halving the file would prove little.
         ASSERT_GT(bytes.size(), 40000u);
         WriteBytes(f, bytes.substr(0, bytes.size() / 2));
       }},
      {"header only",
       [](const fs::path& f) {
         {
           PreferenceStore s(f);
           s.SetInt("Old0", 1);
         }
         // SQLite's file header is 100 bytes long, so this cut falls inside it.
         WriteBytes(f, ReadBytes(f).substr(0, 60));
       }},
      {"other tables",
       [](const fs::path& f) {
         RawDb raw(f);
         ASSERT_TRUE(raw.Exec("CREATE TABLE scores(name TEXT, points INTEGER); INSERT INTO scores VALUES('a', 1)"));
       }},
      {"wrong columns",
       [](const fs::path& f) {
         RawDb raw(f);
         ASSERT_TRUE(raw.Exec("CREATE TABLE prefs(name TEXT, data); INSERT INTO prefs VALUES('Old0', 1)"));
       }},
  };
  // The right column names, but a table that does not keep the values as the game writes them.
  const std::vector<std::pair<const char*, const char*>> wrongSchemas = {
      {"value column typed text", "key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value TEXT) WITHOUT ROWID"},
      {"type column typed text", "key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value) WITHOUT ROWID"},
      {"key column typed integer", "key INTEGER PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID"},
      {"no primary key", "key TEXT NOT NULL, type INTEGER NOT NULL, value)"},
      {"a rowid table", "key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)"},
      {"keys compared without case",
       "key TEXT COLLATE NOCASE PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID"},
      {"an extra column", "key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value, extra) WITHOUT ROWID"},
      {"a strict table", "key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value ANY) STRICT, WITHOUT ROWID"},
  };
  for (const auto& [what, columns] : wrongSchemas) {
    // Each entry above is the rest of a CREATE TABLE statement, closing bracket included. The rows
    // carry the Old0 key that the fresh store must not have.
    const std::string sql = std::string("CREATE TABLE prefs(") + columns +
                            "; INSERT INTO prefs(key, type, value) VALUES('Old0', 0, 1), ('Old1', 2, 'text')";
    // The SQL text is captured by value, since the case runs after this loop's string is gone.
    cases.push_back({what, [sql](const fs::path& f) {
                       RawDb raw(f);
                       ASSERT_TRUE(raw.Exec(sql)) << sqlite3_errmsg(raw.db);
                     }});
  }
  // A view can answer the same SELECT as the real table, with the right column names and a
  // plausible row.
  cases.push_back({"a view in its place", [](const fs::path& f) {
                     RawDb raw(f);
                     ASSERT_TRUE(raw.Exec("CREATE TABLE t(key TEXT, type INTEGER, value); "
                                          "CREATE VIEW prefs AS SELECT * FROM t; INSERT INTO t VALUES('Old0', 0, 1)"));
                   }});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Files set aside by the case before must go too, or they would be counted as this one's.
    for (const auto& e : fs::directory_iterator(dir)) fs::remove_all(e.path());
    c.make(file);
    const std::string original = ReadBytes(file);
    // Some cases open a PreferenceStore to make their file, so the count of errors starts after
    // that.
    log.Clear();
    {
      PreferenceStore store(file);
      ASSERT_EQ(log.Errors().size(), 1u);
      EXPECT_THAT(log.Errors()[0], HasSubstr(file.string()));
      EXPECT_THAT(log.Errors()[0], HasSubstr("damaged"));
      EXPECT_TRUE(store.IsPersistent());
      EXPECT_FALSE(store.HasKey("Old0"));
      store.SetInt("Fresh", 5);
    }
    std::vector<std::string> aside = FilesStartingWith("prefs.sqlite.corrupt-");
    std::sort(aside.begin(), aside.end());  // the file itself, then any "-shm" and "-wal" beside it
    ASSERT_GE(aside.size(), 1u);
    EXPECT_THAT(aside[0], ::testing::MatchesRegex("prefs\\.sqlite\\.corrupt-[0-9]{8}-[0-9]{6}"));
    // A log set aside keeps the name of its database as its start, so the set stays recognisable
    // as one.
    for (const std::string& n : aside) EXPECT_EQ(n.rfind(aside[0], 0), 0u) << n;
    EXPECT_EQ(ReadBytes(dir / aside[0]), original) << "the damaged file is kept as it was";
    PreferenceStore again(file);
    EXPECT_EQ(again.GetInt("Fresh", 0), 5);
    // Still the one error from the first open: the replacement must be accepted without a word.
    EXPECT_EQ(log.Errors().size(), 1u) << "the fresh file opens cleanly";
  }
}

// A good preference table beside anything the game never makes (a trigger that deletes the progress, a
// view, an index, another table) is set aside with the reason, before any of it can run.
TEST_F(PreferenceStoreTest, ASchemaObjectTheGameNeverMakesSetsTheStoreAside) {
  struct Case {
    const char* what;
    const char* sql;
    // Part of the expected message: the trigger case checks the whole sentence, the others only
    // the kind and name of the object.
    const char* reason;
  } cases[] = {
      {"a trigger", "CREATE TRIGGER t AFTER INSERT ON prefs BEGIN DELETE FROM prefs; END",
       "wrong schema: the file holds a trigger 't' beside the preference table, which the game never makes"},
      {"a view", "CREATE VIEW v AS SELECT key FROM prefs", "holds a view 'v'"},
      {"an index", "CREATE INDEX i ON prefs(value)", "holds a index 'i'"},
      {"another table", "CREATE TABLE notes(x)", "holds a table 'notes'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const auto& e : fs::directory_iterator(dir)) fs::remove_all(e.path());
    {
      PreferenceStore healthy(file);
      healthy.SetInt("Level", 7);
    }
    {
      RawDb raw(file);
      ASSERT_TRUE(raw.Exec(c.sql)) << sqlite3_errmsg(raw.db);
    }
    log.Clear();
    {
      PreferenceStore store(file);
      ASSERT_EQ(log.Errors().size(), 1u) << log.All();
      EXPECT_THAT(log.Errors()[0], HasSubstr("is damaged (wrong schema"));
      EXPECT_THAT(log.Errors()[0], HasSubstr(c.reason));
      EXPECT_TRUE(store.IsPersistent());
      // With the trigger still in place this insert would empty the table, so finding 8 after
      // reopening shows that the new file came without it.
      store.SetInt("Level", 8);
      store.Commit();
    }
    EXPECT_FALSE(FilesStartingWith("prefs.sqlite.corrupt-").empty()) << "set aside, not deleted";
    PreferenceStore again(file);
    EXPECT_EQ(again.GetInt("Level", 0), 8) << "the fresh store keeps what is written";
    EXPECT_EQ(log.Errors().size(), 1u) << log.All();
  }
}

TEST_F(PreferenceStoreTest, SetAsideNeverOverwritesAnEarlierOne) {
  // Decoys for this second and the next take the plain names, so the counter must be used.
  std::vector<fs::path> decoys;
  // The name carries the local time to the second. Taking this second and the next covers a clock
  // that ticks over before the store is opened.
  for (std::time_t t = std::time(nullptr); decoys.size() < 2; ++t) {
    std::tm local{};
    localtime_r(&t, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    decoys.push_back(file.string() + ".corrupt-" + stamp);
    WriteBytes(decoys.back(), "decoy");
  }
  WriteBytes(file, "definitely not a database, just some text that is long enough to be read as a header");
  { PreferenceStore store(file); }
  for (const fs::path& d : decoys) EXPECT_EQ(ReadBytes(d), "decoy");
  const bool counted = fs::exists(decoys[0].string() + "-1") || fs::exists(decoys[1].string() + "-1");
  EXPECT_TRUE(counted);
  // Two decoys and the one file set aside; its text content came without logs.
  EXPECT_EQ(FilesStartingWith("prefs.sqlite.corrupt-").size(), 3u);
}

TEST_F(PreferenceStoreTest, LogOfADamagedFileGoesAsideWithIt) {
  // A foreign file whose latest writes sit only in its write-ahead log: the log goes aside with it.
  std::string main, wal;
  {
    RawDb raw(file);
    ASSERT_TRUE(raw.Exec("PRAGMA journal_mode=WAL; CREATE TABLE scores(name TEXT); INSERT INTO scores VALUES('a')"));
    // Both files are read while the connection is open, because closing the last connection folds
    // the log into the database and deletes it.
    main = ReadBytes(file);
    wal = ReadBytes(file.string() + "-wal");
  }
  ASSERT_FALSE(wal.empty());
  // Puts back the state before that close, with the rows in the log and not yet in the main file.
  WriteBytes(file, main);
  WriteBytes(file.string() + "-wal", wal);
  {
    PreferenceStore store(file);
    EXPECT_TRUE(store.IsPersistent());
    store.SetInt("Fresh", 1);
  }
  ASSERT_EQ(log.Errors().size(), 1u);
  EXPECT_THAT(log.Errors()[0], HasSubstr("wrong schema"));
  std::vector<std::string> aside = FilesStartingWith("prefs.sqlite.corrupt-");
  std::sort(aside.begin(), aside.end());  // the file itself, then its "-shm" and "-wal"
  // Only the database and its "-wal" are certain to be there; a "-shm" may or may not come along.
  ASSERT_GE(aside.size(), 2u);
  EXPECT_EQ(ReadBytes(dir / aside[0]), main);
  // The "-wal" ending stays last, after the time stamp, so SQLite still finds the log when the
  // file set aside is opened. The equal bytes show that nothing was folded in on the way.
  EXPECT_EQ(ReadBytes(dir / (aside[0] + "-wal")), wal);
  PreferenceStore again(file);
  EXPECT_EQ(again.GetInt("Fresh", 0), 1);
  EXPECT_EQ(log.Errors().size(), 1u);
}

TEST_F(PreferenceStoreTest, RowsThatDoNotMatchTheirTypeAreSkipped) {
  // A hand-edited file: bad rows are dropped with one error, good ones are kept.
  { PreferenceStore store(file); }
  {
    RawDb raw(file);
    // Three of the five rows are bad: text under the int type, 5000000000 where an int ends at
    // 2147483647, and a type 9 that does not exist. That leaves Good and Name.
    ASSERT_TRUE(raw.Exec("INSERT INTO prefs VALUES('Good', 0, 4), ('TextAsInt', 0, 'x'), ('Huge', 0, 5000000000),"
                         "('NoSuchType', 9, 1), ('Name', 2, 'ok')"));
  }
  PreferenceStore store(file);
  EXPECT_EQ(store.GetInt("Good", 0), 4);
  EXPECT_EQ(store.GetString("Name", ""), "ok");
  EXPECT_EQ(store.All().size(), 2u);
  ASSERT_EQ(log.Errors().size(), 1u);
  EXPECT_THAT(log.Errors()[0], HasSubstr("skipped 3"));
}

TEST_F(PreferenceStoreTest, UnusableLocationKeepsValuesInMemory) {
  const fs::path nowhere = dir / "missing-folder" / "prefs.sqlite";
  PreferenceStore store(nowhere);
  EXPECT_FALSE(store.IsPersistent());
  ASSERT_EQ(log.Errors().size(), 1u);
  EXPECT_THAT(log.Errors()[0], HasSubstr("memory only"));
  store.SetInt("Level", 2);
  store.Commit();
  EXPECT_EQ(store.GetInt("Level", 0), 2);
  // The store must not create the missing folder on its own, neither when opened nor on Commit.
  EXPECT_FALSE(fs::exists(nowhere.parent_path()));
}

TEST_F(PreferenceStoreTest, FailedCommitKeepsTheWritesForTheNextOne) {
  PreferenceStore store(file);
  RawDb other(file);
  // IMMEDIATE takes the write lock at once and not at the first write, so the store's next commit
  // is sure to find the file held.
  ASSERT_TRUE(other.Exec("BEGIN IMMEDIATE"));  // another writer holds the file

  store.SetInt("Cash", 5);
  store.Commit();
  ASSERT_EQ(log.Errors().size(), 1u);
  EXPECT_THAT(log.Errors()[0], HasSubstr("could not save"));
  EXPECT_EQ(store.GetInt("Cash", 0), 5);
  store.SetInt("Fragments", 2);
  store.Commit();
  EXPECT_EQ(log.Errors().size(), 1u) << "a run of failures is logged once";

  ASSERT_TRUE(other.Exec("ROLLBACK"));
  // Nothing was set since the last failure, so both rows found below come from writes that the
  // failed commits kept pending.
  store.Commit();
  EXPECT_EQ(other.Column("SELECT key || '=' || value FROM prefs ORDER BY key"),
            (std::vector<std::string>{"Cash=5", "Fragments=2"}));
  EXPECT_EQ(log.Errors().size(), 1u);
}

TEST_F(PreferenceStoreTest, AllAndDumpListEveryKeyWithItsType) {
  PreferenceStore store(file);
  store.SetInt("B", 3);
  store.SetString("A", "x");
  store.SetFloat("C", 0.1f);
  store.SetString("D", "12");
  // These bytes are not valid UTF-8, which JSON cannot hold as they are; the dump must still
  // parse, so further down only the type of this value is checked.
  store.SetString("E", "\xff\xfe bad utf-8");

  std::vector<PrefEntry> all = store.All();
  ASSERT_EQ(all.size(), 5u);
  std::string order;
  for (const PrefEntry& e : all) order += e.key + std::to_string(static_cast<int>(e.type));
  // Each entry adds its key and type number. B was set first but comes second, so the list is
  // sorted by key and not by time of writing.
  EXPECT_EQ(order, "A2B0C1D2E2");
  EXPECT_EQ(std::get<float>(all[2].value), 0.1f);

  nlohmann::json dump = nlohmann::json::parse(store.DumpJson());
  ASSERT_TRUE(dump.is_object());
  EXPECT_EQ(dump.size(), 5u);
  EXPECT_TRUE(dump["B"].is_number_integer());
  EXPECT_EQ(dump["B"], 3);
  EXPECT_TRUE(dump["C"].is_number_float());
  EXPECT_EQ(dump["C"].get<double>(), 0.1);  // the float's shortest form, not its double expansion
  EXPECT_TRUE(dump["D"].is_string());
  // Text that looks like a number stays text, so a dump tells it apart from an int.
  EXPECT_EQ(dump["D"], "12");
  EXPECT_TRUE(dump["E"].is_string());
}

TEST_F(PreferenceStoreTest, FacadeForwardsToTheInstalledStore) {
  PreferenceStore::SetCurrent(nullptr);
  EXPECT_EQ(Prefs::GetInt("Level", 4), 4);
  EXPECT_EQ(Prefs::GetString("Account", "none"), "none");
  Prefs::SetInt("Level", 1);
  // Two reads and a write without a store give one warning in all, and the read after the store is
  // gone adds no other.
  EXPECT_EQ(log.Warnings().size(), 1u);
  EXPECT_FALSE(Prefs::HasKey("Level"));
  {
    PreferenceStore store(file);
    PreferenceStore::SetCurrent(&store);
    Prefs::SetInt("Cash", 9);
    Prefs::SetFloat("Speed", 0.5f);
    Prefs::SetString("Account", "a@b");
    EXPECT_EQ(store.GetInt("Cash", 0), 9);
    // An int read as a float converts through the facade just as it does on the store itself.
    EXPECT_EQ(Prefs::GetFloat("Cash", 0), 9.0f);
    EXPECT_EQ(Prefs::GetFloat("Speed", 0), 0.5f);
    EXPECT_EQ(Prefs::GetString("Account", ""), "a@b");
    EXPECT_TRUE(Prefs::HasKey("Cash"));
  }
  EXPECT_EQ(PreferenceStore::Current(), nullptr) << "a destroyed store uninstalls itself";
  EXPECT_EQ(Prefs::GetInt("Cash", -1), -1);
  EXPECT_EQ(log.Warnings().size(), 1u);
}

TEST_F(PreferenceStoreTest, StoreAndItsLogsAreReadableByTheOwnerOnly) {
  // The store holds the player's account: whatever the umask, nobody else may read it or its logs.
  struct Case {
    const char* what;
    // The umask takes bits away from new files. At 0 it takes none, so the 0600 expected below has
    // to come from the store and not from the environment.
    mode_t umask;
    mode_t earlierMode;  // 0: no store yet
  };
  const std::vector<Case> cases = {
      {"new store, usual umask", 022, 0},
      {"new store, open umask", 0, 0},
      {"new store, strict umask", 077, 0},
      {"store left readable by everyone", 022, 0666},
  };
  // The umask belongs to the whole process, so it is kept here and put back after the loop for the
  // tests that follow.
  const mode_t saved = ::umask(022);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const auto& e : fs::directory_iterator(dir)) fs::remove_all(e.path());
    if (c.earlierMode) {
      { PreferenceStore earlier(file); }
      ::chmod(file.c_str(), c.earlierMode);
    }
    ::umask(c.umask);
    // Stays open through the checks: its "-wal" and "-shm" must exist to have their modes read.
    PreferenceStore store(file);
    store.SetString("Account", "me@example.com");
    store.Commit();  // the log files exist while the store is open
    for (const std::string suffix : {"", "-wal", "-shm"}) {
      struct stat st {};
      ASSERT_EQ(::stat((file.string() + suffix).c_str(), &st), 0) << suffix;
      EXPECT_EQ(st.st_mode & 0777, 0600u) << "prefs.sqlite" << suffix;
    }
  }
  ::umask(saved);
  EXPECT_TRUE(log.Errors().empty()) << log.All();
}

TEST_F(PreferenceStoreTest, WriteAheadLogStaysSmall) {
  // A commit every frame: the log is folded into the file often, so it never fills a small disk.
  size_t largest = 0;
  {
    PreferenceStore store(file);
    for (int frame = 1; frame <= 3000; ++frame) {
      store.SetInt("Frame", frame);
      // The length runs from 200 to 499 and the letter changes with the frame, so every commit has
      // something new to log.
      store.SetString("Note", std::string(200 + frame % 300, 'a' + frame % 26));
      store.Commit();
      std::error_code ec;
      // With an error_code a missing log does not throw but returns the largest possible number,
      // which would break the upper bound below.
      largest = std::max<size_t>(largest, fs::file_size(file.string() + "-wal", ec));
    }
  }
  // Without this, a log that was never written would pass as a small one.
  EXPECT_GT(largest, 0u);
  EXPECT_LE(largest, PreferenceDatabase::LOG_LIMIT_BYTES + 64 * 1024);
  EXPECT_EQ(PreferenceStore(file).GetInt("Frame", 0), 3000);
  EXPECT_TRUE(log.Errors().empty()) << log.All();
}

TEST_F(PreferenceStoreTest, CommitsThatKeepFailingAreReportedAgainAtExit) {
  struct Case {
    const char* what;
    const char* block;
    const char* unblockBeforeExit;  // null: still failing at exit
  };
  const std::vector<Case> cases = {
      {"a trigger rejects every write",
       "CREATE TRIGGER no_insert BEFORE INSERT ON prefs BEGIN SELECT RAISE(ABORT, 'writes rejected'); END; "
       "CREATE TRIGGER no_update BEFORE UPDATE ON prefs BEGIN SELECT RAISE(ABORT, 'writes rejected'); END",
       nullptr},
      {"another writer holds the file until just before exit", "BEGIN IMMEDIATE", "ROLLBACK"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const auto& e : fs::directory_iterator(dir)) fs::remove_all(e.path());
    { PreferenceStore created(file); }
    log.Clear();
    std::string before, after;
    {
      // Blocked once open: a store that holds a trigger from the start is set aside instead.
      PreferenceStore store(file);
      // Declared after the store and therefore closed before the store's destructor makes its last
      // attempt. The triggers live in the file and outlast this connection.
      RawDb other(file);
      ASSERT_TRUE(other.Exec(c.block));
      // Written in the same form as the time in the message, so that the two can be compared as
      // text.
      auto stamp = [] {
        std::time_t t = std::time(nullptr);
        std::tm local{};
        localtime_r(&t, &local);
        char text[32];
        std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
        return std::string(text);
      };
      store.SetInt("Level", 4);
      before = stamp();
      store.Commit();
      after = stamp();
      // Six commits fail in a row with the one above. The last value set is Frame 4, which is what
      // a save at exit must bring to disk.
      for (int frame = 0; frame < 5; ++frame) {
        store.SetInt("Frame", frame);
        store.Commit();
      }
      ASSERT_EQ(log.Errors().size(), 1u) << "a run of failures is logged once while it lasts";
      EXPECT_THAT(log.Errors()[0], HasSubstr("could not save"));
      if (c.unblockBeforeExit) {
        ASSERT_TRUE(other.Exec(c.unblockBeforeExit));
      }
    }
    // Read after the store is gone, so it includes whatever the destructor reported.
    const std::vector<std::string> errors = log.Errors();
    if (c.unblockBeforeExit) {
      EXPECT_EQ(errors.size(), 1u) << log.All();
      EXPECT_EQ(PreferenceStore(file).GetInt("Frame", -1), 4) << "saved at exit";
      continue;
    }
    ASSERT_EQ(errors.size(), 2u) << log.All();
    EXPECT_THAT(errors[1], HasSubstr(file.string()));
    EXPECT_THAT(errors[1], HasSubstr("was not saved"));
    EXPECT_THAT(errors[1], HasSubstr("writes rejected"));
    // The second may change while the first commit fails, so the time taken just before and the
    // one just after are both accepted. A later time would mean that the message tells of the last
    // failure and not the first.
    EXPECT_TRUE(errors[1].find("progress since " + before) != std::string::npos ||
                errors[1].find("progress since " + after) != std::string::npos)
        << "the time of the first failure: " << errors[1];
  }
}

TEST_F(PreferenceStoreTest, FolderNamesWithAddressCharactersAreTakenLiterally) {
  // The store is opened by address: none of these may be read as a query, a fragment or an escape.
  for (const std::string name : {"with space", "question?mode=ro", "hash#frag", "percent%41", "amp&immutable=1"}) {
    SCOPED_TRACE(name);
    const fs::path folder = dir / name;
    fs::create_directory(folder);
    {
      PreferenceStore store(folder / "prefs.sqlite");
      EXPECT_TRUE(store.IsPersistent());
      store.SetInt("Level", 9);
    }
    // The store must lie in the folder of exactly this name. Read as an address,
    // "question?mode=ro" would mean a file called "question" opened read-only.
    EXPECT_TRUE(fs::is_regular_file(folder / "prefs.sqlite"));
    EXPECT_EQ(PreferenceStore(folder / "prefs.sqlite").GetInt("Level", 0), 9);
  }
  // "percent%41" unescaped is "percentA", so anything of that name would show that the address was
  // decoded once too often.
  EXPECT_EQ(FilesStartingWith("percentA").size(), 0u);
  EXPECT_TRUE(log.Errors().empty()) << log.All();
}

// A file that is busy now and then (another writer holding it for a moment, again and again) makes
// failures that come and go: the first run of them is said, the later ones within the minute are not.
TEST_F(PreferenceStoreTest, FailuresThatComeAndGoAreSaidOnceAMinute) {
  PreferenceStore store(file);
  RawDb other(file);
  log.Clear();
  // Fifty separate failures, each followed by a recovery. The count of one below relies on all the
  // rounds finishing within the same minute.
  for (int round = 0; round < 50; ++round) {
    ASSERT_TRUE(other.Exec("BEGIN IMMEDIATE"));
    store.SetInt("Frame", round);
    store.Commit();  // fails: the other writer holds the file
    ASSERT_TRUE(other.Exec("ROLLBACK"));
    store.Commit();  // saved again
  }
  EXPECT_EQ(log.Errors().size(), 1u) << log.All();
  size_t savedAgain = 0;
  // Each comparison adds 1 for a message that contains the words and 0 for the rest.
  for (const std::string& t : log.Texts(LogLevel::Info)) savedAgain += t.find("saved again") != std::string::npos;
  EXPECT_EQ(savedAgain, 1u) << "only the reported run says it recovered";
  EXPECT_EQ(PreferenceStore(file).GetInt("Frame", -1), 49) << "every round was saved in the end";
}

// A full disk says to free space, where another failure says to check the file and its folder.
TEST(PreferenceFilesTest, AFullDiskIsAdvisedToFreeSpace) {
  TempDir dir("prefsfull");
  const fs::path file = dir / "prefs.sqlite";
  EXPECT_EQ(PreferenceFiles::Diagnose(file, "database or disk is full", ENOSPC).advice, "free some space on its disk");
  // With no system error number to go by, SQLite's text alone has to be enough to recognise a full
  // disk.
  EXPECT_EQ(PreferenceFiles::Diagnose(file, "database or disk is full", 0).advice, "free some space on its disk");
  EXPECT_EQ(PreferenceFiles::Diagnose(file, "disk I/O error", EIO).advice, "check the file and its folder");
}

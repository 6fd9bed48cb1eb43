/*
 * Drives the level-sheet loader through real downloads, from a loopback HTTP server or from file
 * URLs, and checks the lists, the local copy, the loading screen and the log. A test sets up its
 * source, builds the fixture with that base address, starts a loader and then advances the engine
 * by an exact number of frames. The fixture sets process-wide state (the current Http object, the
 * data folder and the base URL), so it must exist before a loader starts. Frame counts act as the
 * clock: at 60 steps a second, 120 frames make up the 2 s retry wait.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <future>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/io/Files.h"
#include "engine/io/Http.h"
#include "game/data/DataServer.h"
#include "game/data/LevelGenerator.h"
#include "game/data/LevelSheet.h"
#include "game/startup/LoadinScreen.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {
// The quoted cells hold commas, so splitting at each comma would give the first data row 8 cells
// and the second 9, instead of 6. Tests also compare the saved local copy with this exact text.
const char* GOOD_SHEET =
    "level,stages,amountOfKnives,duration,direction,angle\n"
    "5,1,\"5,7\",\"2,3\",1,Full\n"
    "5,2,\"6,8\",\"2,3\",\"1,-1\",R\n";

// A loopback server whose answer the test can switch while the game retries.
struct SheetServer {
  httplib::Server server;
  std::thread thread;
  int port = 0;
  // Atomic because the test thread changes the answer while the server thread may be reading it.
  // The strings below cannot be atomic and are guarded by the mutex instead.
  std::atomic<int> status{200};
  std::atomic<int> hits{0};
  std::atomic<bool> hang{false};
  std::string body = GOOD_SHEET;
  std::string contentType = "text/csv";
  std::mutex m;
  SheetServer() {
    server.Get("/PelmoraData/LevelsTorvane.csv", [this](const httplib::Request&, httplib::Response& res) {
      ++hits;
      if (hang) std::this_thread::sleep_for(std::chrono::milliseconds(1500));
      // Taken after the sleep, so a hung answer does not hold the mutex for 1.5 s and stall a test
      // that wants to change the body.
      std::lock_guard l(m);
      res.status = status;
      res.set_content(body, contentType);
    });
    // Binding before the thread starts makes the port known at once, so Base() is valid as soon as
    // the constructor returns. The wait that follows keeps a first request from arriving before
    // the server is running.
    port = server.bind_to_any_port("127.0.0.1");
    thread = std::thread([this] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~SheetServer() {
    // Stopping first lets listen_after_bind return. Without it the join would wait forever, and
    // destroying a thread that is still joinable would end the process.
    server.stop();
    thread.join();
  }
  // Ends in a slash because the loader appends the sheet's file name to it, which gives the path
  // registered in the constructor.
  std::string Base() const { return "http://127.0.0.1:" + std::to_string(port) + "/PelmoraData/"; }
};

// Headless game loop: a request completes in the frame it was sent.
struct LoaderFixture {
  // The clock is declared before the engine because the engine is built from it, and temp before
  // dir because dir is initialised from temp.path.
  ManualClock clock;
  Engine engine{clock, 1.f / 60.f};
  Http http;
  TempDir temp{"levelgen"};
  std::filesystem::path dir = temp.path;
  LoadinScreen* loading = nullptr;
  int loadCalls = 0;

  explicit LoaderFixture(const std::string& base) {
    Http::SetCurrent(&http);
    // Keeps the hung-answer case short: the server's 1.5 s pause outlasts this limit, so the
    // request fails instead of succeeding late.
    http.SetTimeouts(1, 1);
    // Waiting at the end of each frame takes network speed out of the frame counts. The loader's
    // routine sees the result in the following frame, which is why tests run 2 frames for one
    // download.
    engine.AddHook(Engine::Phase::Late, [this](float) { http.WaitForInFlight(); });
    Files::SetPersistentDataPath(dir.string());
    DataServer::SetBaseUrl(base);
    loading = engine.scene().CreateObject("Loading")->AddComponent<LoadinScreen>();
  }
  // The Http object is a member and dies with the fixture, so the global pointer must not outlive
  // it.
  ~LoaderFixture() { Http::SetCurrent(nullptr); }
  LevelGenerator* Start() { return engine.scene().CreateObject("Levels")->AddComponent<LevelGenerator>(); }
};
}  // namespace

TEST(LevelGenerator, GoodSheetFillsSixListsAndWritesLocalCopy) {
  SheetServer server;
  LoaderFixture f(server.Base());
  auto* gen = f.Start();
  // Frame 1 sends and completes the request, and frame 2 lets the loader parse the answer and
  // report to the loading screen.
  f.engine.RunFrames(2);
  ASSERT_EQ(gen->level.size(), 2u);
  EXPECT_EQ(gen->amountOfKnives[0], "5,7");
  EXPECT_EQ(gen->direction[1], "1,-1");
  EXPECT_EQ(gen->angle[1], "R");
  for (auto* list : {&gen->stages, &gen->duration, &gen->direction, &gen->angle}) EXPECT_EQ(list->size(), 2u);
  EXPECT_EQ(f.loading->steps, 1);
  EXPECT_FALSE(f.loading->error);
  EXPECT_EQ(*Files::ReadAllText((f.dir / "LevelsTorvane.csv").string()), GOOD_SHEET);
}

// One full retry cycle is 121 frames: one for the request to complete and the routine to resume,
// then 120 of waiting. Attempt 1 falls in frame 1, attempt 2 in frame 122 and attempt 3 in frame
// 243, which is the sum 2 + 119 + 1 + 121 run below.
TEST(LevelGenerator, FailuresRetryEveryTwoRealSecondsAndRecoveryCountsOnce) {
  struct Case {
    const char* name;
    int status;       // 0: the server is not listening at all
    bool hangs;
  };
  for (Case c : {Case{"404", 404, false}, Case{"500", 500, false}, Case{"closed port", 0, false},
                 Case{"hung answer", 200, true}}) {
    SCOPED_TRACE(c.name);
    auto server = std::make_unique<SheetServer>();
    // Read while the server still exists, because the closed-port case destroys it and needs the
    // address it had.
    std::string base = server->Base();
    if (c.status == 0) server.reset();  // nothing listens there any more
    else server->status = c.status;
    if (server) server->hang = c.hangs;
    LoaderFixture f(base);
    auto* gen = f.Start();
    // With game time stopped, a wait counted in scaled time would never end and attempts would
    // stay at 1.
    Time::SetTimeScale(0);  // the retry runs on real time
    // Frame 1 completes the request, frame 2 resumes the routine: error set, 2 s wait begins.
    f.engine.RunFrames(2);
    EXPECT_TRUE(f.loading->error);
    EXPECT_EQ(gen->attempts, 1);
    f.engine.RunFrames(119);
    EXPECT_EQ(gen->attempts, 1);
    f.engine.RunFrames(1);
    EXPECT_EQ(gen->attempts, 2) << "a new request exactly 2 s after the failure";
    f.engine.RunFrames(121);
    EXPECT_EQ(gen->attempts, 3);
    EXPECT_EQ(f.loading->steps, 0);
    if (server) {
      server->status = 200;
      server->hang = false;
      // Attempt 3 has already failed with the old settings, so recovery needs one more full wait.
      // 240 frames cover that and the frame in which the answer is handled.
      f.engine.RunFrames(240);
      EXPECT_FALSE(f.loading->error);
      EXPECT_EQ(f.loading->steps, 1);
      EXPECT_EQ(gen->level.size(), 2u);
      int attempts = gen->attempts;
      f.engine.RunFrames(240);
      EXPECT_EQ(gen->attempts, attempts) << "no request after success";
    }
  }
}

TEST(LevelGenerator, HeaderOnlySheetGivesEmptyListsShortRowsArePadded) {
  SheetServer server;
  {
    // The server thread has been running since its constructor, so the body may only be replaced
    // under the lock.
    std::lock_guard l(server.m);
    server.body = "level,stages,amountOfKnives,duration,direction,angle\n";
  }
  LoaderFixture f(server.Base());
  auto* gen = f.Start();
  f.engine.RunFrames(2);
  EXPECT_TRUE(gen->level.empty());
  EXPECT_TRUE(gen->angle.empty());
  EXPECT_EQ(f.loading->steps, 1);

  {
    std::lock_guard l(server.m);
    // The one-letter header shows that the first line is skipped without its names being checked.
    // The row "5,1" has 2 cells and gets 4 empty ones, while the full row after it must still land
    // at index 1 in each list.
    server.body = "h\n5,1\n5,2,\"3,4\",\"1,2\",1,R\n";
  }
  // A second loader in the same scene downloads the new body. The first has already succeeded and
  // sends nothing more.
  auto* again = f.Start();
  f.engine.RunFrames(2);
  ASSERT_EQ(again->level.size(), 2u);
  EXPECT_EQ(again->stages[0], "1");
  EXPECT_EQ(again->amountOfKnives[0], "") << "a short row is padded so the lists stay aligned";
  EXPECT_EQ(again->angle[1], "R");
}

TEST(LevelGenerator, HugeSheetKeepsTheRowLimitWithAFewWarnings) {
  struct Case {
    const char* name;
    std::string body;
  };
  const std::string header = "level,stages,amountOfKnives,duration,direction,angle\n";
  // Both bodies keep the six-column header, so they pass as a sheet and reach the row limit. The
  // first has 1,048,576 empty lines, and these count as rows too.
  const Case cases[] = {{"blank lines", header + std::string(1u << 20, '\n')}, {"one-letter lines", [&] {
                           std::string s = header;
                           for (int i = 0; i < 500000; ++i) s += "x\n";
                           return s;
                         }()}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SheetServer server;
    {
      std::lock_guard l(server.m);
      server.body = c.body;
    }
    LoaderFixture f(server.Base());
    LogCapture log;
    auto* gen = f.Start();
    f.engine.RunFrames(2);
    EXPECT_EQ(f.loading->steps, 1);
    EXPECT_EQ(gen->level.size(), LevelGenerator::MAX_DATA_ROWS);
    for (auto* list : {&gen->stages, &gen->amountOfKnives, &gen->duration, &gen->direction, &gen->angle})
      EXPECT_EQ(list->size(), LevelGenerator::MAX_DATA_ROWS);
    EXPECT_TRUE(log.Mentions("more than " + std::to_string(LevelGenerator::MAX_DATA_ROWS) + " data rows", LogLevel::Warning)) << log.All();
    // Allows a few summary lines but not one message per padded or dropped row, which would flood
    // the log.
    EXPECT_LE(log.Lines().size(), 12u) << log.All();
  }
}

// A 200 answer that is not the sheet (a captive portal's login page, a text without the sheet's columns)
// is a failed download: retried, and the good local copy stays as it was.
TEST(LevelGenerator, AnAnswerThatIsNotTheSheetIsAFailedDownloadAndKeepsTheLocalCopy) {
  struct Case {
    const char* what;
    std::string body, contentType, reason;
  } cases[] = {
      {"a login page", "<html><body>Login required</body></html>", "text/html; charset=utf-8",
       "is a web page (text/html)"},
      {"a login page with a CSV's columns", std::string(GOOD_SHEET), "text/html", "is a web page (text/html)"},
      {"a line of text", "Login required\n", "text/plain", "has no row of the sheet's 6 columns"},
      {"nothing", "", "text/csv", "is empty"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SheetServer server;
    {
      std::lock_guard l(server.m);
      server.body = c.body;
      server.contentType = c.contentType;
    }
    LoaderFixture f(server.Base());
    const std::string copy = (f.dir / "LevelsTorvane.csv").string();
    // Puts a good copy in place first, so that a loader which saved the answer before checking it
    // would be caught overwriting it.
    ASSERT_TRUE(Files::WriteAllText(copy, GOOD_SHEET));
    LogCapture log;
    auto* gen = f.Start();
    Time::SetTimeScale(0);
    f.engine.RunFrames(2);
    EXPECT_TRUE(f.loading->error);
    EXPECT_EQ(f.loading->steps, 0);
    // The lists stay empty although a good copy is on disk: a failed download does not fall back
    // to reading it.
    EXPECT_TRUE(gen->level.empty());
    EXPECT_EQ(*Files::ReadAllText(copy), GOOD_SHEET) << "the good copy is kept";
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"LevelGenerator: the answer from " + server.Base() +
                                                     "LevelsTorvane.csv " + c.reason +
                                                     ", not the level sheet; the local copy is kept; retrying every 2 s"});
    f.engine.RunFrames(120);
    EXPECT_EQ(gen->attempts, 2) << "retried like any failed download";
    {
      std::lock_guard l(server.m);
      server.body = GOOD_SHEET;
      server.contentType = "text/csv";
    }
    // Attempt 2 ended in frame 122 with the bad answer. Its failure is handled in frame 123,
    // attempt 3 goes out in frame 243 and the lists are filled in frame 244, the last frame run
    // here.
    f.engine.RunFrames(122);
    EXPECT_EQ(f.loading->steps, 1);
    EXPECT_FALSE(f.loading->error);
    EXPECT_EQ(gen->level.size(), 2u);
  }
}

// A local copy that cannot be written (the folder cannot be made, the disk is full) leaves the sheet
// read from memory, with one warning: the game plays as usual.
TEST(LevelGenerator, ASheetWhoseCopyCannotBeWrittenIsUsedFromMemory) {
  SheetServer server;
  LoaderFixture f(server.Base());
  std::ofstream((f.dir / "file").string()) << "in the way";
  // "file" is a regular file, so no folder can be created beneath it and writing the copy must
  // fail.
  Files::SetPersistentDataPath((f.dir / "file/data").string());
  LogCapture log;
  auto* gen = f.Start();
  f.engine.RunFrames(2);
  ASSERT_EQ(gen->level.size(), 2u);
  EXPECT_EQ(gen->amountOfKnives[0], "5,7");
  EXPECT_EQ(gen->angle[1], "R");
  EXPECT_EQ(f.loading->steps, 1);
  EXPECT_FALSE(f.loading->error);
  EXPECT_TRUE(log.Errors().empty()) << log.All();
  size_t fromMemory = 0;
  for (const std::string& w : log.Warnings()) fromMemory += w.find("the level sheet is used from memory") != std::string::npos;
  EXPECT_EQ(fromMemory, 1u) << log.All();
}

TEST(LevelGenerator, BaseWithQueryOrFragmentReadsNothing) {
  TempDir other("levelgen-secret");
  std::ofstream(other / "shadow") << "level,stages\nroot:SECRET,1\n";
  // With the sheet's name appended after "#" or "?", the path part of the URL would still be the
  // file "shadow" itself, so the loader must refuse the base before sending anything.
  for (const std::string& base : {"file://" + other.path + "/shadow#", "file://" + other.path + "/shadow?x="}) {
    SCOPED_TRACE(base);
    LoaderFixture f(base);
    LogCapture log;
    auto* gen = f.Start();
    // 200 frames go past the 120-frame retry wait, so zero attempts and a single error show that
    // this failure is final and not retried.
    f.engine.RunFrames(200);
    EXPECT_EQ(gen->attempts, 0) << "no request for a base that cannot name a folder";
    EXPECT_TRUE(gen->level.empty());
    EXPECT_TRUE(f.loading->error);
    EXPECT_EQ(f.loading->steps, 0);
    EXPECT_TRUE(log.Mentions("query or fragment", LogLevel::Error)) << log.All();
    EXPECT_EQ(log.All().find("SECRET"), std::string::npos) << log.All();
    EXPECT_EQ(log.Errors().size(), 1u) << log.All();
  }
}

TEST(LevelGenerator, DirectoryOrFifoInPlaceOfTheSheetIsAnErrorWithoutBlocking) {
  for (const char* kind : {"directory", "fifo"}) {
    SCOPED_TRACE(kind);
    TempDir server("levelgen-local");
    const std::string sheet = server / "PelmoraData/LevelsTorvane.csv";
    std::filesystem::create_directories(server / "PelmoraData");
    if (std::string(kind) == "directory") std::filesystem::create_directory(sheet);
    else ASSERT_EQ(::mkfifo(sheet.c_str(), 0600), 0);
    LoaderFixture f("file://" + server.path + "/PelmoraData/");
    LogCapture log;
    auto* gen = f.Start();
    // A read that blocked on the FIFO would never return: a watchdog opens it for writing and fails.
    auto frames = std::async(std::launch::async, [&] { f.engine.RunFrames(2); });
    if (frames.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
      // A non-blocking open for writing succeeds only if a reader has the FIFO open or is waiting
      // to open it. It releases a reader stuck in open, and closing it then gives that reader end
      // of file, so the wait below can end.
      int fd = ::open(sheet.c_str(), O_WRONLY | O_NONBLOCK);
      if (fd >= 0) ::close(fd);
      frames.wait();
      FAIL() << "the game blocked on the sheet";
    }
    EXPECT_TRUE(f.loading->error);
    EXPECT_EQ(f.loading->steps, 0);
    EXPECT_TRUE(gen->level.empty());
    EXPECT_TRUE(log.Mentions(std::string(kind) == "directory" ? "is a directory" : "not a regular file",
                             LogLevel::Warning))
        << log.All();
  }
}

// A sheet of hundreds of bands, far past the three a first sheet had, is read whole and quietly.
TEST(LevelGenerator, ASheetOfThousandsOfRowsIsReadWhole) {
  std::string body = "level,stages,amountOfKnives,duration,direction,angle\n";
  constexpr int BANDS = 600;
  for (int band = 0; band < BANDS; ++band)
    for (int stage = 1; stage <= 5; ++stage)
      body += std::to_string(5 * (band + 1)) + "," + std::to_string(stage) + ",\"4,6\",\"2,3\",\"1,-1\",R\n";
  SheetServer server;
  {
    std::lock_guard l(server.m);
    server.body = body;
  }
  LoaderFixture f(server.Base());
  LogCapture log;
  auto* gen = f.Start();
  f.engine.RunFrames(2);
  EXPECT_EQ(gen->level.size(), size_t(BANDS * 5));
  EXPECT_TRUE(log.Warnings().empty()) << log.All();
  // Level 2999 is below the last bound, 3000, and not below the one before it, 2995, so band 599
  // is chosen. Stage 3 is its third row: 599 * 5 + 2 = 2997.
  EXPECT_EQ(LevelSheet::ChooseRow(*gen, 5 * BANDS - 1, 3), (BANDS - 1) * 5 + 2) << "the last band is played";
}

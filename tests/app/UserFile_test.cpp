/*
 * Puts awkward files in the way of the script reader and the settings reader and checks that both
 * refuse them with the same words. One table makes the files, and each test runs through it with a
 * fresh folder and log. The last test covers the other side of the limit, where files up to 1 MiB
 * must still be read.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "AppTestSupport.h"
#include "app/Script.h"
#include "app/SettingsLoader.h"
#include "app/UserFile.h"
#include "support/FifoUnblocker.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {
struct Hostile {
  const char* scenario;
  std::function<void(const std::string& path)> make;
  std::string problem;  // as both readers say it after the path
};

// Each maker gets a path where nothing exists yet. The large file is 1048577 bytes, the smallest
// size that must be refused.
std::vector<Hostile> HostileFiles() {
  return {
      {"a missing file", [](auto&) {}, "cannot be opened: No such file or directory"},
      {"a link to nothing", [](auto& p) { std::filesystem::create_symlink(p + ".absent", p); },
       "cannot be opened: No such file or directory"},
      {"a directory", [](auto& p) { std::filesystem::create_directory(p); }, "is a directory, not a file"},
      {"a link to /dev/zero", [](auto& p) { std::filesystem::create_symlink("/dev/zero", p); },
       "is not a regular file (a device, a pipe or a socket)"},
      {"a FIFO nobody writes to", [](auto& p) { ::mkfifo(p.c_str(), 0600); },
       "is not a regular file (a device, a pipe or a socket)"},
      {"one byte over the cap", [](auto& p) { std::ofstream(p) << std::string((1 << 20) + 1, ' '); },
       "is larger than 1 MiB"},
  };
}
}  // namespace

TEST(appUserFile, HostileScriptsAreRefusedInPlainWords) {
  for (const Hostile& h : HostileFiles()) {
    TempDir dir;
    std::string path = dir / "run.script";
    h.make(path);
    FifoUnblocker unblocker(path);
    LogCapture log;
    Script script;
    EXPECT_FALSE(Script::Load(path, script)) << h.scenario;
    // Compares the whole list of errors, so a second message for the same file would fail too.
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"script " + path + " " + h.problem}) << h.scenario;
  }
}

TEST(appUserFile, HostileSettingsFilesLeaveTheDefaults) {
  for (const Hostile& h : HostileFiles()) {
    TempDir dir;
    std::string path = dir / "settings.json";
    h.make(path);
    FifoUnblocker unblocker(path);
    LogCapture log;
    Settings s;
    // Differs from the default, so the check shows that ApplyFile left the value alone and did not
    // reset it.
    s.geoUrl = "https://before/";
    SettingsLoader::ApplyFile(path, s);
    EXPECT_EQ(s.geoUrl, "https://before/") << h.scenario;
    // A settings file that is simply not there is the normal case and says nothing.
    std::vector<std::string> want;
    // A link to nothing is still reported, although the system's error text is the same as for a
    // missing file.
    if (std::string(h.scenario) != "a missing file") want = {"settings: " + path + " " + h.problem + "; using the defaults"};
    EXPECT_EQ(log.Errors(), want) << h.scenario;
  }
}

TEST(appUserFile, FilesUpToTheCapAreRead) {
  TempDir dir;
  // The JSON around the padding takes 28 bytes, so the file ends up 12 bytes under the cap.
  std::string padding((1 << 20) - 40, ' ');
  std::ofstream(dir / "settings.json") << "{\"geo_url\": \"https://kept/\"" << padding << "}";
  ASSERT_LE(std::filesystem::file_size(dir / "settings.json"), size_t(1 << 20));
  Settings s;
  SettingsLoader::ApplyFile(dir / "settings.json", s);
  EXPECT_EQ(s.geoUrl, "https://kept/");

  std::string problem;
  std::ofstream(dir / "exact") << std::string(1 << 20, '#');
  // Exactly at the cap is still accepted; one byte more is refused in the table above.
  auto text = UserFile::Read(dir / "exact", UserFile::MAX_SCRIPT_BYTES, &problem);
  ASSERT_TRUE(text) << problem;
  EXPECT_EQ(text->size(), size_t(1 << 20));
  EXPECT_EQ(UserFile::SizeText(1 << 20), "1 MiB");
  EXPECT_EQ(UserFile::SizeText(512 << 10), "512 KiB");
  EXPECT_EQ(UserFile::SizeText(100), "100 bytes");
}

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "RunPelmora.h"

namespace {
namespace fs = std::filesystem;

void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// A window run (SDL's dummy driver, so no display is needed) keeps its art and sounds in its cache
// folder, reads them back next time, and makes them again over any file it cannot trust.
class e2eArtCache : public ::testing::Test {
 protected:
  RunResult Run() {
    RunOptions o;
    o.env["SDL_VIDEODRIVER"] = "dummy";
    o.env["SDL_AUDIODRIVER"] = "dummy";
    return RunPelmoraWith({"--frames", "3", "--seed", "1", "--log-level", "info", "--data-dir", dir / "data"}, dir, o);
  }
  std::string Art() const { return dir / "cache/pelmora/art.cache"; }
  std::string Sounds() const { return dir / "cache/pelmora/sounds.cache"; }
  TempDir dir;
};

TEST_F(e2eArtCache, IsWrittenThenReadAndRewrittenOverAnythingUntrusted) {
  // What a killed write left goes when the files are written; a file of another name stays.
  fs::create_directories(dir / "cache/pelmora");
  WriteBytes(dir / "cache/pelmora/art.cache.tmp-Ab12Cd", std::string(4096, 'x'));
  WriteBytes(dir / "cache/pelmora/notes.txt", "mine");
  RunResult first = Run();
  ASSERT_EQ(first.exitCode, 0) << first.err;
  ASSERT_TRUE(fs::exists(Art()) && fs::exists(Sounds())) << first.err;
  const std::string art = ReadFile(Art()), sounds = ReadFile(Sounds());
  EXPECT_GT(art.size(), 1000000u);
  EXPECT_FALSE(fs::exists(dir / "cache/pelmora/art.cache.tmp-Ab12Cd"));
  EXPECT_EQ(ReadFile(dir / "cache/pelmora/notes.txt"), "mine");

  // Read back, not made again: the files stay as they are and nothing is said about them.
  fs::file_time_type written = fs::last_write_time(Art());
  RunResult second = Run();
  ASSERT_EQ(second.exitCode, 0) << second.err;
  EXPECT_EQ(second.err.find("cache:"), std::string::npos) << second.err;
  EXPECT_EQ(fs::last_write_time(Art()), written);

  std::string otherKey = art;
  otherKey[8 + 4 + 4 + 2] ^= 1;  // a letter of the build's key: magic, format, key length, then the key
  struct Case {
    const char* what;
    std::string file;      // which cache file is spoilt
    std::string contents;  // what it holds instead
    const char* reason;
  } cases[] = {
      {"a flipped byte in the pictures", Art(), art.substr(0, art.size() / 2) + char(art[art.size() / 2] ^ 0x40) +
                                                    art.substr(art.size() / 2 + 1),
       "damaged (checksum)"},
      {"cut in half", Art(), art.substr(0, art.size() / 2), "cut short or overlong"},
      {"another build's", Art(), otherKey, "written by another build"},
      {"a foreign file", Art(), "just some text\n", "not a cache file"},
      {"empty", Art(), "", "not a cache file"},
      {"a sound cut short", Sounds(), sounds.substr(0, sounds.size() - 1), "cut short or overlong"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteBytes(c.file, c.contents);
    RunResult r = Run();
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.err.find("cache: " + c.file + " not used (" + c.reason + ")"), std::string::npos) << r.err;
    // Made again and written whole: the same bytes as the first run's.
    EXPECT_TRUE(ReadFile(Art()) == art);
    EXPECT_TRUE(ReadFile(Sounds()) == sounds);
  }
}
}  // namespace

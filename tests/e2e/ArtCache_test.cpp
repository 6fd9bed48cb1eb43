#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>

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

namespace {
// Something that is no cache file where one belongs: a FIFO nobody writes to, a device, a huge sparse
// file. The start neither waits on it nor reads it into memory: it is refused at once and made again.
TEST_F(e2eArtCache, ACacheThatIsNoFileOrHugeIsRefusedAtOnceAndMadeAgain) {
  RunResult clean = Run();
  ASSERT_EQ(clean.exitCode, 0) << clean.err;
  const std::string art = ReadFile(Art()), sounds = ReadFile(Sounds());
  auto fifo = [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); };
  auto zero = [](const std::string& p) { fs::create_symlink("/dev/zero", p); };
  auto sparse = [](const std::string& p) {
    std::ofstream(p, std::ios::binary | std::ios::trunc) << "";
    fs::resize_file(p, uintmax_t{8} << 30);  // 8 GiB of holes: costs the disk nothing
  };
  struct Case {
    const char* what;
    bool art;  // which file is spoilt: art.cache or sounds.cache
    std::function<void(const std::string&)> make;
    const char* reason;
  } cases[] = {
      // FIFOs first: on a reader that blocks the run never ends, and the test stops there.
      {"a FIFO as the art", true, fifo, "is not a regular file (a device, a pipe or a socket)"},
      {"a FIFO as the sounds", false, fifo, "is not a regular file (a device, a pipe or a socket)"},
      {"a link to /dev/zero as the sounds", false, zero, "is not a regular file (a device, a pipe or a socket)"},
      {"a link to /dev/zero as the art", true, zero, "is not a regular file (a device, a pipe or a socket)"},
      {"8 GiB of sounds", false, sparse, "is larger than 64 MiB"},
      {"8 GiB of art", true, sparse, "is larger than 256 MiB"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = c.art ? Art() : Sounds();
    fs::remove(path);
    c.make(path);
    RunOptions o;
    o.env["SDL_VIDEODRIVER"] = "dummy";
    o.env["SDL_AUDIODRIVER"] = "dummy";
    o.timeoutSeconds = 60;
    RunResult r = RunPelmoraWith({"--frames", "3", "--seed", "1", "--log-level", "info", "--data-dir", dir / "data"},
                                 dir, o);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.err.find("cache: " + path + " not used (" + c.reason + "); building it again"), std::string::npos)
        << r.err;
    ASSERT_TRUE(fs::is_regular_file(fs::symlink_status(path)));
    EXPECT_TRUE(ReadFile(path) == (c.art ? art : sounds)) << "written again whole";
  }
}
}  // namespace

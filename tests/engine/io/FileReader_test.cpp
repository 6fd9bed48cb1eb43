#include "engine/io/FileReader.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "engine/io/ByteSource.h"
#include "engine/io/Files.h"
#include "support/FifoUnblocker.h"
#include "support/TempDir.h"

namespace {
namespace fs = std::filesystem;
constexpr size_t CAP = 1 << 20;

struct Hostile {
  const char* what;
  std::function<void(const std::string& path)> make;
  std::string problem;
  int error;
};

std::vector<Hostile> HostileFiles() {
  return {
      {"a missing file", [](auto&) {}, "cannot be opened: No such file or directory", ENOENT},
      {"a directory", [](auto& p) { fs::create_directory(p); }, "is a directory, not a file", EISDIR},
      {"a link to /dev/zero", [](auto& p) { fs::create_symlink("/dev/zero", p); },
       "is not a regular file (a device, a pipe or a socket)", ENODEV},
      {"a FIFO nobody writes to", [](auto& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); },
       "is not a regular file (a device, a pipe or a socket)", ENODEV},
      {"8 GiB of holes", [](auto& p) {
         std::ofstream(p) << "";
         fs::resize_file(p, uintmax_t{8} << 30);
       }, "is larger than 1 MiB", EFBIG},
      {"one byte over the cap", [](auto& p) { std::ofstream(p) << std::string(CAP + 1, ' '); }, "is larger than 1 MiB",
       EFBIG},
  };
}

// Every way the game reads a file refuses the same files in the same words, at once and unread.
TEST(FileReaderTest, EveryReaderRefusesWhatIsNoRegularFileOrPastTheCap) {
  for (const Hostile& h : HostileFiles()) {
    SCOPED_TRACE(h.what);
    TempDir dir("reader");
    const std::string path = dir / "f";
    h.make(path);
    FifoUnblocker unblocker(path);

    std::string problem;
    int error = 0;
    EXPECT_EQ(FileReader::Read(path, CAP, &problem, &error), std::nullopt);
    EXPECT_EQ(problem, h.problem);
    EXPECT_EQ(error, h.error);

    FileReader::Opened refused;
    EXPECT_EQ(FileReader::OpenStream(path, CAP, &refused), nullptr);
    EXPECT_EQ(refused.problem, h.problem);

    std::string why;
    EXPECT_EQ(ByteSource::OpenFile(path, &why, CAP), nullptr);
    EXPECT_EQ(why, h.problem);

    EXPECT_EQ(Files::ReadAllText(path, &why, CAP), std::nullopt);
    EXPECT_EQ(why, "Cannot read " + path + ": " + h.problem);
    EXPECT_FALSE(unblocker.Unblocked()) << "a reader waited on the FIFO";
  }
}

TEST(FileReaderTest, AFileOfExactlyTheCapIsReadWhole) {
  TempDir dir("reader");
  const std::string path = dir / "f";
  const std::string bytes = std::string(CAP - 1, 'x') + '\0';
  std::ofstream(path, std::ios::binary) << bytes;
  EXPECT_EQ(FileReader::Read(path, CAP), bytes);
  auto stream = FileReader::OpenStream(path, CAP);
  ASSERT_NE(stream, nullptr);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(*stream), {}), bytes);
  auto source = ByteSource::OpenFile(path, nullptr, CAP);
  ASSERT_NE(source, nullptr);
  EXPECT_EQ(source->Size(), CAP);
  std::ofstream(dir / "empty") << "";
  EXPECT_EQ(FileReader::Read(dir / "empty", CAP), "");
  EXPECT_EQ(FileReader::SizeText(1 << 20), "1 MiB");
  EXPECT_EQ(FileReader::SizeText(512 << 10), "512 KiB");
  EXPECT_EQ(FileReader::SizeText(100), "100 bytes");
}

// A file that grows after it was opened is read no further than the cap.
TEST(FileReaderTest, AFileThatGrowsAfterOpeningStopsAtTheCap) {
  TempDir dir("reader");
  const std::string path = dir / "f";
  std::ofstream(path) << "head";
  auto stream = FileReader::OpenStream(path, 10);
  ASSERT_NE(stream, nullptr);
  std::ofstream(path, std::ios::app) << std::string(100, 'y');
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(*stream), {}), "head" + std::string(6, 'y'));
}
}  // namespace

/*
 * Checks that a payload wrapped with a key comes back only under that key and only from undamaged
 * bytes, first in memory and then through real files. Wrap, Unwrap and Checksum are tested on
 * strings; Save and Open work in a TempDir that each test creates for itself. ReadBack joins Open
 * and All, turning a refused file or a failed read into an empty optional. Several tests also pin
 * the exact refusal text, so changing those messages in CacheFile breaks them.
 */
#include "scene/startup/CacheFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/io/Files.h"
#include "support/TempDir.h"

namespace {
const std::string KEY = "pelmora 1.0 abc123";

// Makes 1000 bytes by stepping 37 modulo 256: 11, 48, 85 and so on, wrapping to 14 at index 7. As
// 37 is odd, every byte value turns up, zero included, and neighbours always differ.
std::string Payload() {
  std::string p;
  for (int i = 0; i < 1000; ++i) p += char(i * 37 + 11);
  return p;
}

TEST(CacheFileTest, WrappedPayloadComesBackWithItsKeyOnly) {
  std::string file = CacheFile::Wrap(KEY, Payload());
  // The result is a string_view, which owns no bytes, so the wrapped string is kept in a variable
  // while the view is used.
  std::optional<std::string_view> back = CacheFile::Unwrap(file, KEY);
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, Payload());
  std::string why;
  EXPECT_FALSE(CacheFile::Unwrap(file, KEY + "x", &why));
  EXPECT_EQ(why, "written by another build");
  EXPECT_FALSE(CacheFile::Unwrap(file, "", &why));
  // An empty payload is a payload.
  std::string empty = CacheFile::Wrap(KEY, "");
  ASSERT_TRUE(CacheFile::Unwrap(empty, KEY));
  EXPECT_TRUE(CacheFile::Unwrap(empty, KEY)->empty());
}

TEST(CacheFileTest, CutOrLengthenedFilesAreRefused) {
  const std::string file = CacheFile::Wrap(KEY, Payload());
  // Works out the header's length from a wrapped file instead of fixing a number, so the cuts
  // around the header's end follow any change of key or layout.
  const size_t header = file.size() - Payload().size();
  for (size_t keep : {size_t(0), size_t(7), size_t(8), size_t(12), size_t(16), header - 9, header - 1, header,
                      header + 1, file.size() / 2, file.size() - 1}) {
    SCOPED_TRACE(keep);
    EXPECT_FALSE(CacheFile::Unwrap(std::string_view(file).substr(0, keep), KEY));
  }
  EXPECT_FALSE(CacheFile::Unwrap(file + '\0', KEY));
  // The doubled file begins with a complete valid one, so this fails if trailing bytes are
  // ignored.
  EXPECT_FALSE(CacheFile::Unwrap(file + file, KEY));
}

TEST(CacheFileTest, AnyFlippedBitIsFound) {
  // Steps through each byte up to offset 64 and each seventh after that. Eight single-bit flips
  // per visited byte keep the length unchanged, so length alone can't give the damage away.
  const std::string file = CacheFile::Wrap(KEY, Payload());
  // Every bit of the magic, the format, the key, the size, the checksum and a spread of the payload.
  for (size_t at = 0; at < file.size(); at += (at < 64 ? 1 : 7)) {
    for (int bit = 0; bit < 8; ++bit) {
      std::string damaged = file;
      damaged[at] = char(damaged[at] ^ (1 << bit));
      ASSERT_FALSE(CacheFile::Unwrap(damaged, KEY)) << "byte " << at << " bit " << bit;
    }
  }
}

TEST(CacheFileTest, ForeignFilesAreRefused) {
  std::string why;
  std::string png = "\x89PNG\r\n\x1a\n";
  png.append(100, 'x');
  // The explicit count makes a string of 4096 zero bytes. Inputs too short to hold a header must
  // give the same reason as long ones.
  std::vector<std::string> foreigns{"", "hello", std::string(4096, '\0'), png};
  for (const std::string& foreign : foreigns) {
    EXPECT_FALSE(CacheFile::Unwrap(foreign, KEY, &why));
    EXPECT_EQ(why, "not a cache file");
  }
}

TEST(CacheFileTest, ChecksumTellsSwappedAndShiftedBytesApart) {
  std::string a = Payload(), b = a, c = a;
  // Bytes 100 and 101 are 127 and 164, so the swap changes the order but not the sum; a checksum
  // that merely added bytes would miss it.
  std::swap(b[100], b[101]);
  c.insert(c.begin(), '\0');
  // Dropping the last byte restores the length to 1000, so c differs from a only by its bytes
  // having moved along one place.
  c.pop_back();
  EXPECT_NE(CacheFile::Checksum(a), CacheFile::Checksum(b));
  EXPECT_NE(CacheFile::Checksum(a), CacheFile::Checksum(c));
  EXPECT_NE(CacheFile::Checksum(""), CacheFile::Checksum(std::string(1, '\0')));
  // Both inputs are all zeros and differ only in length, so the length itself has to affect the
  // checksum.
  EXPECT_NE(CacheFile::Checksum(std::string(32, '\0')), CacheFile::Checksum(std::string(40, '\0')));
  EXPECT_EQ(CacheFile::Checksum(a), CacheFile::Checksum(Payload()));
}

std::optional<std::string> All(const ByteSource& payload) {
  std::string bytes(size_t(payload.Size()), '\0');
  if (!payload.Read(0, bytes.data(), bytes.size())) return std::nullopt;
  return bytes;
}

// A refused file and a failed read both give nullopt; only Open fills in why. Comparing an empty
// result with a string simply fails the check, without dereferencing anything.
std::optional<std::string> ReadBack(const std::string& path, std::string* why = nullptr) {
  std::shared_ptr<const ByteSource> payload = CacheFile::Open(path, KEY, why);
  if (!payload) return std::nullopt;
  return All(*payload);
}

TEST(CacheFileTest, SavedFileReadsBackAndLeavesNoTemporaries) {
  TempDir dir;
  ASSERT_TRUE(CacheFile::Save(dir / "art.cache", KEY, Payload()));
  ASSERT_TRUE(CacheFile::Save(dir / "art.cache", KEY, Payload() + "more"));  // replaces
  EXPECT_EQ(ReadBack(dir / "art.cache"), Payload() + "more");
  int files = 0;
  for (const auto& e : std::filesystem::directory_iterator(dir.path)) {
    ++files;
    EXPECT_FALSE(Files::IsTemporaryName(e.path().filename().string()));
  }
  // Counting the entries also catches a leftover whose name IsTemporaryName doesn't recognise.
  EXPECT_EQ(files, 1);
}

TEST(CacheFileTest, MissingEmptyTruncatedOrDamagedFilesReadAsAbsent) {
  TempDir dir;
  std::string why;
  EXPECT_FALSE(ReadBack(dir / "absent", &why));
  EXPECT_FALSE(why.empty());
  { std::ofstream(dir / "empty"); }
  EXPECT_FALSE(ReadBack(dir / "empty"));
  EXPECT_FALSE(ReadBack(dir.path));  // a folder

  ASSERT_TRUE(CacheFile::Save(dir / "cut", KEY, Payload()));
  // Takes ten bytes off the payload's end and leaves the header whole, so the refusal has to name
  // the length rather than the checksum.
  std::filesystem::resize_file(dir / "cut", std::filesystem::file_size(dir / "cut") - 10);
  EXPECT_FALSE(ReadBack(dir / "cut", &why));
  EXPECT_EQ(why, "cut short or overlong");

  // The whole file is checked, piece by piece, before its payload is handed out: a sound one of several
  // pieces reads back, and a flipped bit anywhere in it, the last byte included, is found.
  const std::string file = CacheFile::Wrap(KEY, std::string(600 * 1024, 'p') + "end");
  // The unnamed stream is destroyed at the end of the statement, which flushes and closes the file
  // before ReadBack opens it.
  std::ofstream(dir / "long", std::ios::binary | std::ios::trunc) << file;
  EXPECT_EQ(ReadBack(dir / "long"), std::string(600 * 1024, 'p') + "end");
  // Picks the last byte and two near the middle of a payload of 614403 bytes.
  for (size_t at : {file.size() - 1, file.size() - 300 * 1024, file.size() / 2}) {
    std::string damaged = file;
    // Flipping one bit keeps the size right, so the checksum is what must find the damage.
    damaged[at] ^= 1;
    std::ofstream(dir / "damaged", std::ios::binary | std::ios::trunc) << damaged;
    EXPECT_FALSE(ReadBack(dir / "damaged", &why)) << at;
    EXPECT_EQ(why, "damaged (checksum)");
  }
}

TEST(CacheFileTest, AnOpenedFileReadsAsItWasAfterBeingReplacedOrRemoved) {
  TempDir dir;
  ASSERT_TRUE(CacheFile::Save(dir / "art.cache", KEY, Payload()));
  std::shared_ptr<const ByteSource> old = CacheFile::Open(dir / "art.cache", KEY);
  ASSERT_TRUE(old);
  ASSERT_TRUE(CacheFile::Save(dir / "art.cache", KEY, "another payload"));
  // The source opened earlier must still give the first payload, although the same path now leads
  // to another file. Opening the path again for each read would break this, and the check after
  // the removal too.
  EXPECT_EQ(All(*old), Payload());
  EXPECT_EQ(ReadBack(dir / "art.cache"), "another payload");
  std::filesystem::remove(dir / "art.cache");
  EXPECT_EQ(All(*old), Payload());
  // Reads past its end answer false instead of reading anything.
  char byte = 0;
  // Offsets count from the start of the payload, not of the file: the last valid one is 1000 - 1 =
  // 999.
  EXPECT_TRUE(old->Read(old->Size() - 1, &byte, 1));
  EXPECT_EQ(byte, Payload().back());
  EXPECT_FALSE(old->Read(old->Size(), &byte, 1));
  // Starts inside the payload but ends one byte past it, so the whole range must be checked, not
  // just the offset.
  EXPECT_FALSE(old->Read(old->Size() - 1, &byte, 2));
}
}  // namespace

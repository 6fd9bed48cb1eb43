#include "scene/startup/CacheFile.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/io/Files.h"
#include "scene/startup/ByteReader.h"
#include "scene/startup/ByteWriter.h"

namespace {
constexpr char MAGIC[8] = {'P', 'E', 'L', 'M', 'C', 'A', 'C', 'H'};
constexpr size_t MAX_KEY = 4096;
// Magic, format, key length, the longest key, size and checksum.
constexpr size_t MAX_HEADER = sizeof MAGIC + 4 + 4 + MAX_KEY + 8 + 8;

void Say(std::string* why, const char* text) {
  if (why) *why = text;
}

uint64_t Mix(uint64_t h) {
  h ^= h >> 31;
  h *= 0x7fb5d329728ea185ull;
  h ^= h >> 27;
  h *= 0x81dadef4bc2dd44dull;
  return h ^ (h >> 33);
}

// The checksum taken in pieces: every piece but the last must be a multiple of BLOCK bytes.
class Summer {
 public:
  static constexpr size_t BLOCK = 32;
  void Add(const char* p, size_t n) {
    // Four independent lanes keep the multiplier busy; the length and the tail go in at the end.
    size_t i = 0;
    for (; i + BLOCK <= n; i += BLOCK)
      for (int l = 0; l < 4; ++l) {
        uint64_t w;
        std::memcpy(&w, p + i + 8 * l, 8);
        lane_[l] = (lane_[l] ^ w) * K;
        lane_[l] ^= lane_[l] >> 29;
      }
    total_ += n;
    tail_.assign(p + i, n - i);
  }
  uint64_t Done() const {
    uint64_t h = Mix(total_);
    for (uint64_t v : lane_) h = Mix(h ^ v);
    for (char c : tail_) h = Mix(h ^ uint8_t(c));
    return h;
  }

 private:
  static constexpr uint64_t K = 0x9e3779b97f4a7c15ull;
  uint64_t lane_[4] = {K, K ^ 0x1234567, K ^ 0x89abcdef, K ^ 0xfedcba98};
  uint64_t total_ = 0;
  std::string tail_;
};

struct Header {
  size_t payloadAt = 0;
  uint64_t payloadSize = 0, sum = 0;
};

// Parses the header at the start of head (a file of fileSize bytes, of which head holds the first part).
bool ParseHeader(std::string_view head, uint64_t fileSize, const std::string& key, Header& h, std::string* why) {
  ByteReader r(head);
  char magic[sizeof MAGIC];
  uint32_t format = 0;
  if (!r.Raw(magic, sizeof magic) || std::memcmp(magic, MAGIC, sizeof MAGIC) != 0) {
    Say(why, "not a cache file");
    return false;
  }
  std::string fileKey;
  if (!r.Get(format) || format != CacheFile::FORMAT || !r.String(fileKey, MAX_KEY)) {
    Say(why, "another format");
    return false;
  }
  if (fileKey != key) {
    Say(why, "written by another build");
    return false;
  }
  if (!r.Get(h.payloadSize) || !r.Get(h.sum)) {
    Say(why, "cut short or overlong");
    return false;
  }
  h.payloadAt = head.size() - r.Left();
  if (h.payloadSize != fileSize - h.payloadAt) {
    Say(why, "cut short or overlong");
    return false;
  }
  return true;
}

}  // namespace

uint64_t CacheFile::Checksum(std::string_view bytes) {
  Summer s;
  s.Add(bytes.data(), bytes.size());
  return s.Done();
}

namespace {
std::string HeaderFor(const std::string& key, std::string_view payload) {
  ByteWriter w;
  w.Raw(MAGIC, sizeof MAGIC);
  w.Put(CacheFile::FORMAT);
  w.String(key);
  w.Put(uint64_t(payload.size()));
  w.Put(CacheFile::Checksum(payload));
  return std::move(w.bytes());
}
}  // namespace

std::string CacheFile::Wrap(const std::string& key, std::string_view payload) {
  std::string file = HeaderFor(key, payload);
  file.append(payload);
  return file;
}

std::optional<std::string_view> CacheFile::Unwrap(std::string_view file, const std::string& key, std::string* why) {
  Header h;
  if (!ParseHeader(file, file.size(), key, h, why)) return std::nullopt;
  std::string_view payload = file.substr(h.payloadAt);
  if (Checksum(payload) != h.sum) {
    Say(why, "damaged (checksum)");
    return std::nullopt;
  }
  return payload;
}

bool CacheFile::Save(const std::string& path, const std::string& key, std::string_view payload, std::string* error) {
  // The header and the payload go out as they are: a copy of megabytes of art is not made to join them.
  return Files::WriteCacheFile(path, {HeaderFor(key, payload), payload}, error);
}

std::shared_ptr<const ByteSource> CacheFile::Open(const std::string& path, const std::string& key, std::string* why,
                                                  uint64_t maxBytes) {
  std::string error;
  std::shared_ptr<const ByteSource> file = ByteSource::OpenFile(path, &error, maxBytes);
  if (!file) {
    if (why) *why = error;
    return nullptr;
  }
  const uint64_t size = file->Size();
  if (size == 0) {
    Say(why, "not a cache file");
    return nullptr;
  }
  std::string head(size_t(std::min<uint64_t>(size, MAX_HEADER)), '\0');
  if (!file->Read(0, head.data(), head.size())) {
    Say(why, "cannot read");
    return nullptr;
  }
  Header h;
  if (!ParseHeader(head, size, key, h, why)) return nullptr;

  // Checked through a small buffer, so the check itself brings none of the file into memory.
  constexpr size_t CHUNK = 256 * 1024;
  static_assert(CHUNK % Summer::BLOCK == 0);
  std::vector<char> buffer(size_t(std::min<uint64_t>(h.payloadSize, CHUNK)));
  Summer sum;
  for (uint64_t at = h.payloadAt; at < size;) {
    size_t n = size_t(std::min<uint64_t>(CHUNK, size - at));
    if (!file->Read(at, buffer.data(), n)) {
      Say(why, "cannot read");
      return nullptr;
    }
    sum.Add(buffer.data(), n);
    at += n;
  }
  if (sum.Done() != h.sum) {
    Say(why, "damaged (checksum)");
    return nullptr;
  }
  return ByteSource::Slice(std::move(file), h.payloadAt, h.payloadSize);
}

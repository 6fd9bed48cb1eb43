#include "scene/startup/CacheFile.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/io/Files.h"
#include "scene/startup/ByteReader.h"
#include "scene/startup/ByteWriter.h"

namespace {
constexpr char MAGIC[8] = {'P', 'E', 'L', 'M', 'C', 'A', 'C', 'H'};
constexpr size_t MAX_KEY = 4096;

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
}  // namespace

uint64_t CacheFile::Checksum(std::string_view bytes) {
  // Four independent lanes keep the multiplier busy; the length and the tail go in at the end.
  constexpr uint64_t K = 0x9e3779b97f4a7c15ull;
  uint64_t lane[4] = {K, K ^ 0x1234567, K ^ 0x89abcdef, K ^ 0xfedcba98};
  const char* p = bytes.data();
  size_t n = bytes.size(), i = 0;
  for (; i + 32 <= n; i += 32)
    for (int l = 0; l < 4; ++l) {
      uint64_t w;
      std::memcpy(&w, p + i + 8 * l, 8);
      lane[l] = (lane[l] ^ w) * K;
      lane[l] ^= lane[l] >> 29;
    }
  uint64_t h = Mix(uint64_t(n));
  for (uint64_t v : lane) h = Mix(h ^ v);
  for (; i < n; ++i) h = Mix(h ^ uint8_t(p[i]));
  return h;
}

std::string CacheFile::Wrap(const std::string& key, std::string_view payload) {
  ByteWriter w;
  w.Raw(MAGIC, sizeof MAGIC);
  w.Put(FORMAT);
  w.String(key);
  w.Put(uint64_t(payload.size()));
  w.Put(Checksum(payload));
  w.bytes().reserve(w.bytes().size() + payload.size());
  w.Raw(payload.data(), payload.size());
  return std::move(w.bytes());
}

std::optional<std::string_view> CacheFile::Unwrap(std::string_view file, const std::string& key, std::string* why) {
  ByteReader r(file);
  char magic[sizeof MAGIC];
  uint32_t format = 0;
  if (!r.Raw(magic, sizeof magic) || std::memcmp(magic, MAGIC, sizeof MAGIC) != 0) {
    Say(why, "not a cache file");
    return std::nullopt;
  }
  std::string fileKey;
  if (!r.Get(format) || format != FORMAT || !r.String(fileKey, MAX_KEY)) {
    Say(why, "another format");
    return std::nullopt;
  }
  if (fileKey != key) {
    Say(why, "written by another build");
    return std::nullopt;
  }
  uint64_t size = 0, sum = 0;
  if (!r.Get(size) || !r.Get(sum) || size != r.Left()) {
    Say(why, "cut short or overlong");
    return std::nullopt;
  }
  std::string_view payload = file.substr(file.size() - size);
  if (Checksum(payload) != sum) {
    Say(why, "damaged (checksum)");
    return std::nullopt;
  }
  return payload;
}

bool CacheFile::Save(const std::string& path, const std::string& key, std::string_view payload, std::string* error) {
  return Files::WriteCacheFile(path, Wrap(key, payload), error);
}

bool CacheFile::Read(const std::string& path, const std::string& key, const std::function<bool(std::string_view)>& use,
                     std::string* why) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (why) *why = std::string("cannot open: ") + std::strerror(errno);
    return false;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size <= 0) {
    ::close(fd);
    Say(why, "not a cache file");
    return false;
  }
  // Mapped and faulted in at once: the page cache is read in place, not copied into a buffer first.
  size_t size = size_t(st.st_size);
  void* map = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd, 0);
  ::close(fd);
  if (map == MAP_FAILED) {
    if (why) *why = std::string("cannot map: ") + std::strerror(errno);
    return false;
  }
  std::optional<std::string_view> payload = Unwrap(std::string_view(static_cast<const char*>(map), size), key, why);
  bool used = payload && use(*payload);
  if (payload && !used) Say(why, "does not hold what this build expects");
  ::munmap(map, size);
  return used;
}

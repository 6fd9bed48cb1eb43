#pragma once
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>

// Reads back what a ByteWriter wrote, never past the end: every read answers false once the bytes
// run out, so a short or inconsistent input is refused instead of read out of bounds.
class ByteReader {
 public:
  explicit ByteReader(std::string_view bytes) : bytes_(bytes) {}

  template <class T>
  bool Get(T& value) {
    static_assert(std::is_trivially_copyable_v<T>);
    return Raw(&value, sizeof value);
  }
  bool Raw(void* out, size_t size) {
    if (size > Left()) return false;
    if (size > 0) std::memcpy(out, bytes_.data() + at_, size);
    at_ += size;
    return true;
  }
  bool String(std::string& s, size_t maxSize) {
    uint32_t size = 0;
    if (!Get(size) || size > maxSize || size > Left()) return false;
    s.assign(bytes_.data() + at_, size);
    at_ += size;
    return true;
  }
  bool Skip(size_t size) {
    if (size > Left()) return false;
    at_ += size;
    return true;
  }
  size_t Left() const { return bytes_.size() - at_; }

 private:
  std::string_view bytes_;
  size_t at_ = 0;
};

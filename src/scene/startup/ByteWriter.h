#pragma once
#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>

// Appends plain values and strings to a byte string, in this machine's layout (the files it makes are
// read back only by the build that wrote them).
class ByteWriter {
 public:
  template <class T>
  void Put(const T& value) {
    static_assert(std::is_trivially_copyable_v<T>);
    Raw(&value, sizeof value);
  }
  void Raw(const void* data, size_t size) { bytes_.append(static_cast<const char*>(data), size); }
  void String(const std::string& s) {
    Put(uint32_t(s.size()));
    Raw(s.data(), s.size());
  }
  std::string& bytes() { return bytes_; }

 private:
  std::string bytes_;
};

#pragma once
#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

class ByteSource;

// A picture's pixels: held here, or left where they are stored (a cache file) and read in the first
// time they are looked at, so pictures that are never drawn cost no memory. Copies share what was read;
// writing to pixels still shared copies them first.
class PixelBuffer {
 public:
  PixelBuffer() = default;
  explicit PixelBuffer(size_t n, uint32_t fill = 0) : own_(n, fill) {}
  // n pixels at offset bytes into source (0xAARRGGBB, this machine's byte order), read on first use. A
  // source that cannot give them when asked gives a clear picture, and the failure is logged.
  static PixelBuffer Deferred(std::shared_ptr<const ByteSource> source, uint64_t offset, size_t n);

  // Lets go of deferred pixels that were read: they are read again when next looked at. For a backend
  // that has its own copy now; only while nothing holds a pointer into them or reads them on another thread.
  void Release() const;
  // Not read yet, or released (a deferred buffer that nothing has looked at since).
  bool Pending() const { return shared_ && !shared_->done.load(std::memory_order_acquire); }
  bool Shared() const { return shared_ != nullptr; }
  size_t size() const { return shared_ ? shared_->n : own_.size(); }
  bool empty() const { return size() == 0; }

  const uint32_t* data() const {
    if (!shared_) return own_.data();
    if (shared_->done.load(std::memory_order_acquire)) return shared_->pixels.data();
    return shared_->Pixels().data();
  }
  const uint32_t* begin() const { return data(); }
  const uint32_t* end() const { return data() + size(); }
  const uint32_t& operator[](size_t i) const { return data()[i]; }

  uint32_t* data() {
    Own();
    return own_.data();
  }
  uint32_t* begin() { return data(); }
  uint32_t* end() { return data() + size(); }
  uint32_t& operator[](size_t i) {
    Own();
    return own_[i];
  }

  void resize(size_t n, uint32_t fill = 0) {
    Own();
    own_.resize(n, fill);
  }
  void assign(size_t n, uint32_t fill) {
    shared_.reset();
    own_.assign(n, fill);
  }

  friend bool operator==(const PixelBuffer& a, const PixelBuffer& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin());
  }

 private:
  struct Later {
    std::shared_ptr<const ByteSource> source;
    uint64_t offset = 0;
    size_t n = 0;
    std::mutex mutex;
    std::atomic<bool> done{false};
    std::vector<uint32_t> pixels;
    const std::vector<uint32_t>& Pixels();
  };
  void Own() {
    if (!shared_) return;
    own_ = shared_->Pixels();
    shared_.reset();
  }

  std::vector<uint32_t> own_;
  std::shared_ptr<Later> shared_;
};

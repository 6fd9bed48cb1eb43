#pragma once
#include <memory>
#include <string>

#include "engine/io/ByteSource.h"

// Bytes in memory that count how often they are read, and can be made to fail every read.
class CountedBytes : public ByteSource {
 public:
  explicit CountedBytes(std::string bytes) : inner_(ByteSource::OfString(std::move(bytes))) {}
  uint64_t Size() const override { return inner_->Size(); }
  bool Read(uint64_t offset, void* out, size_t n) const override {
    ++reads;
    return !failing && inner_->Read(offset, out, n);
  }
  std::string Name() const override { return "counted"; }

  mutable int reads = 0;
  bool failing = false;

 private:
  std::shared_ptr<const ByteSource> inner_;
};

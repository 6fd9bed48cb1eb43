/*
 * Implements the deferred side of the buffer: Deferred only records where the pixels lie, the
 * first look reads them, and Release drops them again. Copies point at one Later, so a single read
 * serves them all.
 */
#include "engine/render/PixelBuffer.h"

#include "engine/core/Log.h"
#include "engine/io/ByteSource.h"

PixelBuffer PixelBuffer::Deferred(std::shared_ptr<const ByteSource> source, uint64_t offset, size_t n) {
  PixelBuffer b;
  b.shared_ = std::make_shared<Later>();
  b.shared_->source = std::move(source);
  b.shared_->offset = offset;
  b.shared_->n = n;
  return b;
}

const std::vector<uint32_t>& PixelBuffer::Later::Pixels() {
  std::lock_guard<std::mutex> lock(mutex);
  // A thread that waited while another did the reading returns here; the mutex already orders
  // them, so relaxed is enough.
  if (done.load(std::memory_order_relaxed)) return pixels;
  pixels.resize(n);
  if (!source || !source->Read(offset, pixels.data(), n * sizeof(uint32_t))) {
    Log::Error("cannot read a picture's pixels from " + (source ? source->Name() : std::string("nowhere")) +
               "; it is drawn clear");
    std::fill(pixels.begin(), pixels.end(), 0u);
  }
  // Pairs with the acquire load in data(), which then reads pixels without the lock. A failed read
  // is marked done too, so it is not retried until Release.
  done.store(true, std::memory_order_release);
  return pixels;
}

void PixelBuffer::Release() const {
  if (!shared_) return;
  std::lock_guard<std::mutex> lock(shared_->mutex);
  shared_->done.store(false, std::memory_order_relaxed);
  // Swapping with an empty vector gives up the storage, where clear() would keep the capacity.
  std::vector<uint32_t>().swap(shared_->pixels);
}

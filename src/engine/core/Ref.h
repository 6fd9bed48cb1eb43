#pragma once
#include <cstddef>
#include <memory>
#include <type_traits>

// Shared flag that outlives its object: handles read it to learn the object is gone.
struct LifeFlag {
  bool alive = true;
};

// A non-owning handle that compares equal to null once its object or component is destroyed.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* p) : ptr_(p), life_(p ? p->Life() : nullptr) {}
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& o) : ptr_(o.Get()), life_(o.Get() ? o.Get()->Life() : nullptr) {}

  T* Get() const { return (life_ && life_->alive) ? ptr_ : nullptr; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(std::nullptr_t) const { return Get() == nullptr; }
  template <class U>
  bool operator==(const Ref<U>& o) const { return Get() == o.Get(); }
  bool operator==(const T* p) const { return Get() == p; }
  void Reset() { ptr_ = nullptr; life_.reset(); }

 private:
  T* ptr_ = nullptr;
  std::shared_ptr<LifeFlag> life_;
};

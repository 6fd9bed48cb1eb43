#pragma once
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>

// dynamic_cast for components on per-frame paths: the answer for each concrete type is worked out
// once and remembered (a base's offset inside a given concrete type never changes), so a lookup is a
// short probe instead of a walk of the type tree with string compares. Per thread.
namespace component_cast_detail {
inline constexpr std::ptrdiff_t NOT_A = PTRDIFF_MIN;
struct Memo {
  static constexpr int SLOTS = 256;
  const std::type_info* type[SLOTS] = {};
  std::ptrdiff_t offset[SLOTS] = {};
  // The remembered slot of t, or the empty slot it would go in; -1 when the table is full.
  int Slot(const std::type_info* t) const {
    int i = int((reinterpret_cast<std::uintptr_t>(t) >> 4) & (SLOTS - 1));
    for (int n = 0; n < SLOTS; ++n, i = (i + 1) & (SLOTS - 1))
      if (type[i] == t || type[i] == nullptr) return i;
    return -1;
  }
};
}  // namespace component_cast_detail

template <class T, class C, class R = std::conditional_t<std::is_const_v<C>, const T, T>>
R* ComponentCast(C* c) {
  using namespace component_cast_detail;
  if (!c) return nullptr;
  thread_local Memo memo;
  const std::type_info* t = &typeid(*c);
  int slot = memo.Slot(t);
  if (slot < 0) return dynamic_cast<R*>(c);
  if (memo.type[slot] != t) {
    R* r = dynamic_cast<R*>(c);
    memo.offset[slot] = r ? reinterpret_cast<const char*>(r) - reinterpret_cast<const char*>(c) : NOT_A;
    memo.type[slot] = t;
    return r;
  }
  if (memo.offset[slot] == NOT_A) return nullptr;
  return reinterpret_cast<R*>(const_cast<char*>(reinterpret_cast<const char*>(c)) + memo.offset[slot]);
}

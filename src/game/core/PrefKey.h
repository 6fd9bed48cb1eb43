#pragma once
#include <algorithm>
#include <limits>
#include <string>
#include <type_traits>

#include "engine/prefs/Prefs.h"

// One key of the progress store with the one default its readers pass. The key text is the literal,
// then an optional middle literal, then an optional decimal index, with no separators between them.
// Reads and writes go through the installed store (Prefs), so they take effect at once.
template <class T>
class PrefKey {
  static_assert(std::is_same_v<T, int> || std::is_same_v<T, float> || std::is_same_v<T, std::string>,
                "the store holds ints, floats and strings");

 public:
  // A text default is kept as its literal so that every key can be a compile-time constant.
  using Fallback = std::conditional_t<std::is_same_v<T, std::string>, const char*, T>;

  constexpr PrefKey(const char* literal, Fallback fallback) : literal_(literal), fallback_(fallback) {}
  constexpr PrefKey(const char* literal, Fallback fallback, int index)
      : literal_(literal), fallback_(fallback), indexed_(true), index_(index) {}
  constexpr PrefKey(const char* literal, const char* middle, Fallback fallback, int index)
      : literal_(literal), middle_(middle), fallback_(fallback), indexed_(true), index_(index) {}

  std::string Name() const {
    std::string name = literal_;
    name += middle_;
    if (indexed_) name += std::to_string(index_);
    return name;
  }
  constexpr const char* Literal() const { return literal_; }
  T Default() const { return T(fallback_); }

  T Get() const {
    if constexpr (std::is_same_v<T, int>)
      return Prefs::GetInt(Name(), fallback_);
    else if constexpr (std::is_same_v<T, float>)
      return Prefs::GetFloat(Name(), fallback_);
    else
      return Prefs::GetString(Name(), fallback_);
  }

  void Set(const T& value) const {
    if constexpr (std::is_same_v<T, int>)
      Prefs::SetInt(Name(), value);
    else if constexpr (std::is_same_v<T, float>)
      Prefs::SetFloat(Name(), value);
    else
      Prefs::SetString(Name(), value);
  }

  // Back to the first-run value, as the full reset does: the key is written, never deleted.
  void ResetToDefault() const { Set(Default()); }

  // Counters change on the stored value itself, never on a copy kept elsewhere; answers the value written.
  // The sum stops at the 32-bit limits, so a counter from a hostile or very old store never wraps round.
  T Add(T delta) const
    requires std::is_same_v<T, int>
  {
    const long long sum = static_cast<long long>(Get()) + delta;
    const T value = static_cast<T>(std::clamp<long long>(sum, std::numeric_limits<T>::min(), std::numeric_limits<T>::max()));
    Set(value);
    return value;
  }

 private:
  const char* literal_;
  const char* middle_ = "";
  Fallback fallback_;
  bool indexed_ = false;
  int index_ = 0;
};

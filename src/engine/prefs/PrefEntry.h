#pragma once
#include <string>
#include <variant>

// Stored as the number in the type column of the store file, so the values must never change.
enum class PrefType { Int = 0, Float = 1, String = 2 };

// Alternative index equals the PrefType number.
using PrefValue = std::variant<int, float, std::string>;

// One stored key with its type and value, as listed by the store's dump.
struct PrefEntry {
  std::string key;
  PrefType type = PrefType::Int;
  PrefValue value;
};

inline PrefType PrefTypeOf(const PrefValue& v) { return static_cast<PrefType>(v.index()); }

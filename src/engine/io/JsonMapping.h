#pragma once
#include <map>
#include <string>

// Maps JSON answers onto records of text fields, and writes string dictionaries as JSON.
class JsonMapping {
 public:
  // Each key of the answer's top-level object fills the field of the same name: strings as they
  // are, numbers and booleans as their text; null, nested objects and arrays leave the field, and
  // unknown keys are ignored. A malformed answer or a non-object fills nothing and returns false.
  static bool FillRecord(const std::string& json, const std::map<std::string, std::string*>& fields,
                         std::string* error = nullptr);

  // One JSON object of the pairs; bytes that are not UTF-8 become U+FFFD instead of failing.
  static std::string WriteStringMap(const std::map<std::string, std::string>& values);
};

// The JSON record mapping on any answer text, filling the fields a geolocation answer is read into, and
// the string-map writer on any keys and values (the input split at NUL bytes into key, value, key...).
// Properties: a refused answer leaves every field as it was and says why; an accepted one is a JSON
// object; what the writer writes parses back as an object and, for well-formed UTF-8, gives back the
// very pairs.
#include <cstddef>
#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "FuzzCheck.h"
#include "engine/core/Utf8.h"
#include "engine/io/JsonMapping.h"

namespace {
bool WellFormed(const std::string& s) {
  for (size_t i = 0; i < s.size();) {
    const utf8::Sequence seq = utf8::Read(s, i);
    if (seq.state != utf8::State::Complete) return false;
    i += seq.length;
  }
  return true;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);

  const std::string UNSET = "\x01unset";
  std::string countryCode = UNSET, country = UNSET, status = UNSET, query = UNSET;
  const std::map<std::string, std::string*> fields = {
      {"countryCode", &countryCode}, {"country", &country}, {"status", &status}, {"query", &query}};
  std::string error;
  const bool filled = JsonMapping::FillRecord(text, fields, &error);
  if (!filled) {
    FUZZ_CHECK(!error.empty(), "a refused answer says why");
    for (const auto& [key, field] : fields) FUZZ_CHECK(*field == UNSET, "a refused answer changes no field");
  } else {
    const auto root = nlohmann::json::parse(text, nullptr, false);
    FUZZ_CHECK(root.is_object(), "an accepted answer is an object");
    for (const auto& [key, field] : fields)
      if (!root.contains(key)) FUZZ_CHECK(*field == UNSET, "a key the answer lacks leaves its field");
  }

  std::map<std::string, std::string> pairs;
  bool allWellFormed = true;
  size_t start = 0;
  while (start < text.size()) {
    size_t keyEnd = text.find('\0', start);
    if (keyEnd == std::string::npos) keyEnd = text.size();
    size_t valueEnd = keyEnd < text.size() ? text.find('\0', keyEnd + 1) : std::string::npos;
    if (valueEnd == std::string::npos) valueEnd = text.size();
    std::string key = text.substr(start, keyEnd - start);
    std::string value = keyEnd < text.size() ? text.substr(keyEnd + 1, valueEnd - keyEnd - 1) : "";
    allWellFormed = allWellFormed && WellFormed(key) && WellFormed(value);
    pairs[key] = value;
    start = valueEnd + 1;
  }
  const std::string written = JsonMapping::WriteStringMap(pairs);
  const auto back = nlohmann::json::parse(written, nullptr, false);
  FUZZ_CHECK(back.is_object(), "the writer writes an object");
  FUZZ_CHECK(WellFormed(written), "the writer writes well-formed UTF-8");
  if (allWellFormed) {
    FUZZ_CHECK(back.size() == pairs.size(), "every pair is written");
    for (const auto& [key, value] : pairs)
      FUZZ_CHECK(back.contains(key) && back[key].is_string() && back[key].get<std::string>() == value,
                 "a well-formed pair reads back unchanged");
  }
  return 0;
}

/*
 * Converts between JSON text and flat string data, keeping no state. Reading writes through
 * pointers to strings the caller owns, and parse exceptions become a false result with a message;
 * writing dumps a string map on one line.
 */
#include "engine/io/JsonMapping.h"

#include <cmath>
#include <nlohmann/json.hpp>

namespace {
using Json = nlohmann::json;

const char* TypeName(const Json& j) { return j.type_name(); }

// Whole floating values print like integers ("3", not "3.0"); others use the shortest exact text.
std::string NumberText(const Json& value) {
  // Integers skip the double below, which would round large ones such as 9007199254740993.
  if (value.is_number_integer()) return value.dump();
  double d = value.get<double>();
  // Below 1e15 a double holds whole numbers exactly and fits a long long. So 3.0 gives "3", while
  // 2.5 and 1e20 go to dump.
  if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 1e15) {
    return std::to_string(static_cast<long long>(d));
  }
  return value.dump();
}
}  // namespace

bool JsonMapping::FillRecord(const std::string& json, const std::map<std::string, std::string*>& fields,
                             std::string* error) {
  Json root;
  try {
    root = Json::parse(json);
  } catch (const Json::exception& e) {
    if (error) *error = std::string("Malformed JSON answer: ") + e.what();
    return false;
  }
  if (!root.is_object()) {
    if (error) *error = std::string("JSON answer is not an object but ") + TypeName(root);
    return false;
  }
  // Fields the answer lacks keep their earlier text, as does a field whose value has an
  // unsupported type.
  for (const auto& [key, value] : root.items()) {
    auto field = fields.find(key);
    if (field == fields.end() || !field->second) continue;
    if (value.is_string()) {
      *field->second = value.get<std::string>();
    } else if (value.is_boolean()) {
      *field->second = value.get<bool>() ? "true" : "false";
    } else if (value.is_number()) {
      *field->second = NumberText(value);
    }
  }
  return true;
}

std::string JsonMapping::WriteStringMap(const std::map<std::string, std::string>& values) {
  Json object = Json::object();
  for (const auto& [key, value] : values) object[key] = value;
  return object.dump(-1, ' ', false, Json::error_handler_t::replace);
}

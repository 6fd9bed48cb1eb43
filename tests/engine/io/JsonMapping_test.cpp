/*
 * Checks JsonMapping in both directions: filling named string fields from a JSON object, and
 * writing a string map as JSON. The first test runs a table of inputs through FillRecord, each
 * against a fresh record, and compares the return value, the error text and the four fields. The
 * second parses what WriteStringMap produced with nlohmann::json, so the output is judged by a
 * separate reader.
 */
#include "engine/io/JsonMapping.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace {
// Each field starts as "unset", so a field that FillRecord left alone can be told from one it
// filled.
struct Country {
  std::string country_name = "unset";
  std::string lat = "unset";
  std::string status = "unset";
  std::string query = "unset";
};

struct Case {
  const char* scenario;
  std::string json;
  bool ok;
  Country expected;
};

TEST(JsonMappingTest, FillRecordTable) {
  // 18446744073709551615 is the largest unsigned 64-bit value; a double would lose its last
  // digits, so integers must not take that route. In the last row 100000 nested arrays sit under
  // an unmapped key, and the parse must neither fail nor exhaust the stack.
  const Case cases[] = {
      {"strings fill fields of the same name",
       R"({"country_name":"Brazil","status":"success"})",
       true,
       {"Brazil", "unset", "success", "unset"}},
      {"numbers and booleans become text",
       R"({"lat":-23.5,"query":12,"status":true,"country_name":3.0})",
       true,
       {"3", "-23.5", "true", "12"}},
      {"large and exponent numbers",
       R"({"lat":1e300,"query":18446744073709551615})",
       true,
       {"unset", "1e+300", "unset", "18446744073709551615"}},
      {"unknown keys are ignored",
       R"({"isp":"x","country_name":"Japan"})",
       true,
       {"Japan", "unset", "unset", "unset"}},
      {"null, objects and arrays leave the field",
       R"({"country_name":null,"lat":{"a":1},"status":[1]})",
       true,
       {"unset", "unset", "unset", "unset"}},
      {"empty object", "{}", true, {"unset", "unset", "unset", "unset"}},
      {"malformed answer fills nothing",
       R"({"country_name":"Japan",)",
       false,
       {"unset", "unset", "unset", "unset"}},
      {"an array is not a record",
       R"([{"country_name":"Japan"}])",
       false,
       {"unset", "unset", "unset", "unset"}},
      {"bare null", "null", false, {"unset", "unset", "unset", "unset"}},
      {"empty answer", "", false, {"unset", "unset", "unset", "unset"}},
      {"an HTML error page", "<html>502</html>", false, {"unset", "unset", "unset", "unset"}},
      {"deep nesting under a key",
       R"({"status":"ok","x":)" + std::string(100000, '[') + std::string(100000, ']') + "}",
       true,
       {"unset", "unset", "ok", "unset"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scenario);
    Country record;
    std::string error;
    bool ok = JsonMapping::FillRecord(c.json,
                                      {{"country_name", &record.country_name},
                                       {"lat", &record.lat},
                                       {"status", &record.status},
                                       {"query", &record.query}},
                                      &error);
    EXPECT_EQ(ok, c.ok);
    // The error text is set exactly when the call fails.
    EXPECT_EQ(error.empty(), c.ok) << error;
    EXPECT_EQ(record.country_name, c.expected.country_name);
    EXPECT_EQ(record.lat, c.expected.lat);
    EXPECT_EQ(record.status, c.expected.status);
    EXPECT_EQ(record.query, c.expected.query);
  }
}

TEST(JsonMappingTest, WriteStringMapRoundTripsAndSurvivesBadUtf8) {
  std::map<std::string, std::string> values = {
      {"event", "level_complete"}, {"quote", "a\"b\\c\n"}, {"empty", ""}};
  auto parsed = nlohmann::json::parse(JsonMapping::WriteStringMap(values));
  EXPECT_EQ((parsed.get<std::map<std::string, std::string>>()), values);
  EXPECT_EQ(JsonMapping::WriteStringMap({}), "{}");
  // The byte 0xFF cannot occur in UTF-8. It must come out as U+FFFD, bytes EF BF BD, whereas
  // nlohmann's default dump throws on such input.
  auto bad = nlohmann::json::parse(JsonMapping::WriteStringMap({{"k", "ok\xff"}}));
  EXPECT_EQ(bad["k"], "ok\xEF\xBF\xBD");
}
}  // namespace

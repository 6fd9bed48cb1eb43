#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/data/CsvReader.h"
#include "support/Utf8Cases.h"

namespace {
std::vector<CsvReader::Row> ReadAll(const std::string& text) {
  CsvReader reader = CsvReader::FromText(text);
  std::vector<CsvReader::Row> rows;
  for (auto& row : reader.RowEnumerator()) rows.push_back(row);
  return rows;
}
}  // namespace

TEST(CsvReaderUtf8, EachIllFormedPieceOfTheSharedTableBecomesOneReplacement) {
  for (const Utf8Case& c : Utf8Cases()) {
    SCOPED_TRACE(c.scenario);
    // Once inside a record and once as the very end of the input, where a cut character is truncated.
    EXPECT_EQ(ReadAll(c.text + ",tail\n"), (std::vector<CsvReader::Row>{{c.wellFormed, "tail"}}));
    EXPECT_EQ(ReadAll(c.text), (std::vector<CsvReader::Row>{{c.wellFormed}}));
  }
}

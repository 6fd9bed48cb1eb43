/*
 * Checks the reader that turns CSV text into a limited number of data rows of equal width.
 * ReadDataRows drops the first record as the header, pads or cuts the others to the width in the
 * shape, and passes each kept row to a callback. The shape gives a name, the row limit and the
 * number of fields. The tests compare the returned count with the rows the callback received, and
 * count the warnings to show that bad input cannot flood the log.
 */
#include "game/data/SheetReader.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {
using Rows = std::vector<CsvReader::Row>;

std::string Repeat(const std::string& piece, std::size_t times) {
  std::string out;
  out.reserve(piece.size() * times);
  for (std::size_t i = 0; i < times; ++i) out += piece;
  return out;
}

// Counts lines and not occurrences: the comparison adds 1 for a line that contains the part,
// however often it does.
std::size_t CountMentions(const std::vector<std::string>& lines, const std::string& part) {
  std::size_t n = 0;
  for (const auto& l : lines) n += l.find(part) != std::string::npos;
  return n;
}

TEST(SheetReader, KeepsRowsUpToTheLimitWithBoundedWarnings) {
  struct Case {
    const char* scenario;
    std::string text;
    std::size_t kept;
    bool overLimit;     // the one "more than" warning is written
    std::size_t shortRowLines;  // "has N of 3 fields" lines
  };
  const SheetReader::Shape shape{"Sheet", 4, 3};
  // A blank line is a row with too few fields, not something to skip. Of 100000 such lines four
  // are kept and padded, which gives four short-row warnings and one for the limit. In the last
  // case the first "x" is used up as the header.
  const Case cases[] = {
      {"header only", "a,b,c\n", 0, false, 0},
      {"nothing at all", "", 0, false, 0},
      {"rows at the limit are all kept", "h\n1,2,3\n4,5,6\n7,8,9\n1,1,1\n", 4, false, 0},
      {"a final line end is no extra row", "h\n1,2,3\n1,2,3\n1,2,3\n1,2,3\n", 4, false, 0},
      {"one row past the limit is ignored", "h\n1,2,3\n1,2,3\n1,2,3\n1,2,3\n9,9,9\n", 4, true, 0},
      {"short rows are padded and named", "h\n1\n1,2\n1,2,3\n", 3, false, 2},
      {"a sheet of blank lines", "h\n" + Repeat("\n", 100000), 4, true, 4},
      {"a sheet of one-letter lines", Repeat("x\n", 100000), 4, true, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scenario);
    LogCapture log;
    CsvReader reader = CsvReader::FromText(c.text);
    Rows rows;
    const std::size_t kept = SheetReader::ReadDataRows(reader, shape, [&](CsvReader::Row& row) { rows.push_back(row); });
    EXPECT_EQ(kept, c.kept);
    ASSERT_EQ(rows.size(), c.kept);
    for (const auto& row : rows) EXPECT_EQ(row.size(), 3u);
    const auto warnings = log.Warnings();
    EXPECT_EQ(CountMentions(warnings, "more than 4 data rows"), c.overLimit ? 1u : 0u) << log.All();
    EXPECT_EQ(CountMentions(warnings, "of 3 fields"), c.shortRowLines) << log.All();
    // The total must equal the two expected kinds together, so a warning of a third kind fails the
    // test.
    EXPECT_EQ(warnings.size(), (c.overLimit ? 1u : 0u) + c.shortRowLines) << log.All();
  }
}

TEST(SheetReader, ShortRowWarningsStopAfterAFewWithOneSummary) {
  LogCapture log;
  CsvReader reader = CsvReader::FromText("h\n" + Repeat("\n", 1000));
  const std::size_t kept = SheetReader::ReadDataRows(reader, {"Sheet", 500, 6}, [](CsvReader::Row&) {});
  EXPECT_EQ(kept, 500u);
  const auto warnings = log.Warnings();
  EXPECT_EQ(CountMentions(warnings, "of 6 fields"), SheetReader::MAX_ROW_REPORTS);
  EXPECT_EQ(CountMentions(warnings, "more short rows"), 1u);
  EXPECT_EQ(CountMentions(warnings, "more than 500"), 1u);
  // The two extra lines are the summary of the short rows left unnamed and the warning about the
  // 500-row limit.
  EXPECT_EQ(warnings.size(), SheetReader::MAX_ROW_REPORTS + 2) << log.All();
}

TEST(SheetReader, OverlongOrOverwideRowsCostNoMoreThanTheirBounds) {
  LogCapture log;
  const std::string wide = "1,2,3" + std::string(60000, ',');  // cut to the sheet's width
  const std::string longRow(SheetReader::MAX_ROW_BYTES + 1, 'y');
  CsvReader reader = CsvReader::FromText("h\n" + wide + "\n4,5,6\n" + longRow + "\n7,8,9\n");
  Rows rows;
  // The wide row is cut to "1,2,3" without a warning. The header is record 1, so the overlong row
  // is record 4, and reading ends there: "7,8,9" is lost although it is well formed.
  EXPECT_EQ(SheetReader::ReadDataRows(reader, {"Sheet", 10, 3}, [&](CsvReader::Row& r) { rows.push_back(r); }), 2u);
  EXPECT_EQ(rows, (Rows{{"1", "2", "3"}, {"4", "5", "6"}}));
  const auto warnings = log.Warnings();
  ASSERT_EQ(warnings.size(), 1u) << log.All();
  EXPECT_NE(warnings[0].find("record 4 is longer than 65536 bytes; it and the rows after it are ignored"),
            std::string::npos)
      << warnings[0];
}

TEST(SheetReader, StopsReadingTheInputAtTheLimit) {
  // Ten megabytes of blank lines: only the first blocks are ever taken from the stream.
  std::istringstream in(Repeat("\n", 10u << 20));
  CsvReader reader(in);
  EXPECT_EQ(SheetReader::ReadDataRows(reader, {"Sheet", 64, 6}, [](CsvReader::Row&) {}), 64u);
  // tellg() returns -1 on a failed stream, which would turn into a huge number in the cast below,
  // so the state is checked first.
  ASSERT_TRUE(in.good());
  // The 64 rows need only a few bytes, but the reader takes whole chunks, so the bound is given in
  // chunks.
  EXPECT_LE(static_cast<std::size_t>(in.tellg()), 2 * CsvReader::CHUNK_BYTES);
}

TEST(SheetReader, ReadsAFileAndReportsAMissingOne) {
  TempDir dir("sheet");
  // The temporary stream is closed at the end of this statement, so the file is complete before it
  // is read.
  std::ofstream(dir / "s.csv") << "h\n\"1,2\",x\n";
  Rows rows;
  EXPECT_EQ(SheetReader::ReadDataRows(dir / "s.csv", {"Sheet", 10, 2}, [&](CsvReader::Row& r) { rows.push_back(r); }),
            1u);
  EXPECT_EQ(rows, (Rows{{"1,2", "x"}}));
  // A missing file throws and is thereby kept apart from a sheet with no data rows, which returns
  // 0.
  EXPECT_THROW(SheetReader::ReadDataRows(dir / "missing.csv", {"Sheet", 10, 2}, [](CsvReader::Row&) {}),
               std::system_error);
}
}  // namespace

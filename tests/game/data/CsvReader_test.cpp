/*
 * Runs the CSV reader over texts, streams and files and compares its rows with fixed tables, with
 * a slow literal version of the format's rules, and with random rows written through Csv::Escape.
 * ReadText builds a reader and ReadAll walks it, checking the row count on the way. A reader can
 * be walked once, so each walk needs a fresh one. The later tests cover how that single walk ends:
 * at the last row, by Dispose, by a failing stream, or before it starts when there is no input.
 */
#include "game/data/CsvReader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <ranges>
#include <sstream>
#include <stdexcept>
#include <streambuf>
#include <system_error>

#include "game/data/Csv.h"
#include "support/TempDir.h"

namespace {

using Rows = std::vector<CsvReader::Row>;

// Walks the reader to its end, checking that RowIndex names every row as it is delivered.
Rows ReadAll(CsvReader& reader) {
  Rows rows;
  for (auto& row : reader.RowEnumerator()) {
    // The loop variable is a reference into the walk, so the row is copied here to outlast the
    // next step.
    rows.push_back(row);
    // Checked after the push, so the index counts from 1: it is 1 while the first row is in hand.
    EXPECT_EQ(reader.RowIndex(), static_cast<std::int64_t>(rows.size()));
  }
  return rows;
}

Rows ReadText(const std::string& text) {
  CsvReader reader = CsvReader::FromText(text);
  return ReadAll(reader);
}

// Works from left to right and continues behind each match in the source text, so inserted text is
// never searched again. Turning "\n" into "\r\n" therefore ends, although the new text contains
// the old. The searched text must not be empty, as an empty match would never move the start
// forward.
std::string Replace(const std::string& text, const std::string& from, const std::string& to) {
  std::string out;
  std::size_t start = 0;
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, start)) {
    out.append(text, start, at - start).append(to);
    start = at + from.size();
  }
  return out.append(text, start);
}

// Fails the build, rather than a test, if the row sequence stops meeting the standard concept for
// a range that can be read in one pass.
static_assert(std::ranges::input_range<CsvReader::RowSequence>);

struct Case {
  const char* scenario;
  std::string input;
  Rows rows;
};

// A lone quote field is kept as the quote itself.
const Case CASES[] = {
    {"empty input gives no rows", "", {}},
    {"a line end alone is one empty record", "\n", {{""}}},
    {"a final line end adds no record", "a\n", {{"a"}}},
    {"an empty line in the middle is one empty field", "a\n\nb", {{"a"}, {""}, {"b"}}},
    {"a final comma gives an empty last field", "a,b,", {{"a", "b", ""}}},
    {"a quoted comma stays in its field", "\"a,b\",c", {{"a,b", "c"}}},
    {"a doubled quote inside quotes becomes one", "\"say \"\"hi\"\"\",x", {{"say \"hi\"", "x"}}},
    {"two quotes alone are an empty field", "\"\",\"\"", {{"", ""}}},
    {"spaces and inner quotes of an unquoted field stay", " a , b\"\"c ", {{" a ", " b\"\"c "}}},
    {"a comma between quotes inside an unquoted field stays", "a\"b,c\"d,e", {{"a\"b,c\"d", "e"}}},
    {"a quoted field over three lines is one record", "\"l1\nl2\nl3\",x\nnext",
     {{"l1\nl2\nl3", "x"}, {"next"}}},
    {"an empty line inside quotes is kept", "\"a\n\nb\"", {{"a\n\nb"}}},
    {"CR LF ends lines", "a,b\r\nc\r\n", {{"a", "b"}, {"c"}}},
    {"a lone CR ends lines", "a\rb\r\rc", {{"a"}, {"b"}, {""}, {"c"}}},
    {"every line end inside quotes becomes LF", "\"a\rb\r\nc\nd\"\r\ne", {{"a\nb\nc\nd"}, {"e"}}},
    {"a leading byte-order mark is dropped", "\xEF\xBB\xBF" "a,b\n", {{"a", "b"}}},
    {"a byte-order mark later is text", "a\n\xEF\xBB\xBF" "b", {{"a"}, {"\xEF\xBB\xBF" "b"}}},
    {"an unbalanced last record takes every remaining line once", "a\n\"b,c\nd,e\n",
     {{"a"}, {"\"b", "c\nd", "e"}}},
    {"a lone quote at the end is kept", "x,\"", {{"x,\""}}},
    {"a lone quote before a comma is kept", "\",a", {{"\"", "a"}}},
    {"multi-byte text passes unchanged", "\xC3\xA9t\xC3\xA9,\xE6\x97\xA5\xE6\x9C\xAC,\xF0\x9F\x94\xAA",
     {{"\xC3\xA9t\xC3\xA9", "\xE6\x97\xA5\xE6\x9C\xAC", "\xF0\x9F\x94\xAA"}}},
    {"ill-formed bytes become U+FFFD", "\xFF,\xC0\x80,\xED\xA0\x80,\xE2\x82",
     {{"\xEF\xBF\xBD", "\xEF\xBF\xBD\xEF\xBF\xBD", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD", "\xEF\xBF\xBD"}}},
};

// The row index is 0 before the walk, and after it stays at the number of rows delivered, which is
// 0 for empty input.
TEST(CsvReaderTest, TextGivesExpectedRowsAndRowIndex) {
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.scenario);
    CsvReader reader = CsvReader::FromText(c.input);
    EXPECT_EQ(reader.RowIndex(), 0);
    EXPECT_EQ(ReadAll(reader), c.rows);
    EXPECT_EQ(reader.RowIndex(), static_cast<std::int64_t>(c.rows.size()));
  }
}

TEST(CsvReaderTest, FieldsPastTheLimitAreDropped) {
  struct Limited {
    const char* scenario;
    std::string input;
    std::size_t maxFields;
    Rows rows;
  };
  // A million commas separate 1000001 empty fields, of which six may remain; Row(6) is a row of
  // six empty strings. In the last case the quote is never closed, so the commas still separate
  // and the first field is the quote itself.
  const Limited cases[] = {
      {"a wide row is cut", "a,b,c,d\ne", 2, {{"a", "b"}, {"e"}}},
      {"a quoted comma is no cut", "\"a,b\",c,d", 2, {{"a,b", "c"}}},
      {"a record over lines is cut", "\"x\ny\",2,3\nlast,1,2", 2, {{"x\ny", "2"}, {"last", "1"}}},
      {"narrow rows are untouched", "a\nb,c", 3, {{"a"}, {"b", "c"}}},
      {"a line of a million commas", std::string(1000000, ','), 6, {CsvReader::Row(6)}},
      {"an open quote before a million commas", "\"" + std::string(1000000, ','), 6,
       {{"\"", "", "", "", "", ""}}},
  };
  for (const Limited& c : cases) {
    SCOPED_TRACE(c.scenario);
    CsvReader reader = CsvReader::FromText(c.input);
    reader.SetMaxFields(c.maxFields);
    EXPECT_EQ(ReadAll(reader), c.rows);
  }
}

TEST(CsvReaderTest, RecordPastTheByteLimitEndsTheWalkAfterTheRowsBefore) {
  struct Long {
    const char* scenario;
    std::string input;
  };
  const std::string big(CsvReader::CHUNK_BYTES * 3, 'y');  // crosses block edges, so it is gathered
  // The first line is one byte over the limit of 100. In the last two cases the single lines are
  // short, but an open quote joins them into one record, so the limit has to count the gathered
  // record and not the line.
  const Long cases[] = {
      {"a long line inside one block", "a\n" + std::string(101, 'y') + "\nz"},
      {"a line longer than a block", "a\n" + big + "\nz"},
      {"a quoted cell over many short lines", "a\n\"" + Replace(std::string(200, 'y'), "y", "y\n") + "\"\nz"},
      {"an open quote to the end", "a\n\"" + Replace(big, "yyyy", "y,y\n")},
  };
  for (const Long& c : cases) {
    SCOPED_TRACE(c.scenario);
    CsvReader reader = CsvReader::FromText(c.input);
    reader.SetMaxRecordBytes(100);
    Rows rows;
    // A plain try block is used so that the rows delivered before the error are kept and can be
    // compared after it.
    try {
      for (auto& row : reader.RowEnumerator()) rows.push_back(row);
      ADD_FAILURE() << "the long record was read";
    } catch (const std::length_error& e) {
      // Records are numbered from 1 in the message, and "a" was the first.
      EXPECT_STREQ(e.what(), "CSV record 2 is longer than 100 bytes");
    }
    EXPECT_EQ(rows, (Rows{{"a"}}));
  }
  CsvReader fits = CsvReader::FromText("a\n" + std::string(90, 'y') + "\nz");
  fits.SetMaxRecordBytes(100);
  EXPECT_EQ(ReadAll(fits).size(), 3u);
}

TEST(CsvReaderTest, LineEndStyleDoesNotChangeRows) {
  // A sheet with quoted commas and a multi-line cell, written with each line end in turn.
  const std::string lf = "level,stages,knives\n1,1,\"3,5\"\n\"two\nlines\",\"x\"\"y\",\n\n5,\"1,2,3\",R\n";
  const Rows expected = ReadText(lf);
  // The header, the "3,5" row, the row with the two-line cell, the empty line and the last row
  // make five.
  ASSERT_EQ(expected.size(), 5u);
  EXPECT_EQ(expected[2][0], "two\nlines");
  // The replacement also changes the line end inside the quoted cell. The rows still match because
  // the reader turns each line end within quotes into LF.
  EXPECT_EQ(ReadText(Replace(lf, "\n", "\r\n")), expected);
  EXPECT_EQ(ReadText(Replace(lf, "\n", "\r")), expected);
}

TEST(CsvReaderTest, LineEndsAndCharactersCutByBlockEdgesReadWhole) {
  // Puts a CR LF, a split multi-byte character and a quote at every offset around the first block edge.
  const std::string euro = "\xE2\x82\xAC";
  for (std::size_t shift = 0; shift < 6; ++shift) {
    SCOPED_TRACE(shift);
    // Counting blocks of CHUNK_BYTES from the start of the text, shift 0 puts the edge after the
    // first of the euro sign's three bytes, and shift 2 puts it between CR and LF.
    const std::string pad(CsvReader::CHUNK_BYTES - 3 + shift, 'p');
    const std::string text = pad + "\r\n" + euro + ",\"q\r\nr\"\r\nend";
    const Rows rows = ReadText(text);
    EXPECT_EQ(rows, (Rows{{pad}, {euro, "q\nr"}, {"end"}}));
  }
}

TEST(CsvReaderTest, EscapedFieldsReadBackUnchanged) {
  // Carriage returns are left out: unquoted ones end lines, quoted ones become LF.
  std::mt19937 random(20240611);
  const std::string alphabet = ",\"\n ab\xC3\xA9";
  std::uniform_int_distribution<int> length(0, 12);
  std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
  // At least one field per row, because a line always reads back as one field or more.
  std::uniform_int_distribution<int> width(1, 5);
  Rows written;
  std::string text;
  for (int r = 0; r < 500; ++r) {
    CsvReader::Row row;
    for (int f = width(random); f > 0; --f) {
      std::string field;
      for (int n = length(random); n > 0; --n) {
        // The alphabet is indexed by byte, so a pick can land on either half of its two-byte
        // character.
        const char c = alphabet[pick(random)];
        if (static_cast<unsigned char>(c) < 0x80) field += c;
        else field += "\xC3\xA9";  // a whole character, never half of one
      }
      // The row gains its field only after this line, so it is still empty for the first field and
      // no comma is written there.
      text += (row.empty() ? "" : ",") + Csv::Escape(field);
      row.push_back(field);
    }
    // The last row needs its line end too: a final row with one empty field would otherwise leave
    // no trace in the text.
    text += "\n";
    written.push_back(row);
  }
  EXPECT_EQ(ReadText(text), written);
}

// The format's rules applied literally, one step after another, as an oracle for the reader.
Rows ReadByTheRules(const std::string& text) {
  std::vector<std::string> lines;
  std::string line;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\n' && text[i] != '\r') {
      line += text[i];
      continue;
    }
    // Steps over the LF of a CR LF pair, so that the pair ends one line instead of two.
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    lines.push_back(line);
    line.clear();
  }
  // Text after the last line end is a line of its own, but an empty remainder is not: "a\n" is one
  // line.
  if (!line.empty()) lines.push_back(line);
  auto quotes = [](std::string_view s) { return std::count(s.begin(), s.end(), '"'); };
  Rows rows;
  for (std::size_t next = 0; next < lines.size();) {
    // An odd number of quotes means that a quoted field is still open, so the next line is joined
    // with LF, whatever line end the text had. If the lines run out, the record stays unbalanced.
    std::string record = lines[next++];
    while (quotes(record) % 2 == 1 && next < lines.size()) record += "\n" + lines[next++];
    // Starts with one empty field, which is why an empty line gives a row of one empty field and
    // not a row without fields.
    CsvReader::Row row(1);
    for (std::size_t i = 0; i < record.size(); ++i) {
      // A comma separates fields when an even number of quotes follows it. In "a,b",c the first
      // comma has one quote behind it and stays as text, while the second has none and splits.
      // Counting from the right also settles the commas of an unbalanced last record.
      if (record[i] == ',' && quotes(std::string_view(record).substr(i + 1)) % 2 == 0) row.emplace_back();
      else row.back() += record[i];
    }
    for (std::string& field : row) {
      // A field of one quote is both its own front and its own back, so the size test is what
      // keeps it unchanged.
      if (field.size() < 2 || field.front() != '"' || field.back() != '"') continue;
      // The outer quotes go first and only then are the pairs halved, so a field of two quotes
      // becomes empty.
      field = Replace(field.substr(1, field.size() - 2), "\"\"", "\"");
    }
    rows.push_back(row);
  }
  return rows;
}

TEST(CsvReaderTest, AgreesWithTheRulesReadLiterally) {
  // Short texts end in every kind of record; the long one puts records across block edges.
  std::mt19937 random(99);
  const std::string alphabet = "ab ,\"\n\r";
  std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
  auto randomText = [&](std::size_t length) {
    std::string text;
    while (text.size() < length) text += alphabet[pick(random)];
    return text;
  };
  // The lengths run from 0 to 39 and each comes up 75 times, so empty input is covered as well.
  for (int i = 0; i < 3000; ++i) {
    const std::string text = randomText(static_cast<std::size_t>(i % 40));
    // Stops at the first difference and prints the text with its line ends escaped, ready to be
    // copied into the table above.
    ASSERT_EQ(ReadText(text), ReadByTheRules(text)) << testing::PrintToString(text);
  }
  // Each piece is 30 random bytes and a line end chosen by the size so far, which mixes CR LF with
  // LF until the text is at least three blocks long.
  std::string sheet;
  while (sheet.size() < 3 * CsvReader::CHUNK_BYTES) sheet += randomText(30) + (sheet.size() % 3 ? "\r\n" : "\n");
  EXPECT_EQ(ReadText(sheet), ReadByTheRules(sheet));
}

TEST(CsvReaderTest, TenMegabyteQuotedFieldOverManyLinesReads) {
  // Each piece is 100 bytes with one comma, one quote and one line end, so nearly 105000 pieces
  // are needed to reach 10 MB.
  std::string cell;
  while (cell.size() < 10u << 20) cell += std::string(96, 'a') + ",\"q\n";
  // Escape doubles the quotes and encloses the cell, then the line ends within it become CR LF.
  // Reading has to undo both to give the cell back.
  const Rows rows = ReadText("head\r\n" + Replace(Csv::Escape(cell), "\n", "\r\n") + ",tail\r\nlast");
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0], CsvReader::Row{"head"});
  ASSERT_EQ(rows[1].size(), 2u);
  // Compared inside EXPECT_TRUE so that a failure reports a size and does not print megabytes of
  // text.
  EXPECT_TRUE(rows[1][0] == cell) << "cell of " << rows[1][0].size() << " bytes differs";
  EXPECT_EQ(rows[1][1], "tail");
  EXPECT_EQ(rows[2], CsvReader::Row{"last"});
}

bool IsWellFormedUtf8(const std::string& s) {
  for (std::size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    // The lead byte gives the length. 0 marks bytes that cannot start a character: continuation
    // bytes, 0xC0 and 0xC1, which could only begin overlong forms, and 0xF5 upwards, which lie
    // beyond U+10FFFF.
    const std::size_t n = c < 0x80 ? 1 : c < 0xC2 ? 0 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : c < 0xF5 ? 4 : 0;
    // Also refuses a character cut off by the end of the string, so the reads of the following
    // bytes stay in range.
    if (n == 0 || i + n > s.size()) return false;
    for (std::size_t k = 1; k < n; ++k)
      if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
    const auto next = n > 1 ? static_cast<unsigned char>(s[i + 1]) : 0x80;
    // The second byte has a narrower range after four lead bytes: E0 and F0 would otherwise allow
    // overlong forms, ED the surrogates, and F4 code points above U+10FFFF.
    if ((c == 0xE0 && next < 0xA0) || (c == 0xED && next > 0x9F) || (c == 0xF0 && next < 0x90) ||
        (c == 0xF4 && next > 0x8F))
      return false;
    i += n;
  }
  return true;
}

TEST(CsvReaderTest, RandomBytesGiveWellFormedRowsWithoutFailing) {
  // Five megabytes, one byte in two a comma, quote or line end so records and quotes vary wildly.
  std::mt19937 random(77);
  std::uniform_int_distribution<int> byte(0, 255);
  const char structural[] = {',', '"', '\n', '\r'};
  std::string text(5u << 20, '\0');
  for (char& c : text) {
    const int b = byte(random);
    // The lower half of the values maps evenly onto the four structural bytes. The upper half
    // draws again over the full range, so it can give one of them too.
    c = b < 128 ? structural[b % 4] : static_cast<char>(byte(random));
  }
  CsvReader reader = CsvReader::FromText(text);
  std::int64_t rows = 0;
  // One flag gathers the result of every field, which avoids a test assertion for each of a very
  // large number of fields.
  bool wellFormed = true;
  for (auto& row : reader.RowEnumerator()) {
    ++rows;
    for (const std::string& field : row) wellFormed = wellFormed && IsWellFormedUtf8(field);
  }
  // Guards against a walk that passes by delivering almost nothing, such as one record that
  // swallows the rest of the text.
  EXPECT_GT(rows, 1000);
  EXPECT_EQ(reader.RowIndex(), rows);
  EXPECT_TRUE(wellFormed);
}

TEST(CsvReaderTest, RestartingTheWalkThrows) {
  CsvReader reader = CsvReader::FromText("a\nb\n");
  auto rows = reader.RowEnumerator();
  auto it = rows.begin();
  ASSERT_TRUE(it != rows.end());
  EXPECT_THROW(rows.begin(), std::logic_error);  // in the middle of the walk
  while (it != rows.end()) ++it;
  EXPECT_EQ(reader.RowIndex(), 2);
  // Asking for the sequence does not throw; the refusal comes from begin, which is what starts a
  // walk.
  auto again = reader.RowEnumerator();
  EXPECT_THROW(again.begin(), std::logic_error);  // after the end
  EXPECT_EQ(reader.RowIndex(), 2);
}

TEST(CsvReaderTest, WalkWithoutInputFailsWithMessage) {
  CsvReader none;
  CsvReader released = CsvReader::FromText("a");
  released.Dispose();
  // A reader that never had input and one that gave it up have to answer with the same error.
  for (CsvReader* reader : {&none, &released}) {
    try {
      for (auto& row : reader->RowEnumerator()) ADD_FAILURE() << row.size();
      ADD_FAILURE() << "the walk started";
    } catch (const std::logic_error& e) {
      EXPECT_STREQ(e.what(), "I can't start reading without CSV input.");
    }
  }
}

// An owned stream that records when the reader lets it go.
class TrackedStream : public std::istringstream {
 public:
  // The flag is held by reference and written in the destructor, so it must outlive the stream.
  // The tests declare it before the reader that owns the stream.
  TrackedStream(std::string text, bool& released) : std::istringstream(std::move(text)), released_(released) {}
  ~TrackedStream() override { released_ = true; }

 private:
  bool& released_;
};

TEST(CsvReaderTest, InputIsReleasedAtTheEndAndByDispose) {
  bool atEnd = false;
  CsvReader walked(std::make_unique<TrackedStream>("a\nb", atEnd));
  int seen = 0;
  for (auto& row : walked.RowEnumerator()) {
    // The stream is still held while the last row is in hand; it goes when the walk steps past
    // that row.
    EXPECT_FALSE(atEnd) << row[0];
    ++seen;
  }
  EXPECT_EQ(seen, 2);
  EXPECT_TRUE(atEnd);
  walked.Dispose();  // harmless after the end

  bool disposed = false;
  CsvReader stopped(std::make_unique<TrackedStream>("a\nb", disposed));
  auto rows = stopped.RowEnumerator();
  auto it = rows.begin();
  EXPECT_EQ((*it)[0], "a");
  stopped.Dispose();
  EXPECT_TRUE(disposed);
  // The iterator was valid before Dispose, so advancing it has to notice that the input is gone
  // and not touch the destroyed stream.
  EXPECT_THROW(++it, std::logic_error);
}

// A stream buffer that hands out some bytes and then fails.
class FailingBuffer : public std::streambuf {
 protected:
  int_type underflow() override {
    // The first call hands out one full row and the second throws. The read functions of
    // std::istream by default turn such an exception into badbit, so the reader has to tell a
    // failed stream from a plain end of input.
    if (served_) throw std::runtime_error("device gone");
    served_ = true;
    // The end pointer leaves out the terminating zero of the array, so four bytes are served.
    setg(text_, text_, text_ + 4);
    return traits_type::to_int_type(text_[0]);
  }

 private:
  char text_[5] = "a,b\n";
  bool served_ = false;
};

TEST(CsvReaderTest, FailingStreamEndsTheWalkWithAnError) {
  FailingBuffer buffer;
  std::istream in(&buffer);
  CsvReader reader(in);
  EXPECT_THROW(ReadAll(reader), std::runtime_error);
  // A failed walk counts as used up: a second begin is refused and does not resume or start over.
  EXPECT_THROW(reader.RowEnumerator().begin(), std::logic_error);
}

TEST(CsvReaderTest, FileIsReadAndMissingFileFailsWithSystemError) {
  TempDir dir("csv");
  const std::filesystem::path path = dir / "sheet.csv";
  {
    // Binary mode keeps the CR LF pairs as written, and the enclosing block closes the file before
    // the reader opens it.
    std::ofstream out(path, std::ios::binary);
    out << "\xEF\xBB\xBF" "level,\"3,5\"\r\n2,x\r\n";
  }
  CsvReader reader(path.string());
  EXPECT_EQ(ReadAll(reader), (Rows{{"level", "3,5"}, {"2", "x"}}));
  // Removed so that the same path can serve as the missing file below.
  std::filesystem::remove(path);

  struct Bad {
    std::string path;
    int error;
  };
  // The second path is a directory, which has to fail on construction with its own error code and
  // not read as an empty sheet.
  for (const Bad& bad : {Bad{path.string(), ENOENT}, Bad{std::filesystem::temp_directory_path().string(), EISDIR}}) {
    SCOPED_TRACE(bad.path);
    try {
      CsvReader missing(bad.path);
      ADD_FAILURE() << "opened";
    } catch (const std::system_error& e) {
      EXPECT_EQ(e.code().value(), bad.error);
      // The message has to carry both the system's description and the path, so that a log line
      // alone shows which file failed and why.
      EXPECT_NE(std::string(e.what()).find(std::strerror(bad.error)), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find(bad.path), std::string::npos) << e.what();
    }
  }
}

}  // namespace

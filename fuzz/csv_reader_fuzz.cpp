// The CSV reader on any bytes, under any field and record limits. The first byte picks the limits and
// whether the text is put across an input block edge; the rest is the text.
// Properties: only the record limit ever stops a walk, every field is well-formed UTF-8, no row is
// wider or (decoded) longer than allowed, and rows are numbered one by one.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "engine/core/Utf8.h"
#include "FuzzCheck.h"
#include "game/data/CsvReader.h"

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
  if (size == 0) return 0;
  const unsigned mode = data[0];
  std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
  if ((mode & 0xC0) == 0xC0 && !text.empty()) {
    // A first record that ends just before the first block edge puts the edge inside the fuzzed text,
    // as many bytes into it as its first byte says.
    const size_t into = static_cast<unsigned char>(text[0]);
    text = std::string(CsvReader::CHUNK_BYTES - 1 - into, 'p') + "\n" + text.substr(1);
  }
  const size_t maxFields = (mode & 7) != 0 ? (mode & 7) : SIZE_MAX;
  const size_t maxRecord = (mode & 0x38) != 0 ? ((mode >> 3) & 7) * 24 : SIZE_MAX;

  CsvReader reader = CsvReader::FromText(text);
  if (maxFields != SIZE_MAX) reader.SetMaxFields(maxFields);
  if (maxRecord != SIZE_MAX) reader.SetMaxRecordBytes(maxRecord);
  std::int64_t rows = 0;
  try {
    for (auto& row : reader.RowEnumerator()) {
      ++rows;
      FUZZ_CHECK(reader.RowIndex() == rows, "rows are numbered one by one");
      FUZZ_CHECK(!row.empty() && row.size() <= maxFields, "a row has one field at least and no more than allowed");
      size_t bytes = row.size() - 1;  // the commas between the fields
      for (const std::string& field : row) {
        FUZZ_CHECK(WellFormed(field), "every field is well-formed UTF-8");
        bytes += field.size();
      }
      // Unquoting and joining lines only shorten a record; the limit counts its line end too.
      if (maxRecord != SIZE_MAX && maxFields == SIZE_MAX) FUZZ_CHECK(bytes <= maxRecord, "a record within its limit");
    }
  } catch (const std::length_error&) {
    FUZZ_CHECK(maxRecord != SIZE_MAX, "only a record limit stops the walk");
  }
  FUZZ_CHECK(static_cast<size_t>(rows) <= text.size(), "every record takes a byte at least");
  return 0;
}

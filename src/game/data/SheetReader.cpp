/*
 * Walks a CSV once and hands its data rows to a callback, with both size limits set on the reader
 * before the walk begins. The path overload only opens a reader and passes it on, so both entries
 * share one loop. The callback gets a mutable row and may move its cells out, because the loop
 * does not look at the row again.
 */
#include "game/data/SheetReader.h"

#include <stdexcept>

#include "engine/core/Log.h"

std::size_t SheetReader::ReadDataRows(const std::string& path, const Shape& shape,
                                      const std::function<void(CsvReader::Row&)>& onRow) {
  CsvReader reader(path);
  return ReadDataRows(reader, shape, onRow);
}

std::size_t SheetReader::ReadDataRows(CsvReader& reader, const Shape& shape,
                                      const std::function<void(CsvReader::Row&)>& onRow) {
  const std::string name = shape.name;
  reader.SetMaxFields(shape.fields);  // a row of millions of commas is cut as it is read
  reader.SetMaxRecordBytes(MAX_ROW_BYTES);
  bool header = true;
  std::size_t kept = 0;
  std::size_t shortRows = 0;
  try {
    for (auto& row : reader.RowEnumerator()) {
      if (header) {
        header = false;
        continue;
      }
      // The test comes before onRow: with a limit of 2, the third data row warns and stops, while
      // a file of exactly 2 gives no warning.
      if (kept == shape.maxDataRows) {
        Log::Warning(name + ": more than " + std::to_string(shape.maxDataRows) +
                     " data rows; the rows after them are ignored");
        break;  // the walk ends here: nothing past this row is read
      }
      if (row.size() < shape.fields) {
        if (++shortRows <= MAX_ROW_REPORTS)
          Log::Warning(name + ": data row " + std::to_string(kept) + " has " + std::to_string(row.size()) + " of " +
                       std::to_string(shape.fields) + " fields");
        else if (shortRows == MAX_ROW_REPORTS + 1)
          Log::Warning(name + ": more short rows; no further ones are reported");
        // After this onRow may index every field below shape.fields; the added ones are empty.
        row.resize(shape.fields);
      }
      onRow(row);
      ++kept;
    }
  } catch (const std::length_error& e) {
    // Rows handed over before the failure stay counted in kept.
    Log::Warning(name + ": " + e.what() + "; it and the rows after it are ignored");
  }
  reader.Dispose();
  return kept;
}

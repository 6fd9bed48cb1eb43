#pragma once
#include <cstddef>
#include <functional>
#include <string>

#include "game/data/CsvReader.h"

// Reads the data rows of a downloaded sheet (its header skipped) with bounded work: at most a limit of
// rows that fits the sheet, each of bounded size and width, short rows padded, and only a few warnings
// however bad the file is.
class SheetReader {
 public:
  // Short-row warnings after which the rest are summed up in one line.
  static constexpr std::size_t MAX_ROW_REPORTS = 5;
  // A longer row is no sheet row: it and the rest of the file are ignored, with one warning.
  static constexpr std::size_t MAX_ROW_BYTES = std::size_t{1} << 16;

  struct Shape {
    const char* name;         // the sheet's name, which starts each warning
    std::size_t maxDataRows;  // rows past it are ignored, with one warning
    std::size_t fields;       // a shorter row is padded to this many fields, with a warning; a longer one cut
  };

  // Hands each kept data row to onRow and returns how many it kept. Reading stops at the first row past
  // the limit, so the rest of the file is never read. Throws what CsvReader throws for the file.
  static std::size_t ReadDataRows(const std::string& path, const Shape& shape,
                                  const std::function<void(CsvReader::Row&)>& onRow);
  // The same over a reader whose walk has not begun; the reader is released when it returns.
  static std::size_t ReadDataRows(CsvReader& reader, const Shape& shape,
                                  const std::function<void(CsvReader::Row&)>& onRow);
};

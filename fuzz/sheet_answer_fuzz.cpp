// Whether a downloaded answer may be a sheet, on any bytes: the first byte picks the sheet's width
// (1 to 8), the next line is the content type, the rest the body.
// Properties: never throws nor crashes; a web page is never a sheet; a body whose first row has the
// sheet's columns always is, whatever follows it.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzCheck.h"
#include "game/data/SheetDownload.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const size_t fields = 1 + data[0] % 8;
  std::string rest(reinterpret_cast<const char*>(data) + 1, size - 1);
  const size_t eol = rest.find('\n');
  const std::string type = eol == std::string::npos ? rest : rest.substr(0, eol);
  const std::string body = eol == std::string::npos ? "" : rest.substr(eol + 1);

  SheetDownload::NotASheet(type, body, fields);
  FUZZ_CHECK(!SheetDownload::NotASheet("text/html; charset=utf-8", body, fields).empty(), "a web page is no sheet");
  std::string header;
  for (size_t i = 0; i < fields; ++i) header += (i ? ",c" : "c") + std::to_string(i);
  FUZZ_CHECK(SheetDownload::NotASheet("text/csv", header + "\n" + body, fields).empty(), "a sheet's header row");
  return 0;
}

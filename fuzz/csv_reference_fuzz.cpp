// The CSV reader against a plain reader of the same rules, written here step by step with no regard for
// speed: UTF-8 decoded by the standard's table of well-formed sequences (each maximal ill-formed piece
// one U+FFFD) after a leading byte order mark is dropped; lines end at LF, CR LF or CR; a record runs on
// over further lines (joined by LF) while it holds an odd number of quotes; it is cut at every comma
// with an even number of quotes after it; a field enclosed in quotes loses them and its doubled quotes
// become single. The first input byte picks a field limit and whether the text is put across an input
// block edge.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "FuzzCheck.h"
#include "game/data/CsvReader.h"

namespace {
using Rows = std::vector<std::vector<std::string>>;

struct WellFormedForm {
  unsigned char leadLow, leadHigh;
  int length;
  unsigned char secondLow, secondHigh;  // the later bytes are 80..BF
};
// Table 3-7 of the Unicode standard: the well-formed UTF-8 byte sequences.
const WellFormedForm FORMS[] = {
    {0x00, 0x7F, 1, 0, 0},       {0xC2, 0xDF, 2, 0x80, 0xBF}, {0xE0, 0xE0, 3, 0xA0, 0xBF},
    {0xE1, 0xEC, 3, 0x80, 0xBF}, {0xED, 0xED, 3, 0x80, 0x9F}, {0xEE, 0xEF, 3, 0x80, 0xBF},
    {0xF0, 0xF0, 4, 0x90, 0xBF}, {0xF1, 0xF3, 4, 0x80, 0xBF}, {0xF4, 0xF4, 4, 0x80, 0x8F},
};

std::string Decode(const std::string& in, bool atStart) {
  std::string out;
  size_t i = atStart && in.rfind("\xEF\xBB\xBF", 0) == 0 ? 3 : 0;
  while (i < in.size()) {
    const auto lead = static_cast<unsigned char>(in[i]);
    const WellFormedForm* form = nullptr;
    for (const WellFormedForm& f : FORMS)
      if (lead >= f.leadLow && lead <= f.leadHigh) form = &f;
    if (!form) {
      out += "\xEF\xBF\xBD";
      ++i;
      continue;
    }
    int good = 1;  // bytes that still start a well-formed sequence
    while (good < form->length && i + good < in.size()) {
      const auto b = static_cast<unsigned char>(in[i + good]);
      const unsigned char low = good == 1 ? form->secondLow : 0x80, high = good == 1 ? form->secondHigh : 0xBF;
      if (b < low || b > high) break;
      ++good;
    }
    if (good == form->length) out.append(in, i, good);
    else out += "\xEF\xBF\xBD";
    i += good;
  }
  return out;
}

// The rows of bytes; atStart: they open the input, where a byte order mark is dropped.
Rows ReadPlainly(const std::string& bytes, size_t maxFields, bool atStart) {
  const std::string text = Decode(bytes, atStart);
  std::vector<std::string> lines;
  std::string line;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\n' && text[i] != '\r') {
      line += text[i];
      continue;
    }
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    lines.push_back(line);
    line.clear();
  }
  if (!line.empty()) lines.push_back(line);

  auto quotes = [](const std::string& s) {
    size_t n = 0;
    for (char c : s) n += c == '"';
    return n;
  };
  Rows rows;
  for (size_t next = 0; next < lines.size();) {
    std::string record = lines[next++];
    size_t recordQuotes = quotes(record);
    while (recordQuotes % 2 == 1 && next < lines.size()) {
      recordQuotes += quotes(lines[next]);
      record += "\n" + lines[next++];
    }
    std::vector<size_t> quotesAfter(record.size() + 1, 0);
    for (size_t i = record.size(); i-- > 0;) quotesAfter[i] = quotesAfter[i + 1] + (record[i] == '"');
    std::vector<std::string> row(1);
    for (size_t i = 0; i < record.size(); ++i) {
      if (record[i] == ',' && quotesAfter[i + 1] % 2 == 0) row.emplace_back();
      else row.back() += record[i];
    }
    for (std::string& field : row) {
      if (field.size() < 2 || field.front() != '"' || field.back() != '"') continue;
      std::string inner = field.substr(1, field.size() - 2), single;
      for (size_t i = 0; i < inner.size(); ++i) {
        single += inner[i];
        if (inner[i] == '"' && i + 1 < inner.size() && inner[i + 1] == '"') ++i;
      }
      field = single;
    }
    if (row.size() > maxFields) row.resize(maxFields);
    rows.push_back(row);
  }
  return rows;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const unsigned mode = data[0];
  std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
  const size_t maxFields = (mode & 7) != 0 ? (mode & 7) : SIZE_MAX;
  Rows want;
  if ((mode & 0xC0) == 0xC0 && !text.empty()) {
    // A first record that ends just before the first block edge puts the edge inside the fuzzed text,
    // as many bytes into it as its first byte says. That record is plain, so the rest reads on its own.
    const size_t into = static_cast<unsigned char>(text[0]);
    const std::string filler(CsvReader::CHUNK_BYTES - 1 - into, 'p');
    want = ReadPlainly(text.substr(1), maxFields, false);
    want.insert(want.begin(), {filler});
    text = filler + "\n" + text.substr(1);
  } else {
    want = ReadPlainly(text, maxFields, true);
  }

  CsvReader reader = CsvReader::FromText(text);
  if (maxFields != SIZE_MAX) reader.SetMaxFields(maxFields);
  Rows got;
  for (auto& row : reader.RowEnumerator()) got.push_back(row);
  if (got != want) {
    std::fprintf(stderr, "reader gave %zu rows, the plain reading %zu\n", got.size(), want.size());
    for (size_t r = 0; r < got.size() && r < want.size(); ++r) {
      if (got[r] == want[r]) continue;
      std::fprintf(stderr, "first difference in row %zu: %zu fields against %zu\n", r, got[r].size(), want[r].size());
      break;
    }
  }
  FUZZ_CHECK(got == want, "the reader and the plain reading of the rules agree");
  return 0;
}

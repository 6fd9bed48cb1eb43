#include "game/data/CsvReader.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstring>
#include <istream>
#include <sstream>
#include <stdexcept>
#include <system_error>
#include <utility>

#include "engine/core/Utf8.h"
#include "engine/io/FileReader.h"
#include "game/data/Csv.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// Where the bytes that steer the format stand in 64 bytes of text, one bit per byte.
struct Marks {
  std::uint64_t quotes;
  std::uint64_t commas;
  std::uint64_t lineFeeds;
  std::uint64_t returns;
};

// Marks of the 64 bytes at p.
inline Marks Classify64(const char* p) {
  Marks marks{0, 0, 0, 0};
#if defined(__SSE2__)
  const __m128i quote = _mm_set1_epi8('"');
  const __m128i comma = _mm_set1_epi8(',');
  const __m128i lineFeed = _mm_set1_epi8('\n');
  const __m128i carriageReturn = _mm_set1_epi8('\r');
  auto bits = [](__m128i equal, int k) {
    return static_cast<std::uint64_t>(static_cast<std::uint16_t>(_mm_movemask_epi8(equal))) << (16 * k);
  };
  for (int k = 0; k < 4; ++k) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * k));
    marks.quotes |= bits(_mm_cmpeq_epi8(bytes, quote), k);
    marks.commas |= bits(_mm_cmpeq_epi8(bytes, comma), k);
    marks.lineFeeds |= bits(_mm_cmpeq_epi8(bytes, lineFeed), k);
    marks.returns |= bits(_mm_cmpeq_epi8(bytes, carriageReturn), k);
  }
#else
  // Eight bytes per word: flag the equal bytes' top bits, then gather those into one byte.
  auto bits = [](std::uint64_t word, char c, int k) {
    constexpr std::uint64_t LOW7 = 0x7F7F7F7F7F7F7F7FULL;
    const std::uint64_t x = word ^ (0x0101010101010101ULL * static_cast<unsigned char>(c));
    const std::uint64_t equal = ~(((x & LOW7) + LOW7) | x | LOW7);
    return (((equal >> 7) * 0x0102040810204080ULL) >> 56) << (8 * k);
  };
  for (int k = 0; k < 8; ++k) {
    std::uint64_t word;
    std::memcpy(&word, p + 8 * k, 8);
    if constexpr (std::endian::native == std::endian::big) word = __builtin_bswap64(word);  // first byte lowest
    marks.quotes |= bits(word, '"', k);
    marks.commas |= bits(word, ',', k);
    marks.lineFeeds |= bits(word, '\n', k);
    marks.returns |= bits(word, '\r', k);
  }
#endif
  return marks;
}

// Marks of the 64 bytes of text from base on; bytes past its end count as none of them.
inline Marks Classify(std::string_view text, std::size_t base) {
  if (base + 64 <= text.size()) return Classify64(text.data() + base);
  char padded[64] = {};
  std::memcpy(padded, text.data() + base, text.size() - base);
  return Classify64(padded);
}

// Bit i tells whether an odd number of the set bits of mask lie at or below i.
std::uint64_t PrefixParity(std::uint64_t mask) {
  mask ^= mask << 1;
  mask ^= mask << 2;
  mask ^= mask << 4;
  mask ^= mask << 8;
  mask ^= mask << 16;
  mask ^= mask << 32;
  return mask;
}

std::uint64_t BitsBelow(int k) { return k >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << k) - 1; }

// How many of the 16 bytes at p are ASCII before the first that is not (16 if all are).
int LeadingAscii16(const unsigned char* p) {
#if defined(__SSE2__)
  const unsigned high = static_cast<unsigned>(_mm_movemask_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p))));
  return high == 0 ? 16 : std::countr_zero(high);
#else
  for (int k = 0; k < 16; k += 8) {
    std::uint64_t word;
    std::memcpy(&word, p + k, 8);
    if constexpr (std::endian::native == std::endian::big) word = __builtin_bswap64(word);
    const std::uint64_t high = word & 0x8080808080808080ULL;
    if (high != 0) return k + std::countr_zero(high) / 8;
  }
  return 16;
#endif
}

// Length of the longest start of [p, p + n) made of whole, well-formed characters.
std::size_t WellFormedPrefix(const unsigned char* p, std::size_t n) {
  std::size_t i = 0;
  while (i < n) {
    if (i + 16 <= n) {
      const int ascii = LeadingAscii16(p + i);
      i += static_cast<std::size_t>(ascii);
      if (ascii == 16) continue;
    }
    const utf8::Sequence s = utf8::Read(p + i, n - i);
    if (s.state != utf8::State::Complete) return i;
    i += s.length;
  }
  return n;
}

constexpr std::string_view BYTE_ORDER_MARK = "\xEF\xBB\xBF";

// Stores field number index of row, unquoted, reusing the string already there; a field at or past
// maxFields is dropped.
void PutField(CsvReader::Row& row, std::size_t index, std::string_view field, std::size_t maxFields) {
  if (index >= maxFields) return;
  if (index == row.size()) row.emplace_back();
  std::string& out = row[index];
  if (!field.empty() && field.front() == '"') {
    const std::string_view inner = field.size() >= 2 ? field.substr(1, field.size() - 2) : std::string_view();
    if (field.size() >= 2 && field.back() == '"' && std::find(inner.begin(), inner.end(), '"') == inner.end()) {
      out.clear();
      out.append(inner);  // the common quoted cell: no doubled quotes inside
    } else {
      Csv::Unescape(field, out);
    }
  } else {
    out.clear();
    out.append(field);
  }
}

// Cuts a record at the commas with an even number of quotes after them and unquotes the pieces into row.
void SplitRecord(std::string_view record, bool oddQuotes, CsvReader::Row& row, std::size_t maxFields) {
  // The quotes after a comma are even exactly when the quotes before it match the record's parity.
  const std::uint64_t cutWhenInside = oddQuotes ? ~std::uint64_t{0} : 0;
  std::uint64_t carry = 0;  // all ones while an odd number of quotes lies behind the scan
  std::size_t count = 0;
  std::size_t start = 0;
  for (std::size_t base = 0; base < record.size(); base += 64) {
    const Marks marks = Classify(record, base);
    const std::uint64_t inside = PrefixParity(marks.quotes) ^ carry;
    carry = std::uint64_t{0} - (inside >> 63);
    for (std::uint64_t cuts = marks.commas & ~(inside ^ cutWhenInside); cuts != 0; cuts &= cuts - 1) {
      const std::size_t at = base + static_cast<std::size_t>(std::countr_zero(cuts));
      PutField(row, count++, record.substr(start, at - start), maxFields);
      start = at + 1;
    }
  }
  PutField(row, count++, record.substr(start), maxFields);
  row.resize(std::min(count, maxFields));
}

// Reads the record at the start of text into row when it ends, outside quotes, within text and holds no
// CR inside quotes (which would have to become LF); returns the bytes taken with the line end, or 0 if
// the line-by-line path must read it.
std::size_t ReadRecordInPlace(std::string_view text, CsvReader::Row& row, std::size_t maxFields) {
  std::uint64_t carry = 0;
  std::size_t count = 0;
  std::size_t start = 0;
  for (std::size_t base = 0; base < text.size(); base += 64) {
    const Marks marks = Classify(text, base);
    const std::uint64_t inside = PrefixParity(marks.quotes) ^ carry;
    carry = std::uint64_t{0} - (inside >> 63);
    const std::uint64_t ends = (marks.lineFeeds | marks.returns) & ~inside;
    const std::uint64_t before = BitsBelow(std::countr_zero(ends));
    if ((marks.returns & inside & before) != 0) return 0;
    for (std::uint64_t cuts = marks.commas & ~inside & before; cuts != 0; cuts &= cuts - 1) {
      const std::size_t at = base + static_cast<std::size_t>(std::countr_zero(cuts));
      PutField(row, count++, text.substr(start, at - start), maxFields);
      start = at + 1;
    }
    if (ends == 0) continue;
    const std::size_t end = base + static_cast<std::size_t>(std::countr_zero(ends));
    std::size_t taken = end + 1;
    if (text[end] == '\r') {
      if (taken == text.size()) return 0;  // an LF may open the next block
      if (text[taken] == '\n') ++taken;
    }
    PutField(row, count++, text.substr(start, end - start), maxFields);
    row.resize(std::min(count, maxFields));
    return taken;
  }
  return 0;
}

// Length of the line at the start of text (up to its LF or CR, or all of it); flips oddQuotes per quote.
std::size_t ScanLine(std::string_view text, bool& oddQuotes) {
  for (std::size_t base = 0; base < text.size(); base += 64) {
    const Marks marks = Classify(text, base);
    const std::uint64_t ends = marks.lineFeeds | marks.returns;
    const int k = std::countr_zero(ends);
    if ((PrefixParity(marks.quotes & BitsBelow(k)) >> 63) != 0) oddQuotes = !oddQuotes;
    if (ends != 0) return base + static_cast<std::size_t>(k);
  }
  return text.size();
}

}  // namespace

// Line reader over a byte stream: decodes UTF-8 block by block, replacing ill-formed bytes with U+FFFD.
class CsvReader::TextReader {
 public:
  TextReader(std::istream* in, std::unique_ptr<std::istream> owned) : owned_(std::move(owned)), in_(in) {}

  bool HasMore() { return pos_ < text_.size() || Fill(); }

  std::size_t maxLineBytes = SIZE_MAX;  // a longer line throws std::length_error as it is gathered

  // The decoded text not read yet, valid until the next call that reads.
  std::string_view Buffered() const { return std::string_view(text_).substr(pos_); }
  void Consume(std::size_t bytes) { pos_ += bytes; }

  // Gives the next line without its end, as a view valid until the next call that reads, and flips
  // oddQuotes for each quote in it; false if no line is left.
  bool ReadLine(std::string_view& line, bool& oddQuotes) {
    if (!HasMore()) return false;
    bool spilled = false;  // the line crossed a block edge and is gathered in spill_
    spill_.clear();
    for (;;) {
      const std::string_view rest = Buffered();
      const std::size_t length = ScanLine(rest, oddQuotes);
      const char* const begin = rest.data();
      pos_ += length;
      if (spilled || length == rest.size()) {
        spill_.append(begin, length);
        spilled = true;
        if (spill_.size() > maxLineBytes) throw std::length_error("line too long");
      }
      if (length == rest.size()) {
        if (Fill()) continue;
        line = spill_;  // the last line has no line end
        return true;
      }
      ++pos_;
      line = spilled ? std::string_view(spill_) : rest.substr(0, length);
      if (rest[length] == '\r') {
        if (pos_ == text_.size()) {
          if (!spilled) line = spill_.assign(begin, length);  // the refill below drops the block
          if (!Fill()) return true;
        }
        if (text_[pos_] == '\n') ++pos_;
      }
      return true;
    }
  }

 private:
  // Replaces the consumed block with the next decoded one; false at the end of the input.
  bool Fill() {
    while (!exhausted_) {
      const std::size_t carried = pending_.size();
      text_.resize(carried + CHUNK_BYTES);
      std::memcpy(text_.data(), pending_.data(), carried);
      pending_.clear();
      in_->read(text_.data() + carried, static_cast<std::streamsize>(CHUNK_BYTES));
      if (in_->bad()) throw std::runtime_error("The CSV input could not be read.");
      const auto got = static_cast<std::size_t>(in_->gcount());
      exhausted_ = got < CHUNK_BYTES;
      text_.resize(carried + got);
      pos_ = 0;
      if (atStart_) {
        atStart_ = false;
        if (std::string_view(text_).starts_with(BYTE_ORDER_MARK)) pos_ = BYTE_ORDER_MARK.size();
      }
      Decode();
      if (pos_ < text_.size()) return true;
    }
    return false;
  }

  // Makes text_ from pos_ on well-formed; a character cut by the block end waits in pending_.
  void Decode() {
    const auto* bytes = reinterpret_cast<const unsigned char*>(text_.data());
    const std::size_t n = text_.size();
    std::size_t i = pos_ + WellFormedPrefix(bytes + pos_, n - pos_);
    if (i == n) return;
    scratch_.assign(text_, 0, i);
    while (i < n) {
      const utf8::Sequence s = utf8::Read(bytes + i, n - i);
      if (s.state == utf8::State::Complete) {
        scratch_.append(text_, i, s.length);
      } else if (s.state == utf8::State::Truncated && !exhausted_) {
        pending_.assign(text_, i, s.length);
      } else {
        scratch_.append(utf8::REPLACEMENT_TEXT);
      }
      i += s.length;
    }
    text_.swap(scratch_);
  }

  std::unique_ptr<std::istream> owned_;
  std::istream* in_;
  std::string text_;     // the current decoded block; pos_ is the next unread byte
  std::string scratch_;  // rebuild space for blocks with ill-formed bytes
  std::string pending_;  // start of a character that continues in the next block
  std::string spill_;    // a line that crossed a block edge
  std::size_t pos_ = 0;
  bool atStart_ = true;
  bool exhausted_ = false;
};

CsvReader::CsvReader() = default;

CsvReader::CsvReader(const std::string& fileName) {
  FileReader::Opened refused;
  std::unique_ptr<std::istream> file = FileReader::OpenStream(fileName, MAX_FILE_BYTES, &refused);
  if (!file) {
    std::string what = "Cannot open CSV file \"" + fileName + "\"";
    if (refused.error == ENODEV || refused.error == EFBIG) what += ", which " + refused.problem;
    throw std::system_error(refused.error, std::generic_category(), what);
  }
  std::istream* in = file.get();
  reader_ = std::make_unique<TextReader>(in, std::move(file));
}

CsvReader::CsvReader(std::istream& stream) {
  if (stream.fail()) throw std::runtime_error("The CSV input stream is not readable.");
  reader_ = std::make_unique<TextReader>(&stream, nullptr);
}

CsvReader::CsvReader(std::unique_ptr<std::istream> stream) {
  if (!stream || stream->fail()) throw std::runtime_error("The CSV input stream is not readable.");
  std::istream* in = stream.get();
  reader_ = std::make_unique<TextReader>(in, std::move(stream));
}

CsvReader CsvReader::FromText(std::string text) {
  return CsvReader(std::make_unique<std::istringstream>(std::move(text), std::ios::in | std::ios::binary));
}

CsvReader::CsvReader(CsvReader&&) noexcept = default;
CsvReader& CsvReader::operator=(CsvReader&&) noexcept = default;
CsvReader::~CsvReader() = default;

CsvReader::RowSequence CsvReader::RowEnumerator() { return RowSequence(this); }

void CsvReader::Dispose() { reader_.reset(); }

void CsvReader::BeginWalk() {
  if (walkStarted_) throw std::logic_error("A CSV walk cannot be restarted.");
  if (!reader_) throw std::logic_error("I can't start reading without CSV input.");
  walkStarted_ = true;
  rowno_ = 0;
  reader_->maxLineBytes = maxRecordBytes_;
}

bool CsvReader::ReadRow(Row& row) {
  if (!reader_) throw std::logic_error("The CSV input was released during the walk.");
  try {
    if (!reader_->HasMore()) {
      reader_.reset();  // the end of the input closes it
      return false;
    }
    // Most records lie inside the current block and are cut from it without a copy.
    if (const std::size_t taken = ReadRecordInPlace(reader_->Buffered(), row, maxFields_); taken != 0) {
      if (taken > maxRecordBytes_) throw std::length_error("record too long");
      reader_->Consume(taken);
      ++rowno_;
      return true;
    }
    std::string_view record;
    bool oddQuotes = false;
    reader_->ReadLine(record, oddQuotes);
    if (record.size() > maxRecordBytes_) throw std::length_error("record too long");
    if (oddQuotes) {
      // The running quote parity keeps a record spread over many lines linear in its length.
      record_.assign(record);
      std::string_view line;
      while (oddQuotes && reader_->HasMore()) {
        reader_->ReadLine(line, oddQuotes);
        record_.append(1, '\n').append(line);
        if (record_.size() > maxRecordBytes_) throw std::length_error("record too long");
      }
      record = record_;
    }
    ++rowno_;
    SplitRecord(record, oddQuotes, row, maxFields_);
    return true;
  } catch (const std::length_error&) {
    reader_.reset();
    throw std::length_error("CSV record " + std::to_string(rowno_ + 1) + " is longer than " +
                            std::to_string(maxRecordBytes_) + " bytes");
  } catch (...) {
    reader_.reset();
    throw;
  }
}

CsvReader::RowSequence::Iterator CsvReader::RowSequence::begin() {
  reader_->BeginWalk();
  Advance();
  return Iterator(this);
}

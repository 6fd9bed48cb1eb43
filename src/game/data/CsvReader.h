#pragma once
#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

// Walks a UTF-8 comma-separated text once, record by record; every field is delivered as text.
// Lines end at LF, CR LF or CR; a record runs on over further lines while it holds an odd number of
// quotes, and is cut at the commas that have an even number of quotes after them.
class CsvReader {
 public:
  using Row = std::vector<std::string>;
  class RowSequence;

  // Input is read in blocks of this many bytes, so no call per character reaches the stream.
  static constexpr std::size_t CHUNK_BYTES = std::size_t{1} << 16;
  // A file is opened through FileReader: a regular file of at most this size, never a FIFO or device.
  static constexpr std::size_t MAX_FILE_BYTES = std::size_t{64} << 20;

  CsvReader();  // no input: a walk fails
  explicit CsvReader(const std::string& fileName);           // throws std::system_error with the OS error
  explicit CsvReader(std::istream& stream);                  // borrowed: the stream must outlive the walk
  explicit CsvReader(std::unique_ptr<std::istream> stream);  // owned, released with the reader
  static CsvReader FromText(std::string text);

  CsvReader(CsvReader&&) noexcept;
  CsvReader& operator=(CsvReader&&) noexcept;
  CsvReader(const CsvReader&) = delete;
  CsvReader& operator=(const CsvReader&) = delete;
  ~CsvReader();

  // The one walk over the rows, evaluated as it is iterated; beginning it a second time throws
  // std::logic_error, and so does beginning it without input.
  RowSequence RowEnumerator();

  // Fields past this many are dropped as a record is cut, so a line of millions of commas costs no
  // memory; no limit unless set.
  void SetMaxFields(std::size_t maxFields) { maxFields_ = maxFields; }
  // A record longer than this ends the walk with std::length_error before more of it is held; no limit
  // unless set. Set before the walk begins.
  void SetMaxRecordBytes(std::size_t bytes) { maxRecordBytes_ = bytes; }

  // 1-based number of the record last delivered; 0 before the first.
  std::int64_t RowIndex() const { return rowno_; }

  // Releases the input; harmless when already released.
  void Dispose();

 private:
  class TextReader;

  void BeginWalk();
  bool ReadRow(Row& row);

  // rowno_ and reader_: identifiers that start with two underscores are reserved in C++.
  std::int64_t rowno_ = 0;
  std::unique_ptr<TextReader> reader_;
  bool walkStarted_ = false;
  std::size_t maxFields_ = SIZE_MAX;
  std::size_t maxRecordBytes_ = SIZE_MAX;
  std::string record_;  // a record of several lines, reused so a walk allocates little
};

// Input range over the rows of one walk: use it in a range-for, once. The row handed out is reused
// by the next step, so keep (or move out) what you need before advancing.
class CsvReader::RowSequence {
 public:
  class Iterator {
   public:
    using value_type = Row;
    using difference_type = std::ptrdiff_t;
    using iterator_concept = std::input_iterator_tag;

    Iterator() = default;
    Row& operator*() const { return sequence_->row_; }
    Row* operator->() const { return &sequence_->row_; }
    Iterator& operator++() {
      sequence_->Advance();
      return *this;
    }
    void operator++(int) { ++*this; }
    friend bool operator==(const Iterator& it, std::default_sentinel_t) { return it.AtEnd(); }

   private:
    friend class RowSequence;
    explicit Iterator(RowSequence* sequence) : sequence_(sequence) {}
    bool AtEnd() const { return sequence_->done_; }
    RowSequence* sequence_ = nullptr;
  };

  RowSequence(const RowSequence&) = delete;
  RowSequence& operator=(const RowSequence&) = delete;

  Iterator begin();
  std::default_sentinel_t end() const { return {}; }

 private:
  friend class CsvReader;
  explicit RowSequence(CsvReader* reader) : reader_(reader) {}
  void Advance() { done_ = !reader_->ReadRow(row_); }

  CsvReader* reader_;
  Row row_;
  bool done_ = false;
};

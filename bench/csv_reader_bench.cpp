// Measures how fast the CSV reader walks generated sheets; --csv_out=PATH only writes the 50 MB sheet.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

#include "game/data/CsvReader.h"

namespace {

constexpr std::size_t MEGABYTE = std::size_t{1} << 20;

// Level-sheet-like rows: numbers, quoted number pairs, UTF-8 words, doubled quotes and,
// one row in 40, a quoted cell over three lines. mt19937 output is fixed by the standard,
// so every build writes the same bytes.
std::string MakeSheet(std::size_t bytes) {
  // The pick(8) that indexes this table must match its eight entries, so change both together.
  static const char* const WORDS[] = {"R", "360", "Ação", "Tiếng Việt", "日本語", "knife", "boss", "wood"};
  std::mt19937 random(42);
  // A plain remainder depends only on the generator's output, while std::uniform_int_distribution
  // may map the same draws differently from one standard library to another.
  auto pick = [&](std::uint32_t n) { return static_cast<std::uint32_t>(random() % n); };
  std::string text = "level,stages,amountOfKnives,duration,direction,angle,comment,note\n";
  // The loop checks the size before it adds a row, so the last row can run past the requested
  // bytes; the extra 256 hold it without a reallocation.
  text.reserve(bytes + 256);
  for (std::uint64_t row = 0; text.size() < bytes; ++row) {
    // Five stages to a level: row 7 gives level 2, stage 3.
    text += std::to_string(row / 5 + 1) + ',' + std::to_string(row % 5 + 1) + ',';
    text += '"' + std::to_string(3 + pick(4)) + ',' + std::to_string(7 + pick(5)) + "\",";
    text += '"' + std::to_string(pick(3)) + '.' + std::to_string(pick(100)) + ',' + std::to_string(2 + pick(3)) +
            '.' + std::to_string(pick(100)) + "\",";
    text += pick(2) == 0 ? "1," : "\"1,-1\",";
    text += WORDS[pick(8)];
    text += ',';
    text += pick(8) == 0 ? "\"She said \"\"go\"\", then left\"," : "plain comment text,";
    text += pick(40) == 0 ? "\"line one\nline two, still\nline three\"" : "note";
    text += '\n';
  }
  return text;
}

// One quoted cell of about this many bytes, 99-byte lines with commas and doubled quotes in them.
std::string MakeLongField(std::size_t bytes) {
  // This quote stays open until the text is full, so the commas and line breaks inside belong to
  // one cell and the sheet is a single row of two fields.
  std::string text = "\"";
  text.reserve(bytes + 128);
  while (text.size() < bytes) text += std::string(90, 'x') + ",\"\"y\"\" \n";
  text += "\",tail\n";
  return text;
}

void WriteFile(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
  if (!out) {
    std::fprintf(stderr, "could not write %s\n", path.c_str());
    std::exit(1);
  }
}

// Generated files live in the temp folder for the run and are removed at exit.
class TempFiles {
 public:
  ~TempFiles() {
    for (const auto& [key, path] : paths_) std::filesystem::remove(path);
  }
  // The key alone decides a hit: a second call with the same key returns the first file and
  // ignores make and bytes. The library may run a benchmark function several times to settle its
  // iteration count, and this spares writing the sheet again. The reference stays valid because
  // map entries don't move.
  const std::string& Get(const std::string& key, std::string (*make)(std::size_t), std::size_t bytes) {
    auto it = paths_.find(key);
    if (it != paths_.end()) return it->second;
    // The process id keeps two runs at once from sharing a file.
    const std::string path = (std::filesystem::temp_directory_path() /
                              ("pelmora_csv_bench_" + std::to_string(::getpid()) + "_" + key + ".csv"))
                                 .string();
    WriteFile(path, make(bytes));
    return paths_.emplace(key, path).first->second;
  }

 private:
  std::map<std::string, std::string> paths_;
};

TempFiles& Files() {
  static TempFiles files;
  return files;
}

void Walk(benchmark::State& state, const std::string& path) {
  const auto size = static_cast<std::int64_t>(std::filesystem::file_size(path));
  std::int64_t rows = 0;
  for (auto _ : state) {
    // A new reader for each pass, so opening the file is part of the measured time.
    CsvReader reader(path);
    std::int64_t fields = 0;
    for (auto& row : reader.RowEnumerator()) fields += static_cast<std::int64_t>(row.size());
    benchmark::DoNotOptimize(fields);
    rows = reader.RowIndex();
  }
  state.SetBytesProcessed(state.iterations() * size);
  // The complexity fit is made against bytes, so its linear coefficient is the time per byte.
  state.SetComplexityN(size);
  state.counters["rows"] = static_cast<double>(rows);
}

void BM_ReadSheet(benchmark::State& state) {
  const auto megabytes = static_cast<std::size_t>(state.range(0));
  Walk(state, Files().Get("sheet" + std::to_string(megabytes), MakeSheet, megabytes * MEGABYTE));
}
BENCHMARK(BM_ReadSheet)->Arg(5)->Arg(10)->Arg(25)->Arg(50)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

void BM_ReadLongQuotedField(benchmark::State& state) {
  const auto megabytes = static_cast<std::size_t>(state.range(0));
  Walk(state, Files().Get("field" + std::to_string(megabytes), MakeLongField, megabytes * MEGABYTE));
}
// A reader that went over the growing cell again for each line would show here as a poor linear
// fit.
BENCHMARK(BM_ReadLongQuotedField)->Arg(2)->Arg(5)->Arg(10)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

}  // namespace

int main(int argc, char** argv) {
  constexpr std::string_view OUT_FLAG = "--csv_out=";
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    // Handled before the library sees the arguments, since the check for unrecognized ones below
    // would reject this flag.
    if (arg.starts_with(OUT_FLAG)) {
      WriteFile(std::string(arg.substr(OUT_FLAG.size())), MakeSheet(50 * MEGABYTE));
      return 0;
    }
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

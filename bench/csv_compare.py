#!/usr/bin/env python3
"""Times Python's csv module and the game's CSV reader on the same generated 50 MB sheet.

The sheet comes from csv_reader_bench --csv_out=PATH, so both read identical bytes. Prints both
throughputs and their ratio; exits 1 unless the C++ reader is at least MIN_RATIO times faster.

    python3 bench/csv_compare.py --bench BUILD_DIR/csv_reader_bench
"""
import argparse
import csv
import json
import os
import subprocess
import sys
import tempfile
import time

MIN_RATIO = 5.0


def python_walk(path):
    """Returns (rows, seconds) of one walk with the csv module, text decoded as UTF-8."""
    start = time.perf_counter()
    rows = 0
    with open(path, newline="", encoding="utf-8") as f:
        for _ in csv.reader(f):
            rows += 1
    return rows, time.perf_counter() - start


def cpp_walk(bench, repetitions):
    """Returns (rows, bytes per second) of the benchmark's 50 MB sheet case, best of its repetitions."""
    out = subprocess.run(
        [bench, "--benchmark_filter=^BM_ReadSheet/50$", "--benchmark_format=json",
         f"--benchmark_repetitions={repetitions}"],
        check=True, capture_output=True, text=True).stdout
    runs = [b for b in json.loads(out)["benchmarks"] if b.get("run_type") == "iteration"]
    return int(runs[0]["rows"]), max(b["bytes_per_second"] for b in runs)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--bench", default=os.environ.get("PELMORA_CSV_BENCH", "csv_reader_bench"),
                        help="path of the csv_reader_bench executable (or $PELMORA_CSV_BENCH)")
    parser.add_argument("--repetitions", type=int, default=3, help="walks per side; the best of each is kept")
    args = parser.parse_args()

    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "sheet.csv")
        subprocess.run([args.bench, f"--csv_out={path}"], check=True)
        size = os.path.getsize(path)
        walks = [python_walk(path) for _ in range(args.repetitions)]
        py_rows = walks[0][0]
        py_speed = size / min(seconds for _, seconds in walks)
        cpp_rows, cpp_speed = cpp_walk(args.bench, args.repetitions)

    ratio = cpp_speed / py_speed
    print(f"sheet: {size / 1e6:.1f} MB, rows: python {py_rows}, c++ {cpp_rows}")
    print(f"python csv module: {py_speed / 1e6:8.1f} MB/s")
    print(f"c++ CsvReader:     {cpp_speed / 1e6:8.1f} MB/s")
    print(f"ratio:             {ratio:8.1f}x (required {MIN_RATIO:.0f}x)")
    if py_rows != cpp_rows:
        print("FAIL: the two readers disagree on the number of rows")
        return 1
    if ratio < MIN_RATIO:
        print("FAIL: the C++ reader is not fast enough")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())

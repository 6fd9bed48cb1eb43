#!/usr/bin/env bash
# Installs what is missing, builds the benchmarks (Release) in build-bench/ and runs every
# bench/*_bench executable, then every bench/*.py measuring script. Arguments go to each benchmark.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DPELMORA_TESTS=OFF -DPELMORA_BENCH=ON
cmake --build build-bench

export PELMORA_BENCH_DIR="$PWD/build-bench"
export PATH="$PELMORA_BENCH_DIR:$PATH"  # measuring scripts find the benchmarks by name
status=0
shopt -s nullglob
for src in bench/*_bench.cpp; do
  name="$(basename "$src" .cpp)"
  echo "== $name"
  "./build-bench/$name" "$@" || { echo "bench.sh: $name failed"; status=1; }
done
for script in bench/*.py; do
  echo "== $script"
  python3 "$script" || { echo "bench.sh: $script failed"; status=1; }
done
exit "$status"

#!/usr/bin/env bash
# Installs what is missing, builds the benchmarks (Release) in build-bench/ and runs every
# bench/*_bench executable, every bench/*.py measuring script and bench/measure_platform.sh.
# Arguments go to each benchmark.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DPELMORA_TESTS=ON -DPELMORA_BENCH=ON
benches=()
for src in bench/*_bench.cpp; do benches+=("$(basename "$src" .cpp)"); done
cmake --build build-bench --target pelmora demo_shot "${benches[@]}"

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
echo "== bench/measure_platform.sh"
bench/measure_platform.sh build-bench || { echo "bench.sh: a platform figure is over its target"; status=1; }
exit "$status"

#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ with clang, under AddressSanitizer and UndefinedBehaviorSanitizer,
# in build-fuzz/, then runs every target for SECONDS (default 60), all at once, each from its seed corpus
# fuzz/corpus/NAME/. New inputs are kept in build-fuzz/corpus/NAME/, a failing input in
# build-fuzz/crashes/NAME/, each run's output in build-fuzz/NAME.log. Exits 1 when any target fails.
#   scripts/fuzz.sh [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
case "$seconds" in '' | *[!0-9]*) echo "usage: $0 [SECONDS]" >&2; exit 2 ;; esac
./scripts/setup.sh

cmake -S . -B build-fuzz -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPELMORA_FUZZ=ON -DPELMORA_TESTS=OFF -DPELMORA_BENCH=OFF >/dev/null
cmake --build build-fuzz --target fuzz_targets

export ASAN_OPTIONS="abort_on_error=1:detect_leaks=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
names=()
pids=()
for src in fuzz/*_fuzz.cpp; do
  target="$(basename "$src" .cpp)"
  name="${target%_fuzz}"
  mkdir -p "build-fuzz/corpus/$name" "build-fuzz/crashes/$name"
  # -timeout: an input that takes seconds is a hang, and a failure like any other.
  "./build-fuzz/fuzz/$target" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
    -artifact_prefix="build-fuzz/crashes/$name/" "build-fuzz/corpus/$name" "fuzz/corpus/$name" \
    >"build-fuzz/$name.log" 2>&1 &
  names+=("$name")
  pids+=("$!")
done

status=0
for i in "${!names[@]}"; do
  name="${names[$i]}"
  if wait "${pids[$i]}"; then
    runs="$(sed -n 's/^stat::number_of_executed_units: *//p' "build-fuzz/$name.log")"
    echo "fuzz: $name: ${runs:-?} runs in ${seconds} s, no failure"
  else
    echo "fuzz: $name FAILED (output in build-fuzz/$name.log, the input in build-fuzz/crashes/$name/):"
    tail -n 40 "build-fuzz/$name.log"
    status=1
  fi
done
exit "$status"

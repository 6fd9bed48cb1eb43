#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test: a normal build in build/, a sanitizer
# build in build-asan/ (without benchmarks), and the windowed end-to-end test under Xvfb.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
jobs="$(nproc)"

# The ctest runs stay off any real display; the windowed test runs under Xvfb at the end.
cmake -S . -B build -G Ninja
cmake --build build
env -u DISPLAY -u WAYLAND_DISPLAY ctest --test-dir build --output-on-failure -j "$jobs"

cmake -S . -B build-asan -G Ninja -DPELMORA_SANITIZE=ON -DPELMORA_BENCH=OFF
cmake --build build-asan
env -u DISPLAY -u WAYLAND_DISPLAY ctest --test-dir build-asan --output-on-failure -j "$jobs"

if command -v xvfb-run >/dev/null 2>&1; then
  SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1280x1024x24" ./build/e2e_tests --gtest_filter='e2eWindow.*'
else
  echo "test.sh: xvfb-run not found; the windowed end-to-end test was not run"
fi
echo "test.sh: all tests passed"

#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test, compiler warnings as errors:
#   build/       RelWithDebInfo: everything (benchmarks and tools are built, not run), every test,
#                then its .deb (packaging/check.sh: lintian, the validators, the unpacked game played)
#   build-asan/  AddressSanitizer + UndefinedBehaviorSanitizer: every test, no benchmarks or tools
#   build-tsan/  ThreadSanitizer: only the tests that start threads (the art and sound workers,
#                the HTTP tests' servers, the log's threaded listeners, background jobs and the sound
#                device's opening, the SDK bridge's message channel and callbacks)
# then the windowed end-to-end test under Xvfb, the browser page in headless Chromium (build-web/)
# and last the fuzz smoke. Each folder is configured once per run.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
jobs="$(nproc)"
no_display=(env -u DISPLAY -u WAYLAND_DISPLAY)
started=$SECONDS

configure() {  # folder, then its options
  local dir="$1"
  shift
  cmake -S . -B "$dir" -G Ninja -DPELMORA_WERROR=ON "$@"
}
took() { echo "test.sh: $1 after $((SECONDS - started)) s"; }

# The ctest runs stay off any real display; the windowed test runs under Xvfb at the end.
configure build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build
"${no_display[@]}" ctest --test-dir build --output-on-failure -j "$jobs"
took "build/ passed"

# The package made from build/: lintian clean, its desktop entry and metainfo valid, and the game
# unpacked into a temporary root playing from there with the source tree hidden.
./packaging/check.sh build
took "the package passed"

# The sanitizer folders build at -O1 with line tables only: reports keep their file and line, and
# the build takes about half the time of -O2 with full debug information.
sanitized=(-DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -g1 -DNDEBUG"
  "-DCMAKE_C_FLAGS_RELWITHDEBINFO=-O1 -g1 -DNDEBUG" -DPELMORA_BENCH=OFF -DPELMORA_TOOLS=OFF)
configure build-asan "${sanitized[@]}" -DPELMORA_SANITIZE=ON
cmake --build build-asan
"${no_display[@]}" ctest --test-dir build-asan --output-on-failure -j "$jobs"
took "build-asan/ passed"

# Executable, then the tests in it that start threads.
tsan_runs=(
  "engine_tests:Log*:Http*:MessageChannel*:BackgroundJob*:DeferredAudioBackend*:OpenUrl*"
  "game_tests:LevelGenerator.*:VantorCallbackManager*"
  "scene_tests:GameArt*:GameSounds.*"
)
tsan_targets=()
for run in "${tsan_runs[@]}"; do tsan_targets+=("${run%%:*}"); done
configure build-tsan "${sanitized[@]}" -DPELMORA_TSAN=ON
cmake --build build-tsan --target "${tsan_targets[@]}"
# ThreadSanitizer's runtime cannot map its shadow memory under every address layout; without
# address randomisation it always can.
fixed_layout=()
if setarch "$(uname -m)" -R true 2>/dev/null; then fixed_layout=(setarch "$(uname -m)" -R); fi
for run in "${tsan_runs[@]}"; do
  echo "== ThreadSanitizer: ${run%%:*} --gtest_filter=${run#*:}"
  TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" "${no_display[@]}" "${fixed_layout[@]}" \
    "./build-tsan/${run%%:*}" --gtest_filter="${run#*:}" --gtest_brief=1
done
took "build-tsan/ passed"

if command -v xvfb-run >/dev/null 2>&1; then
  SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1280x1024x24" ./build/e2e_tests --gtest_filter='e2eWindow.*'
  # GL frames set beside software ones, and the renderer choice's reading of an X display.
  SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1280x1024x24" ./build/integration_tests --gtest_filter='RendererMatch.*'
  xvfb-run -a -s "-screen 0 1280x1024x24" ./build/engine_tests --gtest_filter='SdlGlProbe.*'
else
  echo "test.sh: xvfb-run not found; the windowed end-to-end test was not run"
fi

# ---- The browser build ----
# The WebAssembly page built into build-web/ (scripts/web.sh: emscripten and the sysroot of
# scripts/setup-web.sh, cached in the user's cache folder), then its static server's own test and
# the page played in headless Chromium in a phone-sized touch viewport.
./scripts/web.sh --build-only
node --test web/test/serve_test.mjs
node web/test/browser_test.mjs
took "the browser page passed"

# ---- Fuzz smoke ----
# Every libFuzzer target of fuzz/ for 20 s under AddressSanitizer and UndefinedBehaviorSanitizer,
# built with clang in build-fuzz/ (scripts/fuzz.sh).
./scripts/fuzz.sh 20
took "fuzz smoke passed"

took "all tests passed"

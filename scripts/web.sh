#!/usr/bin/env bash
# Builds Pelmora's page into build-web/ (index.html and everything it loads, for any static host) and
# serves it on http://127.0.0.1:8080/. --build-only stops after the build; --port N serves on another
# port. PELMORA_WEB_JOBS sets the build's parallelism (default: all cores).
set -euo pipefail
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BUILD=$ROOT/build-web
BUILD_ONLY=0
PORT=8080
while [ $# -gt 0 ]; do
  case "$1" in
    --build-only) BUILD_ONLY=1 ;;
    --port) PORT=${2:?--port needs a number}; shift ;;
    -h|--help) sed -n '2,4p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "web.sh: unknown option $1 (try --help)" >&2; exit 2 ;;
  esac
  shift
done

# The toolchain and the libraries' sysroot (built once, then taken from the cache); its path comes last.
SYSROOT=$("$ROOT/scripts/setup-web.sh" | tail -1)
export NODE_PATH=/usr/share/nodejs  # Debian's emscripten finds its JavaScript tools there
configure=(emcmake cmake -S "$ROOT" -B "$BUILD" -DPELMORA_WEB_SYSROOT="$SYSROOT")
[ -f "$BUILD/CMakeCache.txt" ] || configure+=(-G Ninja)  # an existing folder keeps its generator
"${configure[@]}"
cmake --build "$BUILD" -j "${PELMORA_WEB_JOBS:-$(nproc)}"
echo "web.sh: the page is in $BUILD/ (site-files.txt lists what a static host needs)"
[ "$BUILD_ONLY" -eq 1 ] && exit 0
exec node "$ROOT/web/serve.mjs" "$BUILD" --port "$PORT"

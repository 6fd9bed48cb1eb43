#!/usr/bin/env bash
# Installs what is missing, builds pelmora (Release) in build/ and starts it. Arguments go to pelmora.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build --target pelmora
exec ./build/pelmora "$@"

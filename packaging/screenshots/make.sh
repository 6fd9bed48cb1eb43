#!/usr/bin/env bash
# Takes the store screenshots with the game itself: make.sh PELMORA SCRIPT_DIR OUT_DIR NAME...
# Each NAME.script runs headless in English on a fresh data folder, away from the user's own
# settings, cache and environment; boss and prize play the one-knife stages of boss-data/.
set -euo pipefail
pelmora="$(realpath "$1")" scripts="$(realpath "$2")" out="$(realpath -m "$3")"
shift 3
mkdir -p "$out"
home="$(mktemp -d)"
trap 'rm -rf "$home"' EXIT
for name in "$@"; do
  args=(--headless --language en --seed 7 --log-level warning --data-dir "$home/data-$name"
    --script "$scripts/$name.script")
  case "$name" in
    boss | prize) args+=(--data-url "file://$scripts/boss-data/PelmoraData/") ;;
  esac
  rm -f "$out/$name.png"
  (cd "$out" && env -i PATH="$PATH" HOME="$home" XDG_CONFIG_HOME="$home/config" XDG_CACHE_HOME="$home/cache" \
    XDG_DATA_HOME="$home/share" "$pelmora" "${args[@]}")
  if [ ! -s "$out/$name.png" ]; then
    echo "make.sh: $name.script left no $name.png" >&2
    exit 1
  fi
done

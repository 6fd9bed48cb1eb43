#!/usr/bin/env bash
# The shared libraries a program has loaded by the time it shows its first frame: runs it once with the
# dynamic linker's trace (LD_DEBUG=files) and counts the libraries mapped before the program's line
# "first frame shown" (printed when PELMORA_LAUNCH_NS is set: pelmora, bench/bare_window.c, bench/peers/),
# and all it mapped up to its exit. --list prints the names as well.
#   bench/mapped_libraries.sh [--list] COMMAND [ARGUMENTS...]
set -uo pipefail
LIST=0
[ "${1:-}" = --list ] && { LIST=1; shift; }
[ $# -ge 1 ] || { echo "usage: $0 [--list] COMMAND [ARGUMENTS...]" >&2; exit 2; }
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
PELMORA_LAUNCH_NS=$(date +%s%N) LD_DEBUG=files "$@" >"$WORK/out" 2>&1
awk -v list="$LIST" '
  /first frame shown/ && !seen { seen = 1; before = n }
  /generating link map/ { sub(/^.*file=/, ""); sub(/ .*$/, ""); sub(/;$/, ""); if (!($0 in got)) { got[$0] = 1; n++; names[n] = $0 (seen ? " (after)" : "") } }
  END {
    if (list) for (i = 1; i <= n; i++) print "  " names[i]
    printf "libraries mapped: %s before the first frame, %d in all\n", seen ? before : "n/a (no first-frame line)", n
  }' "$WORK/out"

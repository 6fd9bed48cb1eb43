#!/usr/bin/env bash
# Resident memory of one long window session: pelmora plays itself (--autoplay) for SECONDS and its RSS
# is read from /proc every STEP seconds; prints "seconds MiB" lines, then the first minute's last sample,
# the range after it and the rise from the end of the first minute to the end.
#   bench/memory_curve.sh [--seconds S] [--step S] BUILD_DIR [PELMORA ARGUMENTS...]
# A display is needed (DISPLAY, e.g. under xvfb-run). Extra arguments go to pelmora (--renderer software).
set -uo pipefail

SECONDS_TOTAL=1200
STEP=10
while [ $# -gt 0 ]; do
  case "$1" in
    --seconds) SECONDS_TOTAL=$2; shift 2 ;;
    --step) STEP=$2; shift 2 ;;
    -h|--help) sed -n '2,6p' "$0"; exit 0 ;;
    *) break ;;
  esac
done
if [ $# -lt 1 ] || [ ! -x "$1/pelmora" ]; then
  echo "usage: $0 [--seconds S] [--step S] BUILD_DIR [PELMORA ARGUMENTS...]" >&2
  exit 2
fi
BUILD=$(cd "$1" && pwd)
shift
WORK=$(mktemp -d)
trap 'kill "$PID" 2>/dev/null; rm -rf "$WORK"' EXIT

XDG_CACHE_HOME="$WORK/cache" "$BUILD/pelmora" --autoplay --data-dir "$WORK/data" --log-level error "$@" \
  >"$WORK/out.txt" 2>&1 &
PID=$!
: >"$WORK/curve"
for ((t = 0; t <= SECONDS_TOTAL; t += STEP)); do
  [ "$t" -gt 0 ] && sleep "$STEP"
  kb=$(awk '/^VmRSS/ { print $2 }' "/proc/$PID/status" 2>/dev/null) || break
  [ -n "$kb" ] || break
  awk -v t="$t" -v kb="$kb" 'BEGIN { printf "%d %.1f\n", t, kb / 1024 }' | tee -a "$WORK/curve"
done
kill "$PID" 2>/dev/null
wait "$PID" 2>/dev/null
awk '$1 >= 60 { if (!n++) { first = $2; lo = $2; hi = $2 } if ($2 < lo) lo = $2; if ($2 > hi) hi = $2; last = $2 }
  END { if (n) printf "after the first minute: %.1f MiB, range %.1f-%.1f MiB, end %.1f MiB, rise %+.1f MiB\n", first, lo, hi, last, last - first
        else print "the game ended before the first minute was over" }' "$WORK/curve"

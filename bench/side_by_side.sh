#!/usr/bin/env bash
# Start-up side by side: pelmora against a bare SDL2 window (bench/bare_window.c, built here with cc),
# drawn with SDL's default renderer and with its software renderer, and against every command given with
# --peer (bench/peers/ holds one-frame LÖVE and Godot 3 projects; with 'env PEER_DRAW=1 love DIR' LÖVE's frame also
# draws a picture: a frame that is only cleared never starts llvmpipe's shader compiler, about 13 MiB of it).
# Runs them in turn, A B C A B C ..., and prints per
# figure the median over the runs and the median of the pair-by-pair ratios:
#   start -> first frame (programs that print "first frame shown N ms after launch" when
#   PELMORA_LAUNCH_NS is set: pelmora, the bare window and the peers of bench/peers/), the exit after the last frame, the whole
#   process (launch to exit) and its peak resident memory (GNU time).
#   bench/side_by_side.sh [-n RUNS] [--frames N] [--cold] [--peer 'COMMAND']... [--] BUILD_DIR [PELMORA ARGUMENTS...]
# A display is needed (DISPLAY, e.g. under xvfb-run), or SDL_VIDEODRIVER=dummy for the dummy driver.
# pelmora runs with --frames N (default 1) on its own data and cache folders, kept across runs as a
# player's are (the warm-up run fills the cache of art and sounds); --cold empties pelmora's cache
# before every run, as at a player's first start of a new build. Every program shares one cache folder
# (XDG_CACHE_HOME), so the GL driver's shader cache is as warm for each.
set -uo pipefail

RUNS=7
FRAMES=1
PEERS=()
COLD=0
while [ $# -gt 0 ]; do
  case "$1" in
    -n) RUNS=$2; shift 2 ;;
    --frames) FRAMES=$2; shift 2 ;;
    --peer) PEERS+=("$2"); shift 2 ;;
    --cold) COLD=1; shift ;;
    -h|--help) sed -n '2,15p' "$0"; exit 0 ;;
    --) shift; break ;;
    *) break ;;
  esac
done
if [ $# -lt 1 ] || [ ! -x "$1/pelmora" ]; then
  echo "usage: $0 [-n RUNS] [--frames N] [--peer 'COMMAND']... BUILD_DIR [PELMORA ARGUMENTS...] (with pelmora built in it)" >&2
  exit 2
fi
BUILD=$(cd "$1" && pwd)
shift
EXTRA=("$@")
HERE=$(cd "$(dirname "$0")" && pwd)
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
TIME=/usr/bin/time
[ -x "$TIME" ] || { echo "side_by_side: GNU time (/usr/bin/time, Debian package time) is needed" >&2; exit 2; }
cc -O2 "$HERE/bare_window.c" $(pkg-config --cflags --libs sdl2) -o "$WORK/bare_window" ||
  { echo "side_by_side: cannot build the bare window (cc, libsdl2-dev)" >&2; exit 2; }

# run NAME COMMAND...: one run; appends "first exit whole peak_kib" (first and exit may be nan) to WORK/NAME.
run() {
  local name=$1; shift
  local t0 t1 first last
  [ "$name" = pelmora ] && [ "$COLD" = 1 ] && rm -rf "$WORK/cache/pelmora"
  t0=$(date +%s%N)
  XDG_CACHE_HOME="$WORK/cache" PELMORA_LAUNCH_NS=$t0 "$TIME" -f 'peak %M' -o "$WORK/time.txt" "$@" >"$WORK/out.txt" 2>&1
  t1=$(date +%s%N)
  first=$(grep -o 'first frame shown [0-9.]* ms' "$WORK/out.txt" | head -1 | awk '{ print $4 }')
  last=$(grep -o 'last frame ended at [0-9]* ns' "$WORK/out.txt" | tail -1 | awk '{ print $5 }')
  awk -v f="${first:-nan}" -v l="${last:-0}" -v t0="$t0" -v t1="$t1" -v peak="$(awk '/^peak/ { print $2 }' "$WORK/time.txt")" \
    'BEGIN { printf "%s %s %.1f %s\n", f, (l > 0 ? sprintf("%.1f", (t1 - l) / 1e6) : "nan"), (t1 - t0) / 1e6, peak }' \
    >>"$WORK/$name"
}

PELMORA=("$BUILD/pelmora" --frames "$FRAMES" --data-dir "$WORK/data" --log-level error "${EXTRA[@]}")
BARE=("$WORK/bare_window")
BARE_SW=(env SDL_RENDER_DRIVER=software "$WORK/bare_window")
# runpeer I: one run of the I-th peer, split as a shell splits words.
runpeer() {
  local -a cmd
  read -r -a cmd <<<"${PEERS[$1]}"
  run "peer$1" "${cmd[@]}"
}
# One warm-up of each (caches, the data folder's first fill), not counted.
run warm "${PELMORA[@]}"; run warm "${BARE[@]}"; run warm "${BARE_SW[@]}"
for i in "${!PEERS[@]}"; do runpeer "$i"; done
: >"$WORK/pelmora"; : >"$WORK/bare"; : >"$WORK/bare-sw"
for i in "${!PEERS[@]}"; do : >"$WORK/peer$i"; done
for _ in $(seq "$RUNS"); do
  run pelmora "${PELMORA[@]}"
  run bare "${BARE[@]}"
  run bare-sw "${BARE_SW[@]}"
  for i in "${!PEERS[@]}"; do runpeer "$i"; done
done

# figures B COLUMN LABEL UNIT DIVISOR: medians (and ranges) of pelmora and B and the median of the ratios pair by pair.
figures() {
  paste -d' ' "$WORK/pelmora" "$WORK/$1" | awk -v c="$2" -v label="$3" -v unit="$4" -v k="$5" -v nb="$1" '
    function median(v, n,   i, j, t) {
      for (i = 1; i <= n; i++) for (j = i + 1; j <= n; j++) if (v[j] < v[i]) { t = v[i]; v[i] = v[j]; v[j] = t }
      return n % 2 ? v[(n + 1) / 2] : (v[n / 2] + v[n / 2 + 1]) / 2
    }
    { a = $(c); b = $(c + 4); if (a == "nan" || b == "nan") next; n++; A[n] = a / k; B[n] = b / k; R[n] = b > 0 ? a / b : 0 }
    END {
      if (!n) { printf "%-24s n/a\n", label; exit }
      ma = median(A, n); mb = median(B, n)  # median() sorts, so A[1] and A[n] are then the range
      printf "%-24s pelmora %8.1f %-3s (%.1f-%.1f)  %-5s %8.1f %-3s (%.1f-%.1f)  ratio %5.2f  (%d pairs)\n", label,
        ma, unit, A[1], A[n], nb, mb, unit, B[1], B[n], median(R, n), n
    }'
}
echo "side by side, $RUNS runs each, pelmora --frames $FRAMES ${EXTRA[*]}$([ "$COLD" = 1 ] && echo ", cold cache"), video driver ${SDL_VIDEODRIVER:-default}, display ${DISPLAY:-none}"
others=(bare bare-sw)
for i in "${!PEERS[@]}"; do others+=("peer$i"); done
for other in "${others[@]}"; do
  case "$other" in
    bare) echo "bare SDL2 window, default renderer" ;;
    bare-sw) echo "bare SDL2 window, SDL_RENDER_DRIVER=software" ;;
    *) echo "peer: ${PEERS[${other#peer}]}" ;;
  esac
  figures "$other" 1 "start -> first frame" ms 1
  figures "$other" 2 "last frame -> exit" ms 1
  figures "$other" 3 "whole process" ms 1
  figures "$other" 4 "peak resident memory" MiB 1024
done

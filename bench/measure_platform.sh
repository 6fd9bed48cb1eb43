#!/usr/bin/env bash
# Prints the platform figures of the demo scene against their targets. Builds nothing:
#   bench/measure_platform.sh BUILD_DIR
# Needs, in BUILD_DIR: pelmora, demo_shot (tests/scene/bin_demo_shot.cpp) and demo_frame_bench.
# Runs with SDL's dummy video and audio drivers, so no display is needed. Exits 1 when a figure is over.
set -uo pipefail

if [ $# -ne 1 ] || [ ! -d "$1" ]; then
  echo "usage: $0 BUILD_DIR" >&2
  exit 2
fi
BUILD=$(cd "$1" && pwd)
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
RUNS=${MEASURE_RUNS:-7}
over=0

for f in pelmora demo_shot demo_frame_bench; do
  if [ ! -x "$BUILD/$f" ]; then
    echo "measure: $BUILD/$f is missing; build it first" >&2
    exit 2
  fi
done
HAS_DEMO=0
"$BUILD/pelmora" --help 2>/dev/null | grep -q -- '--demo' && HAS_DEMO=1

median() { sort -n | awk '{ a[NR] = $1 } END { if (NR == 0) print "nan"; else print a[int((NR + 1) / 2)] }'; }

# report LABEL VALUE UNIT TARGET: one line, and remembers when the value is over its target.
report() {
  local mark="ok"
  if ! awk -v v="$2" -v t="$4" 'BEGIN { exit !(v <= t) }'; then mark="OVER"; over=1; fi
  printf '%-58s %8s %-3s target <= %s %-3s %s\n' "$1" "$2" "$3" "$4" "$3" "$mark"
}
note() { printf '%-58s %8s %s\n' "$1" "$2" "$3"; }

# 1. Launch to the first frame shown, all art and sounds generated (window, fonts and audio opened):
#    the demo window program reads the launcher's clock at its first present.
for _ in $(seq "$RUNS"); do
  DEMO_LAUNCH_NS=$(date +%s%N) "$BUILD/demo_shot" "$WORK/shot.png" --frames 1 --sdl-audio >"$WORK/run.log" 2>&1 ||
    { echo "measure: demo_shot failed:" >&2; cat "$WORK/run.log" >&2; exit 1; }
  grep -o 'shown [0-9.]* ms after launch' "$WORK/run.log" | awk '{ print $2 }'
done | median >"$WORK/start"
report "launch to first frame shown (demo_shot, median of $RUNS)" "$(cat "$WORK/start")" ms 200
if [ "$HAS_DEMO" = 1 ]; then
  # The executable does more (settings, store) and also counts its exit: an upper bound.
  for _ in $(seq "$RUNS"); do
    t0=$(date +%s%N)
    "$BUILD/pelmora" --demo --frames 1 --data-dir "$WORK/data" --log-level error >"$WORK/app.log" 2>&1 ||
      { echo "measure: pelmora --demo failed:" >&2; cat "$WORK/app.log" >&2; exit 1; }
    echo $(( ($(date +%s%N) - t0) / 1000000 ))
  done | median >"$WORK/app"
  note "  pelmora --demo --frames 1, launch to exit (median)" "$(cat "$WORK/app")" ms
fi

# 2. One demo frame in SDL's software renderer at 540x960: median over repetitions of the 50th percentile.
"$BUILD/demo_frame_bench" --benchmark_out="$WORK/frame.json" --benchmark_out_format=json >"$WORK/bench.log" 2>&1 ||
  { echo "measure: the frame benchmark failed:" >&2; tail -20 "$WORK/bench.log" >&2; exit 1; }
read -r P50 P95 < <(python3 - "$WORK/frame.json" <<'PY'
import json, sys
runs = json.load(open(sys.argv[1]))["benchmarks"]
med = [b for b in runs if b.get("aggregate_name") == "median"]
b = med[0] if med else runs[0]
print(f'{b["p50_ms"]:.2f} {b["p95_ms"]:.2f}')
PY
)
report "demo frame, software renderer 540x960 (median)" "$P50" ms 4
note "  95th percentile" "$P95" ms

# 3. Peak resident memory of a window run with fonts, art and sounds for four seconds.
if [ "$HAS_DEMO" = 1 ]; then
  MEM=("$BUILD/pelmora" --demo --frames 240 --data-dir "$WORK/data" --log-level error)
  MEM_NAME="pelmora --demo"
else
  MEM=("$BUILD/demo_shot" "$WORK/shot.png" --sdl-audio --frames 240 --throw 30,90,150)
  MEM_NAME="demo_shot"
fi
/usr/bin/time -v "${MEM[@]}" >"$WORK/mem.log" 2>&1 ||
  { echo "measure: the memory run failed:" >&2; tail -20 "$WORK/mem.log" >&2; exit 1; }
RSS_KB=$(awk -F': ' '/Maximum resident set size/ { print $2 }' "$WORK/mem.log")
report "peak resident memory ($MEM_NAME, 240 frames)" "$(awk -v k="$RSS_KB" 'BEGIN { printf "%.1f", k / 1024 }')" MB 80

# 4. Size of the stripped executable.
cp "$BUILD/pelmora" "$WORK/pelmora.stripped"
strip "$WORK/pelmora.stripped"
report "stripped pelmora" "$(stat -c %s "$WORK/pelmora.stripped" | awk '{ printf "%.2f", $1 / 1048576 }')" MB 5

exit $over

#!/usr/bin/env bash
# Seed-to-seed spread of idle play: level, coins and diamonds after S game seconds, headless, for
# seeds 0..N-1, from a first start and mid-game (level 120, power 100,000, reload speed 150).
# Compare two builds by running it on each: a change to the physics or the game's pace should
# keep every figure inside the other build's spread.
#
#   bench/seeds.sh [--seeds N] [--seconds S] [build-dir]     (defaults: 12 seeds, 600 s, build/default)
set -euo pipefail
cd "$(dirname "$0")/.."
seeds=12
seconds=600
build=build/default
while [ $# -gt 0 ]; do
  case "$1" in
    --seeds) seeds="$2"; shift 2 ;;
    --seconds) seconds="$2"; shift 2 ;;
    -h|--help) sed -n '2,7p' "$0"; exit 0 ;;
    *) build="$1"; shift ;;
  esac
done
game="$build/idlebarrage"
[ -x "$game" ] || { echo "no $game: build first (cmake --build --preset default)" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf '%-10s %4s %6s %14s %9s %8s\n' run seed level coins diamonds "x speed"
for start in first mid; do
  for ((s = 0; s < seeds; s++)); do
    dir="$work/$start-$s"
    mkdir -p "$dir"
    if [ "$start" = mid ]; then
      echo "KEY_LEVEL : 120 : System.Int32 ; KEY_TANK_POWER : 100000 : System.Int64 ; KEY_TANK_RELOADSPEED : 150 : System.String" \
        >"$dir/prefs.txt"
    fi
    "$game" --headless --quiet --seed "$s" --seconds "$seconds" --data-dir "$dir" >"$dir/out" 2>&1
    awk -v run="$start" -v seed="$s" -v secs="$seconds" '
      /^level:/ {l=$2} /^coins:/ {c=$2} /^diamonds:/ {d=$2} /^wall time:/ {w=$3}
      END {printf "%-10s %4d %6d %14d %9d %8.0f\n", run, seed, l, c, d, (w > 0 ? secs / w : 0)}' "$dir/out"
  done
done | tee "$work/table"
python3 - "$work/table" <<'PY'
import sys, statistics
rows = [l.split() for l in open(sys.argv[1])]
for start in ("first", "mid"):
    r = [x for x in rows if x[0] == start]
    if not r:
        continue
    for i, name in ((2, "level"), (3, "coins"), (4, "diamonds"), (5, "x speed")):
        v = [float(x[i]) for x in r]
        print(f"{start:6} {name:9} min {min(v):14.0f}  mean {statistics.mean(v):14.1f}  max {max(v):14.0f}")
PY

#!/usr/bin/env bash
# The performance table in one run: every goal beside what this machine measures now.
#
#   bench/run.sh [--minutes M] [--no-window] [build-dir]     (default build dir: build/default)
#
# The drawn frame is timed against one full-screen alpha blend on the same renderer, in the same
# run; the memory of a window run against a bare SDL window, both open side by side for the same
# time in one X server (xvfb-run; M minutes, 10 by default; --no-window skips the row); the
# fast-forwards are ten minutes of idle play, headless; the window rows (Xvfb) the CPU time of every
# thread per frame, hidden beside headless and the game's renderer beside OpenGL. Wall times depend on the machine's load:
# run it when the machine is quiet, and more than once.
set -euo pipefail
cd "$(dirname "$0")/.."
minutes=10
window=1
build=build/default
while [ $# -gt 0 ]; do
  case "$1" in
    --minutes) minutes="$2"; shift 2 ;;
    --no-window) window=0; shift ;;
    -h|--help) sed -n '2,10p' "$0"; exit 0 ;;
    *) build="$1"; shift ;;
  esac
done
for b in bench_drawn_frame bench_game_step bench_startup bench_window; do
  [ -x "$build/bench/$b" ] || { echo "no $build/bench/$b: build first (cmake --build --preset default)" >&2; exit 1; }
done
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
"$build/bench/bench_drawn_frame" --benchmark_filter='DrawnHeaviest' --benchmark_format=json \
  >"$out/drawn.json" 2>/dev/null
"$build/bench/bench_game_step" --benchmark_filter='BM_IdleFastForward|BM_HeaviestSceneFrame' \
  --benchmark_format=json >"$out/ff.json" 2>/dev/null

if command -v xvfb-run >/dev/null; then
  xvfb-run -a -s '-screen 0 1920x1080x24' "$build/bench/bench_window" --benchmark_format=json \
    >"$out/window.json" 2>/dev/null || true
  SDL_RENDER_DRIVER=opengl xvfb-run -a -s '-screen 0 1920x1080x24' "$build/bench/bench_window" \
    --benchmark_filter='headless:0' --benchmark_format=json >"$out/window_gl.json" 2>/dev/null || true
fi

if [ "$window" = 1 ] && command -v xvfb-run >/dev/null && [ -x "$build/idlebarrage" ]; then
  secs=$((minutes * 60))
  data=$(mktemp -d -p "$out")
  cat >"$out/both.sh" <<SH
#!/usr/bin/env bash
IB_BARE_SDL=1 IB_BARE_SDL_SECONDS=$secs /usr/bin/time -f %M -o "$out/bare.kib" "$build/bench/bench_startup" 2>/dev/null &
/usr/bin/time -f %M -o "$out/game.kib" timeout -s TERM $secs "$build/idlebarrage" --window 1280x720 --data-dir "$data" \
  >/dev/null 2>&1 || true
wait
SH
  chmod +x "$out/both.sh"
  xvfb-run -a -s '-screen 0 1920x1080x24' "$out/both.sh" || true
fi

python3 - "$out" "$minutes" <<'PY'
import json, os, sys
out, minutes = sys.argv[1], sys.argv[2]
def bench(name):
    try:
        return json.load(open(os.path.join(out, name)))["benchmarks"]
    except Exception:
        return []
rows = []
def row(figure, measure, goal):
    rows.append((figure, measure, goal))
drawn = {b["name"]: b for b in bench("drawn.json")}
for size in ("1920x1080", "1280x720"):
    b = next((v for k, v in drawn.items() if k.startswith("DrawnHeaviestFrame/" + size)), None)
    if b:
        row(f"heaviest drawn frame, software renderer, {size}",
            f"{b['draw_ms']:.2f} ms = {b['blends']:.2f} blends (one blend {b['blend_ms']:.2f} ms; {100 * b['redrawn']:.0f} % drawn again)",
            "<= 3 blends")
    else:
        row(f"heaviest drawn frame, software renderer, {size}", "not measured", "<= 3 blends")
def kib(name):
    try:
        return int(open(os.path.join(out, name)).read().split()[-1])
    except Exception:
        return None
game, bare = kib("game.kib"), kib("bare.kib")
if game and bare:
    row(f"peak memory, {minutes}-minute window run (Xvfb)",
        f"{game / 1024:.0f} MiB; bare SDL window {bare / 1024:.0f} MiB (+{(game - bare) / 1024:.0f})",
        "<= bare SDL + 40 MiB")
else:
    row(f"peak memory, {minutes}-minute window run", "not measured (xvfb-run missing or --no-window)",
        "<= bare SDL + 40 MiB")
ff = bench("ff.json")
for arg, figure, goal in (("1", "mid-game headless fast-forward (level 120, power 100000, reload 150)", 2000),
                          ("0", "first-start fast-forward", 5000)):
    b = next((x for x in ff if x["name"].startswith("BM_IdleFastForward/mid_game:" + arg)), None)
    if b:
        row(figure, f"{b['game_s_per_wall_s']:,.0f}x", f">= {goal:,}x")
    else:
        row(figure, "not measured", f">= {goal:,}x")
win = {x["name"].split(":")[1].split("/")[0]: x for x in bench("window.json")}
gl = next(iter(bench("window_gl.json")), None)
kinds = {0: "headless", 1: "software renderer", 2: "OpenGL"}
if "1" in win and "2" in win:
    h, hl = win["1"], win["2"]
    row("a minimised or hidden window (main scene, Xvfb)",
        f"CPU {h['cpu_ms'] * 1000:.1f} us a frame hidden ({h['drawn']:.0f} drawn, game speed {h['game_speed']:.2f}) vs "
        f"{hl['cpu_ms'] * 1000:.1f} us headless",
        "keeps playing without drawing, at headless cost")
if "0" in win:
    seen = win["0"]
    text = f"{kinds.get(int(seen['renderer']), '?')} (the game's pick) {seen['cpu_ms']:.2f} ms CPU a frame"
    if gl:
        text += f"; OpenGL {gl['cpu_ms']:.2f} ms"
    row("a window seen, 1280x720, CPU of every thread a frame (Xvfb)", text, "the cheaper renderer")
w = [max(len(r[i]) for r in rows + [("figure", "measure", "goal")]) for i in range(3)]
print(f"| {'figure':<{w[0]}} | {'measure':<{w[1]}} | {'goal':<{w[2]}} |")
print(f"|{'-' * (w[0] + 2)}|{'-' * (w[1] + 2)}|{'-' * (w[2] + 2)}|")
for r in rows:
    print(f"| {r[0]:<{w[0]}} | {r[1]:<{w[1]}} | {r[2]:<{w[2]}} |")
PY

#!/usr/bin/env bash
# The game's contact sheet: a fixed set of moments, each rendered headless at 16:9, 4:3 and 9:16,
# laid out in one PNG to look at before and after a change to what is drawn.
#
#   scripts/contactsheet.sh [OUT.png]        (default: build/contactsheet/contactsheet.png)
#
# Every moment is a seeded headless run from a save written here, on the virtual clock that
# scripted play uses (2024-01-01 00:00 UTC), so the same tree gives the same sheet; no display
# is needed. The single pictures stay next to the sheet.
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-build/contactsheet/contactsheet.png}
cmake --preset default >/dev/null
cmake --build --preset default --target idlebarrage tool_contactsheet -- -j5 >/dev/null
game=build/default/idlebarrage
work=build/contactsheet
rm -rf "$work/runs"
mkdir -p "$work/runs" "$(dirname "$out")"
list="$work/list.txt"
: >"$list"

# Saves (one line of the store's format) and scripts of the moments. One-time hints show on the
# first two moments only, so the others show the game as it is after them.
strong='KEY_TANK_POWER : 1000000000000 : System.Int64'
away='KEY_LAST_TIME_CLOSE_APP : -8584975468854775808 : System.String'  # two hours before the clock's start
quiet='KEY_SETTING_HINTS : False : System.Boolean'
ready=''  # every item recharged
for i in 1 2 3 4 5 6 7 8; do ready="$ready ; KEY_ITEM_${i}_TIME_REMAINING : 0 : System.String"; done

# moment NAME "SAVE" SECONDS ["SCRIPT LINES"]: the picture after SECONDS of play from SAVE.
moment() {
    local name=$1 save=$2 seconds=$3 script=${4:-}
    local slug shape size
    slug=$(printf '%s' "$name" | tr -c 'a-zA-Z0-9' '-' | tr -s '-' | sed 's/-$//')
    for shape in 16:9 4:3 9:16; do
        case $shape in
            16:9) size=960x540 ;;
            4:3) size=720x540 ;;
            9:16) size=540x960 ;;
        esac
        local dir="$work/runs/$slug-${shape/:/x}"
        mkdir -p "$dir"
        [ -n "$save" ] && printf '%s' "$save" >"$dir/prefs.txt"
        printf '%b' "# $name\n$script" >"$dir/play.txt"
        local png="$work/$slug-${shape/:/x}.png"
        if ! "$game" --headless --quiet --seed 0 --window "$size" --data-dir "$dir" --play "$dir/play.txt" \
            --seconds "$seconds" --screenshot "$png" >"$dir/run.txt" 2>&1; then
            echo "contactsheet: $name at $shape failed; see $dir/run.txt" >&2
        fi
        printf '%s %s\t%s\n' "$name" "$shape" "$png" >>"$list"
    done
}

moment "level 1" "" 3
moment "level 2, shells in flight" "KEY_TANK_POWER : 5 : System.Int64" 13
moment "boss (level 5)" "KEY_LEVEL : 5 : System.Int32 ; $strong ; $quiet" 1
moment "bonus level" "KEY_LEVEL : 5 : System.Int32 ; $strong ; KEY_TANK_RELOADSPEED : 20 : System.String ; $quiet" 12
moment "level 30" "KEY_LEVEL : 30 : System.Int32 ; $quiet" 3
moment "level 120" "KEY_LEVEL : 120 : System.Int32 ; $quiet" 3
# The other two landscapes, each after the fog of a bonus level's end has brought it.
moment "city landscape" "KEY_LEVEL : 10 : System.Int32 ; $strong ; KEY_TANK_RELOADSPEED : 20 : System.String ; $quiet" 30
moment "desert landscape" "KEY_LEVEL : 5 : System.Int32 ; $strong ; KEY_TANK_RELOADSPEED : 20 : System.String ; $quiet" 90
moment "level 500, every item" "KEY_LEVEL : 500 : System.Int32 ; KEY_AUTO_USE : True : System.Boolean ; $quiet$ready" 2.5
moment "unlock panel" "KEY_LEVEL : 2 : System.Int32 ; $strong ; $quiet" 6.5
moment "offline popup" "$away ; $quiet" 1
moment "end-of-run panel" "KEY_LEVEL : 1000 : System.Int32 ; $strong ; $quiet" 24
moment "green tank" "KEY_NUM_OF_TIME_RESET : 2 : System.Int32 ; $quiet" 3
moment "settings" "$quiet" 2 "1 tap @buttonSettings\n"

build/default/tools/tool_contactsheet --compose "$list" --cols 3 --cell 300 --out "$out"

#!/usr/bin/env bash
# The Windows game on a screen scaled to DPI dots per inch, under Wine: the window's scaling tests
# in-process, then the game itself judged from a screenshot, as a player would see it: the field
# exactly the scaled size, the head's face in the art's own colours only, START answering a click.
# Usage: scaled_screen_test.sh DPI WINE_PREFIX TESTS.exe GAME.exe WORK_DIR
#        (needs DISPLAY, and the prefix made for that DPI, as CTest gives)
set -euo pipefail
dpi=$1 prefix=$2 tests=$3 game=$4 work=$5
mkdir -p "$work"
screen=$work/screen.png
rm -f "$screen"
lib=$(dirname "$0")/../../scripts/lib
source "$lib/wait_for.sh"
source "$lib/screen.sh"
[[ -n ${DISPLAY:-} && "$(cat "$prefix/.made-by" 2>/dev/null)" == *" at $dpi dpi" ]] ||
    fail "needs DISPLAY and a Wine prefix at $dpi dpi in $prefix"
export WINEPREFIX=$prefix
pid=
own_server=
[[ $(cat "$prefix/.made-by") == *" at 96 dpi" ]] || own_server=yes
finish() {
    if [[ -n $pid ]]; then kill "$pid" 2>/dev/null || true; fi
    # A prefix of its own: its server and virtual desktop go with the test.
    if [[ -n $own_server ]]; then wineserver --kill >/dev/null 2>&1 || true; fi
}
trap finish EXIT
head_colours="" tail_colours=""
failure_details() {
    [[ -z $head_colours ]] || echo "head's face: $head_colours; tail: $tail_colours"
    [[ -f $screen ]] && echo "--- last screenshot: $screen"
}
# Every length of the 96-dpi design at this scale: MulDiv(length, dpi, 96), halves rounded up.
scaled() { echo $((($1 * dpi + 48) / 96)); }
# Playfield units to client pixels, floor, over the scaled client area.
px_x() { echo $(($1 * $(scaled 294) / 4500)); }
px_y() { echo $(($1 * $(scaled 275) / 4500)); }
field_size=$(scaled 294)x$(scaled 275)

echo "== the window's scaling tests at $dpi dpi"
TOLMARO_SCREEN_DPI=$dpi wine "$tests" --gtest_filter='Scaling.*' </dev/null || fail "the scaling tests"

echo "== the game at $dpi dpi"
wine "$game" </dev/null >/dev/null 2>&1 &
pid=$!
wait_for_field 60 "$dpi"
echo "client area $field_size"

# The sprites are the window's own children, each painted on its own after the field: wait for
# the caterpillar itself, inside the head's box (its single-line border stays one pixel) the face
# in nothing but its art's colours, and the tail dark green.
painted() { shoot && caterpillar_painted "$gx" "$gy" "$dpi"; }
wait_for 60 "the head to show its art's colours only (black, dark green, light grey) and the tail dark green" painted
echo "head's face: $head_colours"

# START, clicked in the middle of its scaled place, starts the crawl.
xdotool mousemove $((gx + $(scaled 232) + $(scaled 57) / 2)) $((gy + $(scaled 232) + $(scaled 33) / 2)) click 1
tail_x=$((gx + $(px_x 1000) + $(scaled 26) / 2)) tail_y=$((gy + $(px_y 1000) + $(scaled 24) / 2))
moved() { shoot && [[ $(pixel "$tail_x" "$tail_y") != "srgb(0,128,0)" ]]; }
wait_for 60 "the caterpillar to crawl after a click on START" moved
echo "START answered a click at $dpi dpi"

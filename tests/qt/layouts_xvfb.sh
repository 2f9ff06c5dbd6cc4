#!/usr/bin/env bash
# The real program under each keyboard layout players have, keys pressed by their place through
# XTest (the X keycode, as a keyboard sends it, not a keysym). Windows' rule is the game's: Z is the
# key labelled Z where the layout has Latin letters (QWERTZ, AZERTY), and the key in Z's place where
# it has none (Russian, Ukrainian, Greek, Hebrew).
# Each row: twelve presses of a key that must not steer, then Enter; the caterpillar must set off
# straight down, which also shows those presses were all taken (START came after them). Then twelve
# presses of the layout's Z; the caterpillar must leave its column.
# Usage: layouts_xvfb.sh PATH/TO/tolmaro
set -euo pipefail
game=$1
source "$(dirname "$0")/../../scripts/lib/virtual_display.sh"
screen=$work/shot.png
source "$(dirname "$0")/../../scripts/lib/screen.sh"
require_tools Xvfb xdotool xev setxkbmap import convert
# Debian's python3-xlib, for XTest; the system's Python has it where another comes first on PATH.
python=""
for candidate in python3 /usr/bin/python3; do
    if "$candidate" -c 'import Xlib.ext.xtest' 2>/dev/null; then python=$candidate && break; fi
done
[ -n "$python" ] || fail "python3-xlib is missing (scripts/install-deps linux)"
start_virtual_display
# An X server resets its keymap to the default when its last client leaves: one stays connected
# throughout, so that each layout holds from setxkbmap until the game reads it.
xev -root >/dev/null 2>&1 &

# X keycodes of the main block (evdev code + 8): the places of US Z, Y and W, and of Return.
readonly place_z=52 place_y=29 place_w=25 place_return=36

# press KEYCODE COUNT: COUNT presses and releases of the key at that place, through XTest.
press() {
    "$python" - "$1" "$2" <<'EOF'
import sys, time
from Xlib import X, display
from Xlib.ext import xtest
keycode, count = int(sys.argv[1]), int(sys.argv[2])
d = display.Display()
for _ in range(count):
    xtest.fake_input(d, X.KeyPress, keycode)
    xtest.fake_input(d, X.KeyRelease, keycode)
    d.sync()
    time.sleep(0.02)
EOF
}

# The bounding box "left top right bottom" of the caterpillar's green in a screenshot of the window.
body_box() {
    shoot "$window" || return 1
    local box
    box=$(convert "$screen" -fill black +opaque '#008000' -format '%@' info: 2>/dev/null) || return 1
    [[ $box =~ ^([0-9]+)x([0-9]+)\+([0-9]+)\+([0-9]+)$ ]] && [ "${BASH_REMATCH[1]}" -gt 0 ] || return 1
    echo "${BASH_REMATCH[3]} ${BASH_REMATCH[4]} $((BASH_REMATCH[3] + BASH_REMATCH[1] - 1)) $((BASH_REMATCH[4] + BASH_REMATCH[2] - 1))"
}

failures=()
# row LAYOUT NAME_OF_Z Z_KEYCODE OTHER_NAME OTHER_KEYCODE
row() {
    local layout=$1 z_name=$2 z_code=$3 other_name=$4 other_code=$5
    echo "--- $layout: $z_name (keycode $z_code) steers, $other_name (keycode $other_code) does not"
    setxkbmap "$layout" || fail "setxkbmap $layout failed"
    setxkbmap -query | grep -qx "layout: *$layout" || fail "setxkbmap $layout did not hold: $(setxkbmap -query)"
    start_linux_game "$game"
    local start_box l0 r0
    ready() { start_box=$(body_box); }
    wait_for 60 "the caterpillar to be drawn" ready
    read -r l0 _ r0 _ <<<"$start_box"
    # Bounded: with no window manager to answer, a wait for the focus could last for ever.
    timeout 20 xdotool windowactivate --sync "$window" 2>/dev/null || timeout 20 xdotool windowfocus --sync "$window" || true

    press "$other_code" 12
    press "$place_return" 1
    local box=""
    crawled() { box=$(body_box) && [ "$box" != "$start_box" ]; }
    wait_for 60 "Enter to start the game under $layout" crawled
    local l1 r1 ok=1
    read -r l1 _ r1 _ <<<"$box"
    if [ "$l1" -ne "$l0" ] || [ "$r1" -ne "$r0" ]; then
        echo "FAIL $layout: $other_name (keycode $other_code) steered ($start_box -> $box)"
        ok=0
    fi

    press "$z_code" 12
    turned() { box=$(body_box) && local l r && read -r l _ r _ <<<"$box" && { [ "$r" -gt "$r0" ] || [ "$l" -lt "$l0" ]; }; }
    if poll 60 turned; then
        echo "$layout: $z_name turned the caterpillar ($start_box -> $box)"
    else
        echo "FAIL $layout: 12 presses of $z_name (keycode $z_code) did not turn the caterpillar ($start_box -> $box)"
        ok=0
    fi
    [ "$ok" -eq 1 ] || failures+=("$layout")

    kill "$game_pid" 2>/dev/null || true
    wait "$game_pid" 2>/dev/null || true
    game_pid=""
}

row us "Z" "$place_z" "Y" "$place_y"
row de "Z (US Y's place)" "$place_y" "Y (Z's place)" "$place_z"
row fr "Z (US W's place)" "$place_w" "W (Z's place)" "$place_z"
row ru "Я (Z's place)" "$place_z" "Н (Y's place)" "$place_y"
row ua "Я (Z's place)" "$place_z" "Н (Y's place)" "$place_y"
row gr "Ζ (Z's place)" "$place_z" "Υ (Y's place)" "$place_y"
row il "ז (Z's place)" "$place_z" "ט (Y's place)" "$place_y"

[ ${#failures[@]} -eq 0 ] || fail "Z does not steer as Windows has it under: ${failures[*]}"
echo "7 layouts passed"

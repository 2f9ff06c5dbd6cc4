#!/usr/bin/env bash
# The field held with the mouse steers as Z held does, in the real program on a virtual X display.
# START is taken with Enter and the caterpillar crawls straight down its column; then the button is
# pressed and held on the field (xdotool's XTest press). One Z alone would only lean it to the
# right, and the walls send it back straight; the repeats of a hold swing it round until it heads
# left of its column.
# Usage: field_hold_xvfb.sh PATH/TO/tolmaro
set -euo pipefail
game=$1
source "$(dirname "$0")/../../scripts/lib/virtual_display.sh"
screen=$work/shot.png
source "$(dirname "$0")/../../scripts/lib/screen.sh"
require_tools Xvfb xdotool import convert
start_virtual_display

start_linux_game "$game"

# The bounding box "left top right bottom" of the caterpillar's dark green, and of START's face.
box_of() { shoot "$window" && convert "$screen" -fill black +opaque "$1" -format '%@' info: 2>/dev/null |
    sed -nE 's/^([0-9]+)x([0-9]+)\+([0-9]+)\+([0-9]+)$/\3 \4 \1 \2/p' | awk '{ print $1, $2, $1 + $3 - 1, $2 + $4 - 1 }'; }
caterpillar() { box_of 'rgb(0,128,0)'; }
drawn() { [ -n "$(caterpillar)" ]; }
wait_for 60 "the caterpillar to be drawn" drawn
read -r left0 _ _ _ < <(caterpillar)
echo "waiting caterpillar: $(caterpillar)"

xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window"
xdotool key --window "$window" Return
started_box=$(caterpillar)
crawled() { [ "$(caterpillar)" != "$started_box" ]; }
wait_for 60 "the caterpillar to crawl" crawled

# Held on the field, well away from START (a card may lie there: it is the field's too).
xdotool mousemove --window "$window" 60 200
xdotool mousedown 1
went_left() { read -r left _ _ _ < <(caterpillar) && [ "$left" -lt $((left0 - 4)) ]; }
wait_for 90 "the held field to swing the caterpillar left of its column" went_left
xdotool mouseup 1
echo "held: the caterpillar went left to $(caterpillar)"
kill -0 "$game_pid" || fail "the game died: $(cat "$work/game.log")"
echo "1 passed, 0 failed"

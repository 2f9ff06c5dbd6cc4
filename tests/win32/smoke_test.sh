#!/usr/bin/env bash
# Plays the Windows game under Wine on a virtual X display, as a player would: START by Enter,
# Z held down to steer, the mouse button held on the field to steer, a game over, the close box.
# First the probed build, which logs what the window does so that every wait is on an event and
# every picture can be checked against the rules' positions; then the game itself, judged by what
# it shows on screen.
# Usage: smoke_test.sh GAME.exe PROBED.exe WORK_DIR   (needs DISPLAY and WINEPREFIX, as CTest gives)
set -euo pipefail
game=$1 probed=$2 work=$3
mkdir -p "$work"
log=$work/window.log
screen=$work/screen.png
rm -f "$log" "$screen"
lib=$(dirname "$0")/../../scripts/lib
source "$lib/wait_for.sh"
source "$lib/screen.sh"
[[ -n ${DISPLAY:-} && -n ${WINEPREFIX:-} ]] || fail "needs DISPLAY and a WINEPREFIX in virtual desktop mode"
failure_details() {
    [[ -f $log ]] && { echo "--- the window's last words:"; tail -n 12 "$log"; }
    [[ -f $screen ]] && echo "--- last screenshot: $screen"
}
logged() { grep -q -F -- "$1" "$log" 2>/dev/null; }
count() { grep -c -F -- "$1" "$log" 2>/dev/null || true; }
at_least() { (($(count "$1") >= $2)); }
# Playfield units to client pixels (the field is 4500 units on each axis over 294 x 275 pixels).
px_x() { echo $(($1 * 294 / 4500)); }
px_y() { echo $(($1 * 275 / 4500)); }
# The last place the window was told to draw a sprite: "X Y" in units.
last_place() { grep -F "moveSprite($1, " "$log" | tail -n 1 | sed -E 's/.*\(.*, (-?[0-9]+), (-?[0-9]+)\)$/\1 \2/'; }
exited() { ! kill -0 "$1" 2>/dev/null; }
pid=
# Whatever happens, no window outlives the test.
trap 'if [[ -n $pid ]]; then kill "$pid" 2>/dev/null || true; fi' EXIT

# The caterpillar is on screen where the rules put it: tail dark green, head with its left eye.
caterpillar_at() { # CLIENT_X CLIENT_Y HEAD_X HEAD_Y TAIL_X TAIL_Y (units)
    shoot
    local hx=$(($1 + $(px_x "$3"))) hy=$(($2 + $(px_y "$4"))) tx=$(($1 + $(px_x "$5"))) ty=$(($2 + $(px_y "$6")))
    [[ $(pixel $((tx + 13)) $((ty + 12))) == "srgb(0,128,0)" ]] &&
        [[ $(pixel $((hx + 1 + 4)) $((hy + 1 + 8))) == "srgb(0,0,0)" ]] &&
        [[ $(pixel $((hx + 1 + 20)) $((hy + 1 + 18))) == "srgb(0,128,0)" ]]
}

echo "== the probed window"
TOLMARO_SMOKE_LOG=$(winepath -w "$log") wine "$probed" &
pid=$!
wait_for 60 "the window to be shown" logged "shown frame"
# The close box is found by asking the shown window, so its line comes a moment later.
wait_for 60 "the window to tell where its close box is" logged "closebox"
read -r client_x client_y < <(sed -nE 's/.* client (-?[0-9]+) (-?[0-9]+)$/\1 \2/p' "$log")
read -r close_x close_y < <(sed -nE 's/.*closebox (-?[0-9]+) (-?[0-9]+)$/\1 \2/p' "$log")

wait_for 60 "the light-green field at the window's client area" field_at
[[ $(field_at) == "$client_x $client_y" ]] || fail "the field is not where the window says its client area is"
wait_for 60 "tail above head at their first places" caterpillar_at "$client_x" "$client_y" 1000 1400 1000 1000
echo "field and caterpillar on screen at client ($client_x, $client_y)"

# Make the window the one the keyboard talks to, by its title bar, then play.
xdotool mousemove $((client_x + 100)) "$close_y" click 1
xdotool key Return
wait_for 60 "START by Enter" logged "setStartButtonVisible(false)"
logged "setTickPeriod(1)" || fail "Enter hid START but started no tick"

xdotool keydown z
wait_for 60 "Z to repeat while held" at_least "key 90 " 6
xdotool keyup z
presses=$(count "key 90 ")
headings=$(grep -F "key 90 " "$log" | awk '{print $5}' | paste -sd' ')
echo "one held Z gave $presses key-downs; headings before each: $headings"
grep -F "key 90 " "$log" | awk 'NR > 1 && $5 <= last { bad = 1 } { last = $5 } END { exit bad }' ||
    fail "every Z press must swing the head further"
steered() { read -r hx _ < <(last_place veka) && read -r tx _ < <(last_place veks) && ((hx != tx)); }
wait_for 60 "the head to swing off the straight line" steered

# The field held with the mouse is Z held: a key-down at once, then the repeats, until released.
before=$(count "key 90 ")
xdotool mousemove $((client_x + 60)) $((client_y + 200)) mousedown 1
wait_for 30 "the field held with the mouse to repeat Z" at_least "key 90 " $((before + 6))
xdotool mouseup 1
echo "the field held with the mouse gave $(($(count "key 90 ") - before)) key-downs of Z"

# The tick rate, from the window's own clock: one head move per tick, after the one that placed
# the head before START.
wait_for 60 "two seconds of ticks" at_least "moveSprite(veka, " 131
grep -F "moveSprite(veka, " "$log" | tail -n +2 | awk 'NR == 1 { first = $1 } { last = $1; n = NR }
    END { printf "measured tick rate under Wine: %.2f ticks/s over %d ticks\n", (n - 1) / ((last - first) / 1e6), n - 1 }'

# Drop the bird on the head: one GAME OVER box, and no tick while it is open.
xdotool key b
wait_for 60 "the GAME OVER message" logged ", GAME OVER)"
wait_for 60 "Timer1 to ring while the message is open" at_least "tick held" 10
(($(count "showMessage(") == 1)) || fail "more than one GAME OVER message"
wait_for 60 "the GAME OVER box on screen" xdotool search --name '^GAME OVER$'
(($(xdotool search --name '^GAME OVER$' | wc -l) == 1)) || fail "more than one GAME OVER box on screen"
echo "one GAME OVER box: $(grep -F "showMessage(" "$log" | sed -E 's/^[0-9]+ //')"
read -r head_x head_y < <(last_place veka)
read -r tail_x tail_y < <(last_place veks)

xdotool key Return
wait_for 60 "OK to close the message" logged "message dismissed"
wait_for 60 "the game to stop" logged "setTickPeriod(0)"
wait_for 60 "the caterpillar where the last tick drew it" \
    caterpillar_at "$client_x" "$client_y" "$head_x" "$head_y" "$tail_x" "$tail_y"
echo "caterpillar on screen at head ($head_x, $head_y), tail ($tail_x, $tail_y)"

xdotool key Return
wait_for 60 "START again after the game over" at_least "setTickPeriod(1)" 2
xdotool mousemove "$close_x" "$close_y" click 1
wait_for 60 "the close box to end the program" exited "$pid"
status=0
wait "$pid" || status=$?
((status == 0)) || fail "the program ended with status $status"
echo "closed while running, exit status 0"

echo "== the game itself"
log=$work/game.log  # the game writes none: only the screen tells
wine "$game" &
pid=$!
wait_for_field 60
wait_for 60 "tail above head at their first places" caterpillar_at "$gx" "$gy" 1000 1400 1000 1000
xdotool mousemove $((gx + 100)) $((gy + close_y - client_y)) click 1
xdotool key Return
moved() { shoot && [[ $(pixel $((gx + 65 + 13)) $((gy + 61 + 12))) != "srgb(0,128,0)" ]]; }
wait_for 60 "the caterpillar to crawl after Enter" moved
xdotool mousemove $((gx + close_x - client_x)) $((gy + close_y - client_y)) click 1
wait_for 60 "the close box to end the game" exited "$pid"
status=0
wait "$pid" || status=$?
((status == 0)) || fail "the game ended with status $status"
echo "the game: field, caterpillar, Enter, close box: exit status 0"

#!/usr/bin/env bash
# The real program on a real Wayland compositor: Weston, headless, drawing with pixman. Its
# screenshots show the light-green field at its size, and above it a title bar with the window's
# icon, its caption and a close box only (no minimize, no maximize); the window tells the
# compositor its caption, the desktop entry's id as app id and one fixed size. Headless Weston has
# no keyboard or pointer to drive, so the game is looked at, not played, and ended by a signal.
# Usage: wayland_weston.sh PATH/TO/tolmaro PATH/TO/ID.desktop
set -euo pipefail
game=$1
desktop_id=$(basename "$2" .desktop)
work=$(mktemp -d)
weston_pid="" game_pid=""
cleanup() {
    [ -z "$game_pid" ] || kill "$game_pid" 2>/dev/null || true
    [ -z "$weston_pid" ] || kill "$weston_pid" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf --one-file-system "$work"
}
trap cleanup EXIT
trap "exit 1" INT TERM
source "$(dirname "$0")/../../scripts/lib/wait_for.sh"
# The game's own words, without the protocol log, when a wait is in vain.
field=""
failure_details() {
    [ -z "$field" ] || echo "the field in the last screenshot: $field"
    [ ! -f "$work/game.log" ] || grep -v '^\[' "$work/game.log" | head -n 20
}
require_tools weston weston-screenshooter convert

unset DISPLAY
export XDG_RUNTIME_DIR="$work/runtime" WAYLAND_DISPLAY=tolmaro-test
mkdir -m 700 "$XDG_RUNTIME_DIR" "$work/shots"
# --debug lets weston-screenshooter photograph the output.
weston --backend=headless-backend.so --use-pixman --debug --idle-time=0 --socket="$WAYLAND_DISPLAY" \
    >"$work/weston.log" 2>&1 &
weston_pid=$!
wait_for 60 "Weston's socket" test -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY"

# WAYLAND_DEBUG logs every request the game makes of the compositor.
QT_QPA_PLATFORM=wayland WAYLAND_DEBUG=client "$game" >"$work/game.log" 2>&1 &
game_pid=$!

# The latest screenshot, and in field the light-green box "WxH+X+Y".
shoot() {
    rm -f "$work"/shots/*.png
    (cd "$work/shots" && weston-screenshooter >/dev/null 2>&1) || return 1
    local shots=("$work"/shots/*.png)
    shot=${shots[0]}
    [ -f "$shot" ] || return 1
    field=$(convert "$shot" -fill black +opaque '#80FF80' -format '%@' info: 2>/dev/null)
    [[ $field =~ ^[0-9]+x[0-9]+\+[0-9]+\+[0-9]+$ ]] && [ "${field%%+*}" != 0x0 ]
}
shown_or_ended() { ! kill -0 "$game_pid" 2>/dev/null || shoot; }
wait_for 120 "the field on Weston's screen" shown_or_ended
kill -0 "$game_pid" 2>/dev/null || fail "the game ended"
# The frame is the game's own drawing: wait for all of it, the field at its size and the title
# bar above it with the icon's green at its left, and judge that one screenshot.
icon_in_bar() {
    convert "$shot" -crop "48x26+${left}+$((top - 28))" +repage -fill black +opaque '#008000' -format '%[fx:mean > 0.05]' info:
}
drawn_in_full() {
    shoot && [ "${field%%+*}" = 294x275 ] && IFS=x+ read -r width _ left top <<<"$field" && [ "$top" -ge 30 ] &&
        [ "$(icon_in_bar)" = 1 ]
}
wait_for 60 "the field at 294x275 under a title bar with the window's icon" drawn_in_full
echo "the field: $field"

# The title bar: the strip just above the field, across its width. Its ink is whatever differs
# plainly from the bar's own colour; printed as one line per column: "x inked(0/1)".
convert "$shot" -crop "${width}x26+${left}+$((top - 28))" +repage -depth 8 txt:- |
    sed -nE 's/^([0-9]+),([0-9]+):.*#([0-9A-F]{6}).*/\1 \2 \3/p' >"$work/bar"
bar_colour=$(awk '{ n[$3]++ } END { for (c in n) if (n[c] > best) { best = n[c]; colour = c } print colour }' "$work/bar")
awk -v bar="$bar_colour" 'function v(h, i) { return 16 * (index("0123456789ABCDEF", substr(h, i, 1)) - 1) + index("0123456789ABCDEF", substr(h, i + 1, 1)) - 1 }
    { d = v($3, 1) - v(bar, 1); e = v($3, 3) - v(bar, 3); f = v($3, 5) - v(bar, 5)
      if (d * d + e * e + f * f > 60 * 60) ink[$1] = 1; seen[$1] = 1 }
    END { for (x in seen) print x, (x in ink) ? 1 : 0 }' "$work/bar" | sort -n >"$work/columns"
# Runs of inked columns in a stretch of the bar, gaps of a few columns bridged.
marks_between() {
    awk -v from="$1" -v to="$2" '$1 >= from && $1 < to {
        if ($2) { if (!inside || $1 - last > 3) runs++; inside = 1; last = $1 } }
        END { print runs + 0 }' "$work/columns"
}
inked_between() { awk -v from="$1" -v to="$2" '$1 >= from && $1 < to && $2 { n++ } END { print n + 0 }' "$work/columns"; }
icon=$(icon_in_bar)
caption=$(inked_between $((width / 3)) $((2 * width / 3)))
buttons=$(marks_between $((2 * width / 3)) "$width")
echo "title bar: icon $icon, caption $caption inked columns, boxes at the right $buttons"
[ "$icon" = 1 ] || fail "the title bar shows no window icon at its left"
[ "$caption" -ge 20 ] || fail "the title bar shows no caption in its middle"
[ "$buttons" -eq 1 ] || fail "the title bar shows $buttons boxes at its right, not a close box alone"

# What the window told the compositor.
log=$work/game.log
grep -qE "set_title\(\"Tolmaro\"\)" "$log" || fail "the window's title is not \"Tolmaro\""
grep -qE "set_app_id\(\"$desktop_id\"\)" "$log" ||
    fail "the window's app id is $(grep -oE 'set_app_id\([^)]*\)' "$log" | tail -n1), not the desktop entry's $desktop_id"
min=$(grep -oE 'set_min_size\([0-9]+, [0-9]+\)' "$log" | tail -n1 | grep -oE '[0-9]+, [0-9]+')
max=$(grep -oE 'set_max_size\([0-9]+, [0-9]+\)' "$log" | tail -n1 | grep -oE '[0-9]+, [0-9]+')
[[ -n $min && $min == "$max" ]] || fail "the window's size is not fixed: least ($min), most ($max)"
echo "the window: title Tolmaro, app id $desktop_id, fixed at $min"
echo "1 passed, 0 failed"

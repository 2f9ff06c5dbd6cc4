#!/usr/bin/env bash
# The field held with the mouse on a real Wayland compositor: Weston nested in a virtual X display,
# driven by xdotool as a player drives it. The player takes START, presses the button on the field,
# moves a little while still on it and lets go. The window stays where it is (the field is no
# handle to drag it by), and once the button is up the caterpillar crawls straight again.
# Usage: field_hold_weston.sh PATH/TO/tolmaro
set -euo pipefail
game=$1
here=$(dirname "$0")
source "$here/../../scripts/lib/virtual_display.sh"
screen=$work/shot.png
source "$here/../../scripts/lib/screen.sh"
source "$here/nested_weston.sh"
require_tools Xvfb weston xdotool import convert
trap 'stop_weston; cleanup' EXIT
failure_details() { grep -v '^\[' "$work/game.log" 2>/dev/null | tail -n 20; }

start_nested_weston tolmaro-hold-test

# field: the light-green field's box on the screen, "WxH+X+Y".
field() { shoot && convert "$screen" -fill black +opaque 'srgb(128,255,128)' -format '%@' info:; }
# heading: the size of the caterpillar's box on the field, which changes as its head swings.
heading() { place | cut -d+ -f1; }

QT_QPA_PLATFORM=wayland "$game" >"$work/game.log" 2>&1 &
game_pid=$!
shown() { box=$(field) && [[ $box == 294x275+* ]]; }
wait_for 120 "the game's field on Weston's screen" shown
IFS=x+ read -r fw fh fx fy <<<"$box"
echo "the field: $box"

# START lies at the field's bottom-right corner.
point_at $((fx + fw - 30)) $((fy + fh - 20))
xdotool click 1
# place: the caterpillar's box on the field, "WxH+X+Y".
place() { shoot && convert "$screen" -crop "$box" +repage -fill black +opaque 'srgb(0,128,0)' -format '%@' info:; }
start_place=$(place)
moved() { [ "$(place)" != "$start_place" ]; }
wait_for 60 "the caterpillar to crawl after START" moved

# Held on the field, left of centre and away from START; moved a little on it; let go.
cx=$((fx + fw / 3)) cy=$((fy + fh / 2))
point_at "$cx" "$cy"
xdotool mousedown 1
sleep 0.5
for step in 1 2 3 4 5 6 7 8 9 10; do
    xdotool mousemove $((cx + step * 4)) $((cy - step * 4))
    sleep 0.1
done
sleep 0.5
xdotool mouseup 1
echo "held from ($cx,$cy) to ($((cx + 40)),$((cy - 40))) and let go"

kill -0 "$game_pid" 2>/dev/null || fail "the game died while the field was held"
after=$(field)
[ "$after" = "$box" ] || fail "the window moved while the field was held: the field went from $box to $after"
echo "the window stayed where it was"

# Let go, the head swings no more: the caterpillar's box keeps its size over five shots some two
# seconds long, give or take the crawl's rounding (a hold still going swings it a good way round
# in that time). A wall may turn it once, a card may hide a piece of it: then the next five judge.
straight() {
    local sizes="" shot
    for shot in 1 2 3 4 5; do
        sizes+="$(heading) "
        sleep 0.4
    done
    echo "the caterpillar's box, shot by shot: $sizes" >"$work/sizes"
    # A pixel either way is the crawl's rounding; the swing of a hold moves it by ten and more.
    tr ' ' '\n' <<<"$sizes" | awk -F x 'NF == 2 { n++; if (!w0 || $1 < w0) w0 = $1; if ($1 > w1) w1 = $1
        if (!h0 || $2 < h0) h0 = $2; if ($2 > h1) h1 = $2 } END { exit !(n == 5 && w1 - w0 <= 3 && h1 - h0 <= 3) }'
}
poll 120 straight || fail "the caterpillar kept turning after the button was let go ($(cat "$work/sizes"))"
cat "$work/sizes"
echo "1 passed, 0 failed"

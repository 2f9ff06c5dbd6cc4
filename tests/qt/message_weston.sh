#!/usr/bin/env bash
# The end-of-game message on a real Wayland compositor with a pointer: Weston nested in a virtual X
# display, driven by xdotool as a player drives it. The message's title bar shows its icon, the
# title in full and a close box alone; whatever else a curious player clicks on it, and wherever
# the pointer goes, the game lives on; Enter dismisses it, and the game window's own close box
# ends the program with status 0, with the message open too.
# The game itself leaves as promptly, round after round: Qt can hang taking its Wayland
# connection down once the window is gone.
# Usage: message_weston.sh PATH/TO/game_over_window PATH/TO/tolmaro
set -euo pipefail
driver=$1
game=$2
here=$(dirname "$0")
source "$here/../../scripts/lib/virtual_display.sh"
screen=$work/shot.png
source "$here/../../scripts/lib/screen.sh"
source "$here/nested_weston.sh"
source "$here/title_bar.sh"
require_tools Xvfb weston xdotool import convert
trap 'stop_weston; cleanup' EXIT
failure_details() { cat "$work/game.log" 2>/dev/null | grep -v '^\[' | tail -n 20; }

start_nested_weston tolmaro-message-test

bar_colour='srgb(239,239,239)'
title_bar=34
alive() { kill -0 "$game_pid" 2>/dev/null; }
said() { grep -qx "$1" "$work/game.log"; }

# start_game: the window at its end-of-game message.
start_game() {
    QT_QPA_PLATFORM=wayland "$driver" >"$work/game.log" 2>&1 &
    game_pid=$!
    wait_for 120 "the end-of-game message" said "message open"
}
# find_message: the message's frame on the screen, its inside plain window colour framed by its
# border and clear of the game's window: mx my mw mh (the inside).
find_message() {
    shoot || return 1
    local box
    box=$(convert "$screen" -fill black +opaque "$bar_colour" -define connected-components:verbose=true \
        -define connected-components:area-threshold=400 -connected-components 4 null: |
        awk -v c="$bar_colour" '$NF == c { split($2, g, /[x+]/); if (g[2] > 60 && $4 > best) { best = $4; b = g[1] " " g[2] " " g[3] " " g[4] } } END { print b }')
    [ -n "$box" ] && read -r mw mh mx my <<<"$box"
}
# ended_with STATUS: the program has ended, with that status.
ended_with() {
    wait_for 60 "the game to end" eval '! alive'
    local status=0
    wait "$game_pid" || status=$?
    game_pid=""
    [ "$status" -eq "$1" ] || fail "the game ended with status $status, not $1"
}
# point_and_click X Y CLICKS: the pointer to (X, Y), then the left button.
point_and_click() {
    point_at "$1" "$2"
    xdotool click --repeat "$3" 1
}
# The game window's close box: right end of the title bar above the field.
click_game_close_box() {
    local field
    shoot
    field=$(convert "$screen" -fill black +opaque 'srgb(128,255,128)' -format '%@' info:)
    IFS=x+ read -r fw _ fx fy <<<"$field"
    point_and_click $((fx + fw - 17)) $((fy - title_bar / 2)) 1
}

start_game
wait_for 60 "the message on Weston's screen" find_message
echo "the message: ${mw}x${mh} at ($mx,$my)"
cp "$screen" "$work/message.png"
mapfile -t runs < <(ink_runs "$work/message.png" "${mw}x$((title_bar - 4))+${mx}+$((my + 2))")
echo "its title bar's marks: ${runs[*]/%/;}"

# A curious player: every mark at the right of the title bar but the last, then a double click on
# the title, then the pointer over OK and around. Qt's own frame would maximize or minimize here.
for run in "${runs[@]}"; do
    read -r first last <<<"$run"
    if [ "$first" -gt $((mw / 2)) ] && [ "$run" != "${runs[-1]}" ]; then
        point_and_click $((mx + (first + last) / 2)) $((my + title_bar / 2)) 1
    fi
done
point_and_click $((mx + mw / 2)) $((my + title_bar / 2)) 2
for spot in 1 2 3 4; do
    find_message || break
    xdotool mousemove $((mx + mw / 2)) $((my + mh - 20)) mousemove $((mx + spot * mw / 5)) $((my + mh / 2))
done
poll 2 eval '! alive' || true
alive || fail "the game died while the pointer was on its message"
find_message || fail "the message vanished"

# What its frame shows: the icon, the title in full, one close box.
[ "${#runs[@]}" -eq 3 ] || fail "the message's title bar shows ${#runs[@]} marks (${runs[*]}), not an icon, a title and a close box"
read -r _ icon_end <<<"${runs[0]}"
read -r title_first title_last <<<"${runs[1]}"
read -r box_first _ <<<"${runs[2]}"
[ $((title_first - icon_end)) -ge 8 ] && [ $((box_first - title_last)) -ge 8 ] ||
    fail "the title runs from column $title_first to $title_last, too close to the icon ($icon_end) or the close box ($box_first): cut off"
[ $((title_last - title_first)) -ge 50 ] || fail "the title is $((title_last - title_first + 1)) columns wide: not \"GAME OVER\" in full"
echo "the title shows in full: columns $title_first-$title_last between the icon and the close box"

# Enter dismisses it, as OK; the game is ready for the next one; its close box ends the program.
point_and_click $((mx + mw / 2)) $((my + title_bar / 2)) 1
xdotool key Return
wait_for 60 "the message to close after Enter" said "message closed"
click_game_close_box
ended_with 0
echo "Enter took the message away, and the game's close box ended the program with status 0"

# The game's close box while the message is open.
start_game
wait_for 60 "the message on Weston's screen" find_message
click_game_close_box
ended_with 0
echo "with the message open, the game's close box ended the program with status 0"

for round in 1 2 3 4 5; do
    QT_QPA_PLATFORM=wayland "$game" >"$work/game.log" 2>&1 &
    game_pid=$!
    shown() { shoot && convert "$screen" -fill black +opaque 'srgb(128,255,128)' -format '%@' info: | grep -q '^294x275+'; }
    wait_for 120 "the game's field on Weston's screen" shown
    click_game_close_box
    ended_with 0
done
echo "the game itself: its close box ended it with status 0, five times out of five"
echo "1 passed, 0 failed"

#!/usr/bin/env bash
# The end-of-game message under a real X11 window manager, openbox: its title bar shows the title
# in full; the window manager's close ends the program with status 0 while the message is open;
# Enter and the message's own close box each dismiss it, and the game goes on to its next round.
# Usage: message_openbox.sh PATH/TO/game_over_window
set -euo pipefail
driver=$1
here=$(dirname "$0")
source "$here/../../scripts/lib/virtual_display.sh"
screen=$work/shot.png
source "$here/../../scripts/lib/screen.sh"
source "$here/openbox.sh"
source "$here/title_bar.sh"
require_tools Xvfb openbox wmctrl xdotool xprop xwininfo import convert
trap 'stop_openbox; cleanup' EXIT
failure_details() { tail -n 20 "$work/game.log" 2>/dev/null; }
start_openbox_desktop

alive() { kill -0 "$game_pid" 2>/dev/null; }
said() { grep -qx "$1" "$work/game.log"; }
window_named() { xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n1; }
start_game() {
    QT_QPA_PLATFORM=xcb "$driver" >"$work/game.log" 2>&1 &
    game_pid=$!
    wait_for 120 "the end-of-game message" said "message open"
    found() { game=$(window_named Tolmaro) && message=$(window_named "GAME OVER") && [ -n "$game" ] && [ -n "$message" ]; }
    wait_for 60 "the game's window and its message on the display" found
}
ended_with() {
    wait_for 60 "the game to end" eval '! alive'
    local status=0
    wait "$game_pid" || status=$?
    game_pid=""
    [ "$status" -eq "$1" ] || fail "the game ended with status $status, not $1"
}

# The title bar openbox draws above the message, read off a screenshot: the icon, the title and
# the boxes, each a run of inked columns.
start_game
framed() { xprop -id "$message" _NET_FRAME_EXTENTS | grep -q '= '; }
wait_for 60 "openbox to frame the message" framed
IFS=', ' read -r left right top _ < <(xprop -id "$message" _NET_FRAME_EXTENTS | sed 's/.*= //')
x=$(xwininfo -id "$message" | sed -n 's/.*Absolute upper-left X: *//p')
y=$(xwininfo -id "$message" | sed -n 's/.*Absolute upper-left Y: *//p')
width=$(xwininfo -id "$message" | sed -n 's/.*Width: *//p')
strip="$((width + left + right))x$((top - 4))+$((x - left))+$((y - top + 2))"
title_drawn() { shoot && mapfile -t runs < <(ink_runs "$screen" "$strip") && [ "${#runs[@]}" -ge 2 ]; }
wait_for 60 "openbox to draw the message's title bar" title_drawn
echo "the message's title bar ($strip): ${runs[*]/%/;}"
# The title: the widest run. Openbox cuts a title that does not fit short with an ellipsis at
# the boxes' very edge; in full, it stands clear of the icon and the boxes.
read -r first last next < <(printf '%s\n' "${runs[@]}" |
    awk '{ f[NR] = $1; l[NR] = $2 } END { for (i = 1; i <= NR; i++) if (l[i] - f[i] > l[b] - f[b] || !b) b = i
          print f[b], l[b], (b < NR ? f[b + 1] : 99999) }')
[ $((last - first)) -ge 50 ] || fail "the title is $((last - first + 1)) columns wide: not \"GAME OVER\" in full"
[ $((next - last)) -ge 8 ] || fail "the title runs into the title bar's boxes (columns $first-$last, the next mark at $next): cut short"
echo "the title shows in full: columns $first-$last"

# The window manager's close, on the game's window, with the message open.
wmctrl -i -c "$game"
ended_with 0
echo "with the message open, the window manager's close ended the program with status 0"

# Enter dismisses the message, as OK; the game goes on, and closes as ever.
start_game
xdotool windowactivate --sync "$message" 2>/dev/null || true
xdotool key Return
wait_for 60 "the message to close after Enter" said "message closed"
alive || fail "the game ended when the message was dismissed"
wmctrl -i -c "$game"
ended_with 0
echo "Enter took the message away; the window manager's close then ended the program with status 0"

# The message's own close box dismisses it the same way.
start_game
wmctrl -i -c "$message"
wait_for 60 "the message to close after its close box" said "message closed"
alive || fail "the game ended when the message's close box was used"
wmctrl -i -c "$game"
ended_with 0
echo "the message's close box took it away; the game went on until its window was closed"
echo "1 passed, 0 failed"

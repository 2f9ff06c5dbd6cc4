#!/usr/bin/env bash
# Started where there is no session bus (su, ssh -X: no DBUS_SESSION_BUS_ADDRESS, no runtime
# folder), the game asks nobody to start one: it plays, closes with status 0, and leaves no process
# running and no file behind in the player's home.
# Usage: no_session_bus.sh PATH/TO/tolmaro PATH/TO/wm_close
set -euo pipefail
game=$1
wm_close=$2
source "$(dirname "$0")/../../scripts/lib/virtual_display.sh"
source "$(dirname "$0")/../../scripts/lib/screen.sh"
require_tools Xvfb xdotool dbus-launch import convert
start_virtual_display
failure_details() { tail -n 5 "$work/game.log" 2>/dev/null; }

home="$work/home"
mkdir -p "$home"
# Whatever the run starts carries its home in its environment.
started_by_run() {
    local pid
    for pid in $(pgrep -x 'dbus-launch|dbus-daemon' || true); do
        tr '\0' '\n' <"/proc/$pid/environ" 2>/dev/null | grep -qx "HOME=$home" && echo "$pid $(cat "/proc/$pid/comm")"
    done
    true
}
env -u DBUS_SESSION_BUS_ADDRESS -u XDG_RUNTIME_DIR HOME="$home" QT_QPA_PLATFORM=xcb "$game" >"$work/game.log" 2>&1 &
game_pid=$!
wait_for 120 "the Tolmaro window" find_window
wait_for 60 "the field to be drawn" field_at
"$wm_close" "$window"
wait_for 60 "the game to end" eval '! kill -0 "$game_pid" 2>/dev/null'
status=0
wait "$game_pid" || status=$?
game_pid=""
left=$(started_by_run)
# Clear up after a failing game, then judge.
for pid in $(awk '{ print $1 }' <<<"$left"); do kill "$pid" 2>/dev/null || true; done
[ "$status" -eq 0 ] || fail "the game ended with status $status"
[ -z "$left" ] || fail "the game left running: $left"
files=$(cd "$home" && find . -mindepth 1 ! -path './.cache' ! -path './.cache/fontconfig*' | head)
[ -z "$files" ] || fail "the game left in the home: $files"
echo "no session bus: the game asked for none, and left no process and no file"
echo "1 passed, 0 failed"

#!/usr/bin/env bash
# The program reads and writes no files, keeps no settings and uses no network: the real game on a
# virtual X display under strace, started, steered and left running for a while, then stopped.
# Fails on any file it opens for writing or creates, renames or removes (the toolkit's own font
# and shader caches aside), on any listening or bound socket, and on any connection it makes to
# anything but the X display (and the desktop's session bus, when one is set).
# Usage: keeps_to_itself.sh PATH/TO/tolmaro
set -euo pipefail
game=$1
source "$(dirname "$0")/../../../scripts/lib/virtual_display.sh"
source "$(dirname "$0")/../../../scripts/lib/screen.sh"
require_tools Xvfb xdotool strace pgrep import convert
start_virtual_display

# A home of its own, so that whatever the toolkit caches lands where we can name it.
export HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime"
mkdir -p "$HOME" && mkdir -m 700 "$XDG_RUNTIME_DIR"
caches="^($HOME/\\.cache/(fontconfig|mesa_shader_cache)|/dev/null |/dev/dri/)"

QT_QPA_PLATFORM=xcb strace -f -qq -s 256 -o "$work/trace" \
    -e trace=open,openat,creat,rename,renameat,renameat2,unlink,unlinkat,mkdir,mkdirat,socket,bind,listen,connect \
    "$game" >"$work/game.log" 2>&1 &
game_pid=$!

wait_for 120 "the Tolmaro window" find_window
# A game: START by Enter, some steering, and a good stretch of play, each step judged by what the
# window shows.
caterpillar_box() { shoot "$window" &&
    convert "$screen" -fill black +opaque 'rgb(0,128,0)' -format '%@' info: 2>/dev/null; }
drawn() { find_window && first_box=$(caterpillar_box) && [[ $first_box =~ ^[0-9]+x[0-9]+ ]]; }
wait_for 120 "the caterpillar to be drawn" drawn
xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window" 2>/dev/null || true
# Enter again on every look until the game runs: once it does, Enter means nothing.
started() { xdotool key --window "$window" Return 2>/dev/null; [ "$(caterpillar_box)" != "$first_box" ]; }
wait_for 60 "START by Enter" started
xdotool key --window "$window" --repeat 20 --delay 20 z 2>/dev/null
# Twenty looks in a row, each with the caterpillar somewhere new.
last_box="" new_places=0
crawled_a_while() {
    local box
    box=$(caterpillar_box) || return 1
    if [ "$box" != "$last_box" ]; then
        last_box=$box
        new_places=$((new_places + 1))
    fi
    [ "$new_places" -ge 20 ]
}
wait_for 120 "the caterpillar to crawl for a while" crawled_a_while
kill -0 "$game_pid" || fail "the game died: $(cat "$work/game.log")"
# Stop the game itself; strace, its parent, ends with it.
kill "$(pgrep -P "$game_pid")"
wait "$game_pid" 2>/dev/null || true
game_pid=""

trace="$work/trace"
grep -q 'connect(.*X11-unix/X'"$display_number"'".*= 0' "$trace" || fail "the trace shows no connection to the display"

problems=$(
    # Opened for writing, created or truncated, and it worked.
    grep -E '(open|openat|creat)\(' "$trace" | grep -E 'O_WRONLY|O_RDWR|O_CREAT|O_TRUNC|O_APPEND|creat\(' |
        grep -vE '= -1 ' | sed -E 's/.*"([^"]*)".*/\1 &/' | grep -vE "$caches" || true
    # Files or directories made, renamed or removed.
    grep -E '(rename|renameat|renameat2|unlink|unlinkat|mkdir|mkdirat)\(' "$trace" | grep -vE '= -1 ' |
        grep -vE "\"$HOME/\\.cache/(fontconfig|mesa_shader_cache)" || true
    # Listening, or a socket bound to an address.
    grep -E '(listen|bind)\(' "$trace" | grep -vE 'AF_NETLINK' || true
    # Connections that were made, to anything but the display or the session bus.
    bus=${DBUS_SESSION_BUS_ADDRESS:-}
    bus_path=$(sed -nE 's/.*(path|abstract)=([^,;]*).*/\2/p' <<<"$bus")
    grep -E 'connect\(' "$trace" | grep -vE '= -1 E(NOENT|CONNREFUSED|ACCES)' |
        grep -vE "X11-unix/X$display_number\"" | { if [ -n "$bus_path" ]; then grep -vF "$bus_path"; else cat; fi; } || true
)
if [ -n "$problems" ]; then
    echo "$problems" >&2
    fail "the game touched files or the network"
fi
echo "ok: $(grep -c . "$trace") traced calls, only the display"

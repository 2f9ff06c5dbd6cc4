#!/usr/bin/env bash
# The program reads and writes no files, keeps no settings, uses no network and takes no command
# line: the real game on a virtual X display under strace, given the toolkit's options for a VNC
# server and a TUIO touch listener, started, steered and left running for a while, then closed as a
# player closes it, by the window manager's close request. Run as a player's session may leave it:
# no XDG_RUNTIME_DIR. Fails unless the window opens on the display and the game ends with status 0;
# fails on any file it opens for writing or creates, renames or removes (the toolkit's own font and
# shader caches aside), on any listening or bound socket, on any connection it makes or tries to
# anything but the X display (and the desktop's session bus, when one is set), and on anything it
# sends to an address of its choosing.
# Usage: keeps_to_itself.sh PATH/TO/tolmaro PATH/TO/wm_close
set -euo pipefail
game=$1
wm_close=$2
source "$(dirname "$0")/../../../scripts/lib/virtual_display.sh"
source "$(dirname "$0")/../../../scripts/lib/screen.sh"
source "$(dirname "$0")/../../../scripts/lib/close_box.sh"
require_tools Xvfb xdotool strace import convert
start_virtual_display

# A home and a temporary folder of its own, so that whatever the toolkit keeps lands where we can
# name it. Without XDG_RUNTIME_DIR, Qt makes itself a private runtime folder in the temporary
# folder to look for a file there: allowed, as long as it stays empty.
export HOME="$work/home" TMPDIR="$work/tmp"
unset XDG_RUNTIME_DIR
mkdir -p "$HOME" "$TMPDIR"
runtime="$TMPDIR/runtime-$(id -un)"
caches="^($HOME/\\.cache/(fontconfig|mesa_shader_cache)|/dev/null |/dev/dri/)"

# strace follows every process the game starts and notes how each ends. Where no session bus is
# set, D-Bus starts one for the display (dbus-launch, when installed) at the toolkit's first call:
# it outlives the game, and lives as long as the display. So the test watches the game's own
# process, strace's child, and not strace, which ends only once that bus has gone too.
QT_QPA_PLATFORM=xcb strace -f -q -s 256 -o "$work/trace" \
    -e trace=execve,clone,clone3,fork,vfork,open,openat,creat,rename,renameat,renameat2,unlink,unlinkat,mkdir,mkdirat,socket,bind,listen,accept,accept4,connect,sendto,sendmsg,sendmmsg \
    "$game" -platform vnc -plugin tuiotouch >"$work/game.log" 2>&1 &
strace_pid=$!
game_started() { game_pid=$(pgrep -P "$strace_pid" | head -n1) && [ -n "$game_pid" ]; }
wait_for 60 "strace to start the game" game_started
# Once the game has gone, the display goes, as at the end of a player's session, taking any bus
# started for it; then strace has written all it saw, down to how the game ended.
read_game_status() {
    kill "$xvfb_pid"
    xvfb_pid=""
    strace_done() { ! kill -0 "$strace_pid" 2>/dev/null; }
    wait_for 60 "strace to finish once the game and its display had gone" strace_done
    wait "$strace_pid" || true
    game_status=$(sed -nE "s/^$game_pid +\+\+\+ (exited with ([0-9]+)|(killed by .*)) \+\+\+$/\2\3/p" "$work/trace")
    game_status=${game_status:-"unknown (strace saw no end)"}
}

head_colours="" tail_colours=""
failure_details() {
    [ -z "$head_colours" ] || echo "the head's face showed $head_colours, the tail $tail_colours"
    echo "--- the game's output:"
    cat "$work/game.log"
}
wait_for 120 "the Tolmaro window" find_window
# A game: START by Enter, some steering, and a good stretch of play, each step judged by what the
# window shows.
caterpillar_box() { shoot "$window" &&
    convert "$screen" -fill black +opaque 'rgb(0,128,0)' -format '%@' info: 2>/dev/null; }
drawn() { find_window && first_box=$(caterpillar_box) && caterpillar_painted 0 0; }
wait_for 120 "the caterpillar painted in its colours" drawn
xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window" 2>/dev/null || true
# Enter again on every look until the game runs: once it does, Enter means nothing.
started() { xdotool key --window "$window" Return 2>/dev/null; [ "$(caterpillar_box)" != "$first_box" ]; }
wait_for 60 "START by Enter" started
xdotool key --window "$window" --repeat 20 --delay 20 z 2>/dev/null
# Twenty looks in a row, each waiting for the caterpillar somewhere new: a slow machine takes
# longer over each look, so the limit is for each new place, not for all twenty.
last_box=$(caterpillar_box) || last_box=""
somewhere_new() {
    local box
    box=$(caterpillar_box) && [ "$box" != "$last_box" ] && last_box=$box
}
for look in $(seq 20); do
    wait_for 60 "the caterpillar to crawl somewhere new (look $look of 20)" somewhere_new
done
# The close box: strace, the game's parent, ends with the game and with its status.
close_by_close_box "$wm_close" "$window"

# The session bus D-Bus started for the display, when it did: the processes that ran dbus-launch
# and all they started are the desktop's, not the game's, and the addresses they listen on are the
# session bus's.
bus_pids=" $(awk '$2 ~ /^execve\("[^"]*\/dbus-launch"/ && !/= -1 / { print $1 }' "$work/trace" | paste -sd' ') "
while :; do
    more=$(awk -v known="$bus_pids" 'index(known, " " $1 " ") && /(clone|clone3|fork|vfork)[( ].* = [0-9]+$/ {
        child = $NF; if (!index(known, " " child " ")) print child }' "$work/trace" | sort -u | paste -sd' ')
    [ -n "$more" ] || break
    bus_pids="$bus_pids$more "
done
trace="$work/game.trace"
awk -v bus="$bus_pids" '!index(bus, " " $1 " ")' "$work/trace" >"$trace"
started_bus_paths=$(awk -v bus="$bus_pids" 'index(bus, " " $1 " ") && /bind\(.*AF_UNIX.* = 0$/' "$work/trace" |
    sed -nE 's/.*sun_path=@?"([^"]*)".*/\1/p')
[ "$bus_pids" = "  " ] || echo "D-Bus started a session bus for the display (processes$bus_pids), at: $started_bus_paths"
grep -q 'connect(.*X11-unix/X'"$display_number"'".*= 0' "$trace" || fail "the trace shows no connection to the display"

problems=$(
    # Opened for writing, created or truncated, and it worked.
    grep -E '(open|openat|creat)\(' "$trace" | grep -E 'O_WRONLY|O_RDWR|O_CREAT|O_TRUNC|O_APPEND|creat\(' |
        grep -vE '= -1 ' | sed -E 's/.*"([^"]*)".*/\1 &/' | grep -vE "$caches" || true
    # Files or directories made, renamed or removed.
    grep -E '(rename|renameat|renameat2|unlink|unlinkat|mkdir|mkdirat)\(' "$trace" | grep -vE '= -1 ' |
        grep -vE "\"$HOME/\\.cache/(fontconfig|mesa_shader_cache)" | grep -vE "mkdir\\(\"$runtime\", 0700\\)" || true
    if [ -d "$runtime" ] && [ -n "$(ls -A "$runtime")" ]; then
        echo "Qt's runtime folder holds: $(ls -A "$runtime")"
    fi
    # Listening, accepting, or a socket bound to an address.
    grep -E '(listen|bind|accept|accept4)\(' "$trace" | grep -vE 'AF_NETLINK' || true
    # Connections to any other family than local sockets, made or only tried.
    grep -E 'connect\(' "$trace" | grep -E 'sa_family=' | grep -vE 'sa_family=AF_UNIX' || true
    # Local connections that were made, to anything but the display or the session bus.
    bus=${DBUS_SESSION_BUS_ADDRESS:-}
    bus_paths=$(sed -nE 's/.*(path|abstract)=([^,;]*).*/\2/p' <<<"$bus"; echo "$started_bus_paths")
    grep -E 'connect\(.*sa_family=AF_UNIX' "$trace" | grep -vE '= -1 E(NOENT|CONNREFUSED|ACCES)' |
        grep -vE "X11-unix/X$display_number\"" | grep -vF -f <(for path in $bus_paths; do echo "\"$path\""; done) || true
    # Anything sent to an address given with it, not over a connection checked above.
    grep -E '(sendto|sendmsg|sendmmsg)\(' "$trace" | grep -E 'sa_family=' | grep -vE 'sa_family=AF_NETLINK' || true
)
if [ -n "$problems" ]; then
    echo "$problems" >&2
    fail "the game touched files or the network"
fi
echo "ok: $(grep -c . "$trace") traced calls, only the display; closed with status 0"

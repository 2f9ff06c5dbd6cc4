# shellcheck shell=bash
# A virtual X display that outlives the script that starts it, for tests that take turns on one
# screen (the Windows build's CTest fixtures): its number and its server's pid are kept in a
# folder, where any later script finds it.
source "${BASH_SOURCE[0]%/*}/xvfb.sh"

# The pid of the folder's Xvfb, when it still runs.
shared_display_pid() {
    local pid
    pid=$(cat "$1/pid" 2>/dev/null) && [[ $(cat "/proc/$pid/comm" 2>/dev/null) == Xvfb ]] && echo "$pid"
}

# start_shared_display DIR [WIDTHxHEIGHTxDEPTH]: a fresh display; one left behind in DIR goes first.
start_shared_display() {
    stop_shared_display "$1"
    mkdir -p "$1"
    start_xvfb "$1" "${2:-640x480x24}"
    echo "$xvfb_pid" >"$1/pid"
}

stop_shared_display() {
    local pid
    if pid=$(shared_display_pid "$1"); then kill "$pid"; fi
    rm -f "$1/pid" "$1/display"
}

# use_shared_display DIR: exports DISPLAY for the display kept in DIR; fails when none runs.
use_shared_display() {
    local number
    shared_display_pid "$1" >/dev/null && number=$(head -n1 "$1/display" 2>/dev/null) && [[ -n $number ]] || return 1
    export DISPLAY=":$number"
}

# The one way to a virtual X display, sourced by every script, test and benchmark that needs one
# (scripts/with-virtual-display runs a single command on one): a scratch folder that goes when the
# script ends, taking the game and the display with it, and the helpers every such script needs.

work=$(mktemp -d)
xvfb_pid="" game_pid=""
cleanup() {
    [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
trap "exit 1" INT TERM

fail() { echo "FAIL: $*" >&2; exit 1; }

require_tools() {
    local tool
    for tool in "$@"; do
        command -v "$tool" >/dev/null || fail "$tool is missing: run scripts/install-deps build linux bench"
    done
}

# Poll a command every 0.1 s until it succeeds, for at most the given number of seconds.
wait_for() {
    local seconds=$1 what=$2; shift 2
    local deadline=$((SECONDS + seconds))
    until "$@"; do
        [ $SECONDS -lt $deadline ] || fail "timed out after ${seconds}s waiting for $what"
        sleep 0.1
    done
}

# A free display of our own (Xvfb writes the number it took), exported as DISPLAY; its number
# is left in display_number. Usage: start_virtual_display [WIDTHxHEIGHTxDEPTH]   (640x480x24)
start_virtual_display() {
    exec {display_fd}>"$work/display"
    Xvfb -displayfd "$display_fd" -screen 0 "${1:-640x480x24}" -nolisten tcp >"$work/xvfb.log" 2>&1 </dev/null &
    xvfb_pid=$!
    wait_for 60 "Xvfb to start" test -s "$work/display"
    exec {display_fd}>&-
    display_number=$(head -n1 "$work/display")
    export DISPLAY=":$display_number"
}

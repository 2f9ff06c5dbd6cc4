# shellcheck shell=bash
# The one way to a virtual X display of a script's own, sourced by every script, test and
# benchmark that needs one (scripts/with-virtual-display runs a single command on one): a scratch
# folder in $work that goes when the script ends, taking the game (game_pid) and the display with
# it; fail, require_tools, poll and wait_for come with it.
source "${BASH_SOURCE[0]%/*}/xvfb.sh"

work=$(mktemp -d)
xvfb_pid="" game_pid=""
cleanup() {
    [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
trap "exit 1" INT TERM

# A free display of our own, exported as DISPLAY; its number is left in display_number.
# Usage: start_virtual_display [WIDTHxHEIGHTxDEPTH]   (640x480x24)
start_virtual_display() { start_xvfb "$work" "${1:-640x480x24}"; }

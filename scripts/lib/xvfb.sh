# shellcheck shell=bash
# An X server of our own on a free display number (Xvfb writes the number it took), so that several
# builds can each have one on the same machine.
source "${BASH_SOURCE[0]%/*}/wait_for.sh"

# start_xvfb DIR [WIDTHxHEIGHTxDEPTH]   (640x480x24): starts the server in the background, its log
# and the number it took in DIR; leaves its pid in xvfb_pid and its number in display_number, and
# exports DISPLAY.
start_xvfb() {
    local dir=$1 size=${2:-640x480x24} fd
    rm -f "$dir/display"
    exec {fd}>"$dir/display"
    Xvfb -displayfd "$fd" -screen 0 "$size" -nolisten tcp >"$dir/xvfb.log" 2>&1 </dev/null &
    xvfb_pid=$!
    exec {fd}>&-
    wait_for 60 "Xvfb to start" test -s "$dir/display"
    display_number=$(head -n1 "$dir/display")
    export DISPLAY=":$display_number"
}

#!/usr/bin/env bash
# A Wine prefix for the Windows tests, as a CTest fixture. start makes the prefix at DPI dots per
# inch when it is missing; with a display folder it also starts the prefix's Wine server on that
# display, for the tests that share it, and stop ends the server.
# Usage: wine_fixture.sh start|stop PREFIX DPI [DISPLAY_DIR]
set -euo pipefail
lib=$(dirname "$0")/../../scripts/lib
source "$lib/wine_prefix.sh"
source "$lib/shared_display.sh"
action=$1 prefix=$2 dpi=$3 display_dir=${4:-}
require_tools wine
case $action in
start)
    use_wine_prefix "$prefix" "$dpi"
    if [[ -n $display_dir ]]; then
        use_shared_display "$display_dir" || fail "no virtual display in $display_dir"
        # A server left from an earlier run may be on a display that has gone.
        stop_wine
        start_wine
        echo "Wine in $prefix on $DISPLAY"
    fi
    ;;
stop)
    export WINEPREFIX=$prefix
    stop_wine
    ;;
*) fail "start or stop, not $action" ;;
esac

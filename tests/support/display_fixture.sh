#!/usr/bin/env bash
# The virtual X display shared by the tests that take turns on one screen, as a CTest fixture: start
# leaves it running, its number kept in DIR; stop ends it.
# Usage: display_fixture.sh start DIR [WIDTHxHEIGHTxDEPTH] | display_fixture.sh stop DIR
set -euo pipefail
source "$(dirname "$0")/../../scripts/lib/shared_display.sh"
case $1 in
start)
    require_tools Xvfb
    start_shared_display "$2" "${3:-1024x768x24}"
    echo "virtual display $DISPLAY"
    ;;
stop) stop_shared_display "$2" ;;
*) fail "start or stop, not $1" ;;
esac

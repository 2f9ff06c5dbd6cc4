#!/usr/bin/env bash
# Runs a command on a virtual X display managed by openbox, the toolkit set to X11: for tests that
# need a real window manager between them and the player (its close request, its frame).
# Usage: under_openbox.sh COMMAND [ARGUMENT...]
set -euo pipefail
source "$(dirname "$0")/../../scripts/lib/virtual_display.sh"
source "$(dirname "$0")/openbox.sh"
require_tools Xvfb openbox wmctrl
trap 'stop_openbox; cleanup' EXIT
start_openbox_desktop
status=0
QT_QPA_PLATFORM=xcb "$@" || status=$?
exit "$status"

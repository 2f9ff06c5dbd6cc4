# shellcheck shell=bash
# A real X11 desktop of the script's own: a virtual display with openbox managing its windows,
# with a home of its own so no setting of the machine's changes how it behaves. Sourced after
# scripts/lib/virtual_display.sh.

start_openbox_desktop() {
    start_virtual_display "${1:-640x480x24}"
    mkdir -p "$work/home"
    HOME="$work/home" openbox >"$work/openbox.log" 2>&1 &
    openbox_pid=$!
    wait_for 60 "openbox to manage the display" wmctrl -m
}
stop_openbox() { [ -z "${openbox_pid:-}" ] || kill "$openbox_pid" 2>/dev/null || true; }

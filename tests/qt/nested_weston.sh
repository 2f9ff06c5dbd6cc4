# shellcheck shell=bash
# A real Wayland desktop with a pointer, of the script's own: Weston nested in a virtual X display,
# its output an X window at the display's top-left corner, so its pixels are the screen's and
# xdotool drives it as a player's hand does. Sourced after scripts/lib/virtual_display.sh.

# start_nested_weston SOCKET: the display, Weston on it, and WAYLAND_DISPLAY and XDG_RUNTIME_DIR
# exported for the game.
start_nested_weston() {
    start_virtual_display 800x600x24
    export XDG_RUNTIME_DIR="$work/runtime" WAYLAND_DISPLAY=$1
    mkdir -m 700 "$XDG_RUNTIME_DIR"
    weston --backend=x11-backend.so --use-pixman --width=640 --height=480 --idle-time=0 \
        --socket="$WAYLAND_DISPLAY" >"$work/weston.log" 2>&1 &
    weston_pid=$!
    wait_for 60 "Weston's socket" test -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY"
}
stop_weston() { [ -z "${weston_pid:-}" ] || kill "$weston_pid" 2>/dev/null || true; }

# point_at X Y: the pointer to (X, Y), coming in from outside Weston's window each time: Weston
# learns where it is from its entering, and a pointer that sat in the window before Weston watched
# it would click at (0,0).
pointer_there() { [ "$(xdotool getmouselocation --shell | sed -n 's/^[XY]=//p' | paste -sd,)" = "$1,$2" ]; }
point_at() {
    xdotool mousemove 760 560 mousemove "$1" "$2"
    wait_for 30 "the pointer at ($1,$2)" pointer_there "$1" "$2"
    sleep 0.3
}

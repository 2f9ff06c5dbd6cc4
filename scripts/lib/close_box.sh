# shellcheck shell=bash
# The close box, as a window manager sends it: WM_DELETE_WINDOW to the game's window. The game
# (game_pid, a child of the script, or whatever it runs under that ends with it) must end at once,
# whatever it was doing, with status 0. Its output is in $work/game.log.
source "${BASH_SOURCE[0]%/*}/wait_for.sh"

# close_by_close_box WM_CLOSE WINDOW: closes the window with the wm_close program and judges the
# end; game_pid is empty afterwards.
close_by_close_box() {
    local wm_close=$1 window=$2 status=0
    kill -0 "$game_pid" 2>/dev/null || fail "the game died before its window was closed: $(cat "$work/game.log")"
    "$wm_close" "$window" || fail "could not send the close request to window $window"
    game_ended() { ! kill -0 "$game_pid" 2>/dev/null; }
    wait_for 60 "the game to end after its window was closed" game_ended
    wait "$game_pid" || status=$?
    game_pid=""
    [ "$status" -eq 0 ] || fail "the game ended with status $status after its window was closed: $(cat "$work/game.log")"
}

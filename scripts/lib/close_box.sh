# shellcheck shell=bash
# The close box, as a window manager sends it: WM_DELETE_WINDOW to the game's window. The game
# (game_pid) must end at once, whatever it was doing, with status 0. Its output is in
# $work/game.log.
source "${BASH_SOURCE[0]%/*}/wait_for.sh"

# close_by_close_box WM_CLOSE WINDOW: closes the window with the wm_close program, waits for the
# game's own process to go and judges its exit status; game_pid is empty afterwards. The status is
# taken with wait, the game being the script's child; a script whose game runs under another
# program defines read_game_status, which sets game_status once the game has gone.
close_by_close_box() {
    local wm_close=$1 window=$2
    kill -0 "$game_pid" 2>/dev/null || fail "the game died before its window was closed: $(cat "$work/game.log")"
    "$wm_close" "$window" || fail "could not send the close request to window $window"
    game_gone() { ! kill -0 "$game_pid" 2>/dev/null; }
    wait_for 60 "the game to end after its window was closed" game_gone
    game_status=0
    if declare -F read_game_status >/dev/null; then
        read_game_status
    else
        wait "$game_pid" || game_status=$?
    fi
    game_pid=""
    [ "$game_status" = 0 ] || fail "the game ended with status $game_status after its window was closed: $(cat "$work/game.log")"
}

# shellcheck shell=bash
# Sourced by the scripts that watch a Windows program on the virtual X display, as a player would:
# polling with a deadline, and reading back the screen. Each script defines its own fail() first
# (what it shows of the window when it gives up) and sets screen= to its screenshot's path.

# wait_until DESCRIPTION SECONDS COMMAND...: polls the command until it succeeds.
wait_until() {
    local what=$1 deadline=$((SECONDS + $2))
    shift 2
    until "$@" >/dev/null 2>&1; do
        ((SECONDS < deadline)) || fail "timed out waiting for $what"
        sleep 0.1
    done
}
shoot() { import -window root "$screen"; }
# The colour at screen pixel (X, Y) of the last screenshot, as "srgb(R,G,B)".
pixel() { convert "$screen" -format "%[pixel:p{$1,$2}]" info:; }
# field_at [SIZE]: the light-green field covers exactly a client area of SIZE (294x275 unless told)
# on a fresh screenshot; prints its top-left corner.
field_at() {
    shoot
    local box
    box=$(convert "$screen" -fill black +opaque 'rgb(128,255,128)' -format '%@' info: 2>/dev/null)
    [[ $box =~ ^${1:-294x275}\+([0-9]+)\+([0-9]+)$ ]] || return 1
    echo "${BASH_REMATCH[1]} ${BASH_REMATCH[2]}"
}

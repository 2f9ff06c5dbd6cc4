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

# shellcheck shell=bash
# Waiting for events, never for a time: a command is tried every tenth of a second, quietly, until
# it succeeds or the generous limit runs out.
source "${BASH_SOURCE[0]%/*}/fail.sh"

# poll SECONDS COMMAND...: succeeds as soon as the command does; fails when SECONDS have passed.
poll() {
    local deadline=$((SECONDS + $1))
    shift
    until "$@" >/dev/null 2>&1; do
        ((SECONDS < deadline)) || return 1
        sleep 0.1
    done
}

# wait_for SECONDS WHAT COMMAND...: polls the command, and gives up with fail when it never succeeds.
wait_for() {
    local seconds=$1 what=$2
    shift 2
    poll "$seconds" "$@" || fail "timed out after ${seconds}s waiting for $what"
}

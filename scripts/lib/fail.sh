# shellcheck shell=bash
# Sourced by every script and test that can give up. fail says why and ends the script; a script
# with more to show when it gives up (the game's last words, the last screenshot) defines
# failure_details, and fail prints it after its own line.

fail() {
    echo "FAIL: $*" >&2
    if declare -F failure_details >/dev/null; then failure_details >&2 || true; fi
    exit 1
}

require_tools() {
    local tool
    for tool in "$@"; do
        command -v "$tool" >/dev/null || fail "$tool is missing: run scripts/install-deps build linux windows bench"
    done
}

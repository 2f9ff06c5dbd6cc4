#!/usr/bin/env bash
# The clean-root check, killed outright once its root is set up, leaves no mount behind on the
# host: nothing of the host's /dev, /proc or X sockets stays mounted inside a folder that someone
# may later remove. Needs root, like the check itself. Usage: deb_clean_root_killed.sh
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
scratch=$(mktemp -d)
check_group=""
# Our own mounts under the scratch folder, as the host sees them, newest first.
host_mounts() { awk -v s="$scratch/" 'index($5, s) == 1 { print $5 }' /proc/self/mountinfo | tac; }
finish() {
    [ -z "$check_group" ] || kill -KILL -- "-$check_group" 2>/dev/null || true
    local mount
    for mount in $(host_mounts); do umount -l "$mount" || true; done
    [ -n "$(host_mounts)" ] || rm -rf --one-file-system "$scratch"
}
trap finish EXIT
source "$here/../../scripts/lib/wait_for.sh"

# Any deb will do: the check is killed before it looks at it.
TMPDIR=$scratch setsid "$here/deb_clean_root.sh" /dev/null >"$scratch/check.log" 2>&1 &
check_group=$!
disown
# Mounted when any process of the check sees the host's /dev inside its copy of the root.
dev_mounted() {
    local pid
    for pid in $(pgrep -g "$check_group"); do
        grep -q " $scratch/[^ ]*/root/dev " "/proc/$pid/mountinfo" 2>/dev/null && return 0
    done
    return 1
}
failure_details() { cat "$scratch/check.log"; }
mounted_or_ended() { dev_mounted || ! kill -0 "$check_group" 2>/dev/null; }
wait_for 900 "the check to mount its root" mounted_or_ended  # the first run bootstraps the root
dev_mounted || fail "the check ended before it mounted anything"
kill -KILL -- "-$check_group"
group_gone() { ! pgrep -g "$check_group" >/dev/null; }
wait_for 60 "the killed check's processes to go" group_gone
check_group=""

left=$(host_mounts)
[ -z "$left" ] || fail "killed, the check left mounts on the host: ${left//$'\n'/ }"
echo "killed once its root was mounted: no mount left on the host"
echo "1 passed, 0 failed"

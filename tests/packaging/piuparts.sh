#!/usr/bin/env bash
# Debian's own installation test, piuparts, against Debian 12, starting from the cached minimal
# root: the package installs and purges cleanly on a fresh system, and an upgrade from the older
# version (installed by apt from a repository of its own) to this one, then a purge, leaves
# nothing behind. Needs root (chroot, mounts) and Debian's archive. Runs in a mount namespace of
# its own, like the clean-root check.
# Usage: piuparts.sh PACKAGE.deb OLDER.deb
set -euo pipefail
deb=$(realpath "$1") older=$(realpath "$2")
here=$(cd "$(dirname "$0")" && pwd)
source "$here/debian_root.sh"
# piuparts mounts /proc and more inside its chroot: a kill must not leave them on the host.
own_mount_namespace "$0" "$deb" "$older"
source "$here/../../scripts/lib/fail.sh"
command -v piuparts >/dev/null || fail "piuparts is missing: run scripts/install-deps package"

work=$(mktemp -d)
trap 'rm -rf --one-file-system "$work"' EXIT
# A copy of the shared cached root, taken while holding it, for piuparts to start from.
with_cached_root cp -a "$root_cache/root" "$work/base"

# The older version as apt sees a release: a flat repository, trusted because it is our own.
repo=$work/repo
mkdir -p "$repo"
cp "$older" "$repo/"
(cd "$repo" && dpkg-scanpackages --multiversion . >Packages 2>/dev/null)
older_version=$(dpkg-deb -f "$older" Version) version=$(dpkg-deb -f "$deb" Version)
dpkg --compare-versions "$older_version" lt "$version" || fail "$older_version is not older than $version"

# The same Debian mirror as the cached root's, the only place anything is fetched from.
mirror=$(awk '$1 == "deb" { print $2; exit }' "$work/base/etc/apt/sources.list")
[ -n "$mirror" ] || fail "the cached root names no Debian mirror"
echo "== piuparts: install and purge $version; upgrade from $older_version to $version, then purge"
log=$work/piuparts.log
if ! piuparts --existing-chroot "$work/base" --distribution "$debian_suite" --mirror "$mirror" \
    --bindmount "$repo" --extra-repo "deb [trusted=yes] file://$repo ./" \
    --tmpdir "$work" --log-file "$log" --no-adequate --warn-on-others \
    "$deb" >/dev/null 2>&1; then
    grep -E 'FAIL|ERROR|WARN' "$log" | tail -n 20 >&2 || tail -n 40 "$log" >&2
    fail "piuparts failed (its log ends above)"
fi
# Both tests must have run and passed: piuparts skips the upgrade when apt does not know the package.
for test in "Installation and purging test" "Installation, upgrade and purging tests" "All tests"; do
    grep -q "INFO: PASS: $test\." "$log" || fail "piuparts did not pass: $test"
    echo "PASS: $test"
done
echo "piuparts: $version installs and purges cleanly, and upgrades cleanly from $older_version"

#!/usr/bin/env bash
# The Debian package on a clean Debian 12: in a copy of a freshly bootstrapped minimal root, apt
# pulls in only what the package declares; its desktop entry's command, run by a player, shows the
# light-green field on a virtual display of the host; and from installing to purging, with the
# game played in between, the file system ends exactly as it began. Needs root (chroot, mounts).
# Everything runs in a mount namespace of its own: the root's /proc, its view of the host's /dev and
# the rest are seen by this check alone and vanish with it, however it ends, even killed.
# Usage: deb_clean_root.sh PACKAGE.deb
set -euo pipefail
deb=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
source "$here/debian_root.sh"
own_mount_namespace "$0" "$deb"
source "$here/../../scripts/lib/virtual_display.sh"  # $work, fail, wait_for, cleanup, start_virtual_display
source "$here/../../scripts/lib/screen.sh"           # find_window, field_at
require_tools debootstrap chroot Xvfb xdotool import convert

root=$work/root
mounts=()
# Mounts come off first, newest first, before anything under the copy is removed; the removal
# never crosses into a mount that would not come off.
unmount_all() {
    local i
    for ((i = ${#mounts[@]} - 1; i >= 0; i--)); do
        umount "${mounts[i]}" 2>/dev/null || umount -l "${mounts[i]}" || true
    done
    mounts=()
}
game_group=""
finish() {
    [ -z "$game_group" ] || kill -- "-$game_group" 2>/dev/null || true
    unmount_all
    if findmnt -rn -o TARGET | grep -q "^$root"; then
        # Never remove a folder that still reaches into the host's own /dev.
        echo "WARNING: $root is still mounted; left in place" >&2
        work=""
    elif [ -d "$root" ]; then
        rm -rf --one-file-system "$root"
    fi
    cleanup
}
trap finish EXIT
# apt in the root, waiting its turn for the downloaded-package cache, which other runs of this
# check on the machine share.
# Usage: apt_in_root LOG APT-GET-ARGUMENT...
apt_in_root() {
    local log=$1 deadline=$((SECONDS + 1200))
    shift
    until in_root apt-get "$@" >"$log" 2>&1; do
        grep -q 'Could not get lock /var/cache/apt/archives' "$log" && [ $SECONDS -lt $deadline ] || return 1
        echo "waiting for another run's apt to release the shared package cache"
        sleep 10
    done
}
bind() { mkdir -p "$root$2" && mount --bind "$1" "$root$2" && mounts+=("$root$2"); }
in_root() { chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin DEBIAN_FRONTEND=noninteractive LC_ALL=C.UTF-8 "$@"; }

with_cached_root cp -a "$root_cache/root" "$root"
echo "== a copy of the clean Debian $debian_suite root ($root_cache)"
# Downloaded packages are kept between runs, beside the root.
mkdir -p "$root_cache/apt-archives/partial"
mount -t proc proc "$root/proc" && mounts+=("$root/proc")
bind /dev /dev
bind "$root_cache/apt-archives" /var/cache/apt/archives
start_virtual_display
bind /tmp/.X11-unix /tmp/.X11-unix
cp /etc/resolv.conf "$root/etc/resolv.conf"
cp "$deb" "$root/tmp/"
in_root useradd --create-home player
# The archive moves on after the root was made: today's package lists, so that apt finds what the
# package needs at the versions the archive has now.
in_root apt-get update -qq >"$work/update.log" 2>&1 || { tail -n 20 "$work/update.log"; fail "apt could not refresh its package lists"; }

# The file system as a list of paths, without what only the system's own bookkeeping touches
# and the icon caches the desktop's triggers remake whenever any icon comes or goes.
snapshot() {
    (cd "$root" && find . \( -path ./proc -o -path ./dev -o -path ./tmp -o -path ./run -o -path ./var/log \
        -o -path ./var/cache/apt -o -path ./var/lib/apt -o -name icon-theme.cache \) -prune -o -print) |
        LC_ALL=C sort >"$work/$1.files"
}
installed_packages() { in_root dpkg-query -W -f '${db:Status-Abbrev} ${Package}\n' | awk '$1 == "ii" { print $2 }' | LC_ALL=C sort; }
package=/tmp/$(basename "$deb")

echo "== apt-get install $package: what it pulls in"
# What the package declares, recommendations included, and what those declare in turn.
declared=$(dpkg-deb -f "$deb" Depends Recommends | sed -E 's/^[A-Za-z-]+: //; s/\([^)]*\)//g; s/:[a-z0-9]+//g' |
    tr ',|' '\n\n' | tr -d ' ' | grep -v '^$' | LC_ALL=C sort -u)
# shellcheck disable=SC2086 # one argument a package
in_root apt-cache depends --recurse --no-suggests --no-conflicts --no-breaks --no-replaces --no-enhances $declared |
    grep -v '^ ' | tr -d '<>' | LC_ALL=C sort -u >"$work/declared.packages"
# apt's own plan for the install, from its resolver, before anything is installed.
in_root apt-get install --simulate --no-install-suggests "$package" >"$work/plan.log" 2>&1 ||
    { tail -n 30 "$work/plan.log"; fail "apt cannot install the package"; }
awk '$1 == "Inst" { print $2 }' "$work/plan.log" | LC_ALL=C sort >"$work/planned.packages"
grep -qx tolmaro "$work/planned.packages" || fail "apt does not plan to install tolmaro"
undeclared=$(grep -vx tolmaro "$work/planned.packages" | LC_ALL=C comm -23 - "$work/declared.packages")
[ -z "$undeclared" ] || fail "installing would pull in what the package does not declare: $undeclared"
dpkg-deb -f "$deb" Depends Recommends
echo "apt pulls in tolmaro and $(($(wc -l <"$work/planned.packages") - 1)) packages it declares, directly or through them"

# Those first, on their own: from here on, everything that changes is the package's doing.
mapfile -t dependencies < <(grep -vx tolmaro "$work/planned.packages")
apt_in_root "$work/dependencies.log" install -y --no-install-suggests "${dependencies[@]}" ||
    { tail -n 30 "$work/dependencies.log"; fail "apt could not install what the package needs"; }
echo "installed them: $(in_root dpkg-query -W -f '${Installed-Size}\n' "${dependencies[@]}" | awk '{ s += $1 } END { printf "%.0f MB", s / 1024 }')"
snapshot ready
installed_packages >"$work/ready.packages"

echo "== apt-get install $package, play, apt-get purge tolmaro"
apt_in_root "$work/install.log" install -y --no-install-suggests "$package" ||
    { tail -n 30 "$work/install.log"; fail "apt could not install the package"; }
[ "$(installed_packages | LC_ALL=C comm -13 "$work/ready.packages" -)" = tolmaro ] ||
    fail "apt installed more than it planned"
in_root dpkg -L tolmaro >"$work/tolmaro.files"
echo "installed: $(grep -c . "$work/tolmaro.files") paths"

desktop=$(grep -m1 '/usr/share/applications/.*\.desktop$' "$work/tolmaro.files") || fail "no desktop entry installed"
command=$(sed -n 's/^Exec=//p' "$root$desktop")
[ -n "$command" ] || fail "the desktop entry has no Exec line"
echo "the desktop entry's command, run by a player: Exec=$command"
setsid chroot "$root" env -i DISPLAY="$DISPLAY" /usr/sbin/runuser --login player --whitelist-environment=DISPLAY \
    --command "$command" >"$work/game.log" 2>&1 &
game_group=$!
# When a wait is in vain, the game's last words tell why.
failure_details() { [ ! -f "$work/game.log" ] || { echo "--- the game's output:"; cat "$work/game.log"; }; }
wait_for 60 "the Tolmaro window" find_window
# The field's light green covers exactly the 294 x 275 client area of the game's window.
wait_for 60 "the window to show the light-green field" field_at
echo "the window shows the light-green field, 294 x 275 pixels"
kill -- "-$game_group"
wait "$game_group" 2>/dev/null || true
game_group=""

in_root apt-get purge -y tolmaro >"$work/purge.log" 2>&1 || { tail -n 30 "$work/purge.log"; fail "apt could not purge the package"; }
in_root dpkg-query -W tolmaro >/dev/null 2>&1 && fail "dpkg still knows tolmaro after the purge"
snapshot after
changed=$(LC_ALL=C comm -3 "$work/ready.files" "$work/after.files")
[ -z "$changed" ] || fail "the file system differs from before the install (left column: gone, right: new): $changed"
installed_packages | cmp -s - "$work/ready.packages" || fail "the packages differ from before the install"
echo "purged: the same $(wc -l <"$work/after.files") paths and the same packages as before the install"

#!/usr/bin/env bash
# The Debian package on a clean Debian 12: in a copy of a freshly bootstrapped minimal root,
# apt installs it and pulls in only what it declares; its desktop entry's command, run by a
# player, shows the light-green field on a virtual display of the host; and purging it leaves
# none of its files behind. Needs root (chroot and mounts).
# Usage: deb_clean_root.sh PACKAGE.deb
set -euo pipefail
deb=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
source "$here/debian_root.sh"
source "$here/../support/virtual_display.sh"  # $work, fail, wait_for, start_virtual_display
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
    if [ -d "$root" ]; then rm -rf --one-file-system "$root"; fi
    cleanup
}
trap finish EXIT
bind() { mkdir -p "$root$2" && mount --bind "$1" "$root$2" && mounts+=("$root$2"); }
in_root() { chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin DEBIAN_FRONTEND=noninteractive LC_ALL=C.UTF-8 "$@"; }

ensure_cached_root
echo "== a copy of the clean Debian $debian_suite root ($root_cache)"
cp -a "$root_cache/root" "$root"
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

# The file system as a list of paths, without what only the system's own bookkeeping touches
# and the icon caches the desktop's triggers remake whenever any icon comes or goes.
snapshot() {
    (cd "$root" && find . \( -path ./proc -o -path ./dev -o -path ./tmp -o -path ./run -o -path ./var/log \
        -o -path ./var/cache/apt -o -path ./var/lib/apt -o -name icon-theme.cache \) -prune -o -print) |
        LC_ALL=C sort >"$work/$1.files"
}
installed_packages() { in_root dpkg-query -W -f '${db:Status-Abbrev} ${Package}\n' | awk '$1 == "ii" { print $2 }' | LC_ALL=C sort; }
snapshot before
installed_packages >"$work/before.packages"

echo "== apt-get install ./$(basename "$deb")"
in_root apt-get install -y --no-install-suggests "/tmp/$(basename "$deb")" >"$work/install.log" 2>&1 ||
    { tail -n 30 "$work/install.log"; fail "apt could not install the package"; }
installed_packages >"$work/after.packages"
LC_ALL=C comm -13 "$work/before.packages" "$work/after.packages" >"$work/new.packages"
# Everything the package declares, and what those declare in turn, recommendations included.
in_root apt-cache depends --recurse --no-suggests --no-conflicts --no-breaks --no-replaces --no-enhances tolmaro |
    grep -v '^ ' | tr -d '<>' | LC_ALL=C sort -u >"$work/declared.packages"
undeclared=$(LC_ALL=C comm -23 "$work/new.packages" "$work/declared.packages")
[ -z "$undeclared" ] || fail "installing pulled in what the package does not declare: $undeclared"
grep -qx tolmaro "$work/new.packages" || fail "tolmaro is not installed"
in_root dpkg -L tolmaro >"$work/tolmaro.files"
echo "installed tolmaro and $(($(wc -l <"$work/new.packages") - 1)) packages it declares, directly or through them:" \
    "$(in_root dpkg-query -W -f '${Installed-Size}\n' $(cat "$work/new.packages") | awk '{ s += $1 } END { printf "%.0f MB", s / 1024 }')"
grep -E '^(Depends|Recommends):' <(in_root dpkg-query -s tolmaro)

echo "== the desktop entry's command, run by a player"
desktop=$(grep -m1 '/usr/share/applications/.*\.desktop$' "$work/tolmaro.files") || fail "no desktop entry installed"
command=$(sed -n 's/^Exec=//p' "$root$desktop")
[ -n "$command" ] || fail "the desktop entry has no Exec line"
echo "Exec=$command"
setsid chroot "$root" env -i DISPLAY="$DISPLAY" /usr/sbin/runuser --login player --whitelist-environment=DISPLAY \
    --command "$command" >"$work/game.log" 2>&1 &
game_group=$!
find_window() { window=$(xdotool search --name '^Tolmaro$' 2>/dev/null | head -n1) && [ -n "$window" ]; }
game_said() { echo "--- the game's output:"; cat "$work/game.log"; }
# Polls like wait_for, but tells the game's last words when the wait is in vain.
within() {
    local deadline=$((SECONDS + $1)); shift
    until "$@"; do
        [ $SECONDS -lt $deadline ] || return 1
        sleep 0.1
    done
}
within 60 find_window || { game_said; fail "no Tolmaro window within 60 s"; }
# The window is the size of the field, and most of it is the field's light green.
field_shown() {
    import -window "$window" "$work/shot.png" 2>/dev/null &&
        [ "$(identify -format '%wx%h' "$work/shot.png")" = "294x275" ] &&
        convert "$work/shot.png" -fill white -opaque '#80FF80' -fill black +opaque white \
            -format '%[fx:mean > 0.6]' info: | grep -qx 1
}
within 30 field_shown || { game_said; fail "the window does not show the light-green field"; }
echo "the window shows the light-green field, 294 x 275 pixels"
kill -- "-$game_group"
wait "$game_group" 2>/dev/null || true
game_group=""

echo "== apt-get purge tolmaro"
snapshot installed
# The package's files, and dpkg's records of them.
{ sed 's|^|.|' "$work/tolmaro.files"; (cd "$root" && ls -d ./var/lib/dpkg/info/tolmaro.*); } | LC_ALL=C sort >"$work/own.files"
in_root apt-get purge -y tolmaro >"$work/purge.log" 2>&1 || { tail -n 30 "$work/purge.log"; fail "apt could not purge the package"; }
snapshot after
added=$(LC_ALL=C comm -13 "$work/installed.files" "$work/after.files")
[ -z "$added" ] || fail "purging added files: $added"
removed_others=$(LC_ALL=C comm -23 "$work/installed.files" "$work/after.files" | LC_ALL=C comm -23 - "$work/own.files")
[ -z "$removed_others" ] || fail "purging removed what is not the package's: $removed_others"
# What the package brought and is still there: only folders that other packages share.
left=$(LC_ALL=C comm -12 "$work/own.files" "$work/after.files" | LC_ALL=C comm -23 - "$work/before.files" |
    while read -r path; do
        [ -d "$root/$path" ] && in_root dpkg-query -S "${path#.}" >/dev/null 2>&1 || echo "$path"
    done)
[ -z "$left" ] || fail "purging left the package's files behind: $left"
in_root dpkg-query -W tolmaro >/dev/null 2>&1 && fail "dpkg still knows tolmaro"
echo "purged: $(LC_ALL=C comm -23 "$work/installed.files" "$work/after.files" | wc -l) paths of the package gone," \
    "nothing else removed or added; of what it brought only folders other packages share remain"

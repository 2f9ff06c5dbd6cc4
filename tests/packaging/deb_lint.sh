#!/usr/bin/env bash
# Checks the Debian package as Debian's own tools see it: lintian with no error and no warning,
# and the desktop entry and AppStream metainfo inside it valid. Prints everything they say.
# Usage: deb_lint.sh PACKAGE.deb
set -euo pipefail
deb=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$(dirname "$0")/../../scripts/lib/fail.sh"

echo "== lintian $(basename "$deb")"
# lintian refuses to vouch for itself when run by root; the package needs no privileges to read.
as_user=()
if [ "$(id -u)" -eq 0 ]; then
    cp "$deb" "$work/" && chmod -R a+rX "$work"
    deb=$work/$(basename "$deb")
    as_user=(runuser -u nobody --)
fi
"${as_user[@]}" lintian --fail-on error,warning --display-info --pedantic --display-experimental \
    "$deb" || fail "lintian found errors or warnings"
echo "lintian: no error, no warning"

dpkg-deb -x "$deb" "$work/root"
desktop_files=("$work"/root/usr/share/applications/*.desktop)
metainfo_files=("$work"/root/usr/share/metainfo/*.metainfo.xml)
[ -f "${desktop_files[0]}" ] || fail "the package has no desktop entry"
[ -f "${metainfo_files[0]}" ] || fail "the package has no AppStream metainfo"

echo "== desktop-file-validate"
desktop-file-validate "${desktop_files[@]}" || fail "the desktop entry is not valid"
echo "== appstreamcli validate --no-net"
appstreamcli validate --no-net "${metainfo_files[@]}" || fail "the AppStream metainfo is not valid"

# Debian's hardening, as the linker left it in the game: position-independent, read-only
# relocations bound at start, the stack protector in use.
game=$work/root/usr/games/tolmaro
[ -f "$game" ] || fail "no game in /usr/games"
header=$(readelf -h "$game") dynamic=$(readelf -d "$game") segments=$(readelf -lW "$game") symbols=$(readelf --dyn-syms -W "$game")
grep -q 'Type: *DYN' <<<"$header" || fail "the game is not position-independent"
grep -q 'FLAGS_1.*PIE' <<<"$dynamic" || fail "the game is not linked as a PIE"
grep -qE 'BIND_NOW|FLAGS_1.*NOW' <<<"$dynamic" || fail "the game is not bound immediately"
grep -q GNU_RELRO <<<"$segments" || fail "the game has no read-only relocations"
grep -q __stack_chk_fail <<<"$symbols" || fail "the game has no stack protector"
echo "hardening: PIE, full RELRO with immediate binding, stack protector"

# One name for the desktop entry, the metainfo and the icon at every size the desktop uses.
id=$(basename "${desktop_files[0]}" .desktop)
grep -q "<id>$id</id>" "${metainfo_files[0]}" || fail "the metainfo's id is not $id"
grep -qx "Icon=$id" "${desktop_files[0]}" || fail "the desktop entry's icon is not $id"
for size in 16 22 24 32 48 64 128 256; do
    png=$work/root/usr/share/icons/hicolor/${size}x${size}/apps/$id.png
    [ -f "$png" ] || fail "no ${size} px icon"
    [ "$(identify -format '%wx%h' "$png")" = "${size}x${size}" ] || fail "the ${size} px icon is $(identify -format '%wx%h' "$png")"
done
echo "one id, $id, for the desktop entry, the metainfo and 8 icon sizes"

#!/usr/bin/env bash
# The Windows packages where a player meets them, under Wine in a clean prefix: the setup program
# and the programs it installs carry the game's icon and version, the game by its name, Tolmaro,
# with its icon at every size and TERMINAL_SERVICE_AWARE; the setup program asks for no
# administrator, is DPI-aware and draws with Common Controls 6; /S installs the game, its
# Start-menu shortcut and its Add/Remove Programs entry (with no placeholder address); the
# installed game shows its field; the registered silent uninstall returns when it has taken all
# of it away again, and leaves nothing in the temporary folders. The portable zip holds the same
# game and its read-me.
# Usage: installer_wine.sh SETUP.exe PORTABLE.zip PREFIX_TEMPLATE_DIR
set -euo pipefail
setup=$(realpath "$1") zip=$(realpath "$2") template=$(realpath -m "$3")
here=$(cd "$(dirname "$0")" && pwd)
# $work, fail, poll, wait_for, the Wine prefixes and start_wine_on_virtual_display; when the
# script ends, the game (game_pid), Wine and the display go, and $work with them.
source "$here/../../scripts/lib/wine_on_virtual_display.sh"
source "$here/../../scripts/lib/screen.sh"
require_tools wine Xvfb import convert unzip strings i686-w64-mingw32-objdump wrestool icotool
[[ $(basename "$setup") =~ ^tolmaro-(.+)-win32-setup\.exe$ ]] || fail "not a setup program's name: $setup"
version=${BASH_REMATCH[1]}

# A resource table with a group icon (type 14) and a version (type 16), and the version's texts.
carries_icon_and_version() {
    local table
    table=$(i686-w64-mingw32-objdump -p "$1" | sed -n '/Resource Directory section/,$p' | grep -E '^[0-9a-f]{3}   Entry')
    grep -q 'ID: 0x00000e,' <<<"$table" || fail "$(basename "$1") has no icon"
    grep -q 'ID: 0x000010,' <<<"$table" || fail "$(basename "$1") has no version information"
    local texts
    texts=$(strings -el "$1")
    grep -qx "$version" <<<"$texts" || fail "$(basename "$1") does not say version $version"
    grep -qx "Tolmaro developers" <<<"$texts" || fail "$(basename "$1") does not name its publisher"
}
# The version resource's FileDescription, the name Task Manager and "Open with" show.
file_description() {
    wrestool -x --raw --type=16 "$1" | strings -el | awk 'found && !done { print; done = 1 } $0 == "FileDescription" { found = 1 }'
}
# The game as Windows shows it: its name, its icon at every size, TERMINAL_SERVICE_AWARE.
game_identity() {
    [[ $(file_description "$1") == Tolmaro ]] || fail "$(basename "$1") calls itself '$(file_description "$1")', not Tolmaro"
    local header
    header=$(i686-w64-mingw32-objdump -p "$1")
    grep -q 'TERMINAL_SERVICE_AWARE' <<<"$header" || fail "$(basename "$1") is not TERMINAL_SERVICE_AWARE"
    bash "$here/../win32/file_icon_test.sh" "$1" "$work/icon" >/dev/null
}

echo "== the portable zip"
unzip -q "$zip" -d "$work/portable"
portable=$work/portable/tolmaro-$version-win32
[[ -f $portable/tolmaro.exe && -f $portable/README.txt ]] || fail "the zip lacks tolmaro.exe or README.txt in tolmaro-$version-win32/"
carries_icon_and_version "$portable/tolmaro.exe"
game_identity "$portable/tolmaro.exe"
! grep -qi 'example\.' "$portable/README.txt" || fail "the zip's README.txt points at a placeholder address"
echo "$(unzip -Z1 "$zip" | paste -sd' ')"
echo "tolmaro.exe: FileDescription Tolmaro, TERMINAL_SERVICE_AWARE, icons of 16 to 256 px"

echo "== a clean Wine prefix"
use_wine_prefix "$template"
cp -a "$template" "$work/prefix"
export WINEPREFIX=$work/prefix
start_wine_on_virtual_display
drive=$WINEPREFIX/drive_c
key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Tolmaro'
# The prefix's files, but for the temporary files any program may leave.
snapshot() { (cd "$drive" && find . -path './users/*/Temp' -prune -o -path './windows/temp' -prune -o -print) | LC_ALL=C sort >"$work/$1"; }
# What a setup program or an uninstaller leaves in the temporary folders: NSIS's own folders.
temp_leftovers() { find "$drive/users" "$drive/windows/temp" -ipath '*temp/*' \( -iname '~nsu*' -o -iname 'ns*.tmp' \) 2>/dev/null; }
snapshot before

echo "== $(basename "$setup") /S"
carries_icon_and_version "$setup"
manifest=$(wrestool -x --raw --type=24 "$setup" | tr -s ' \r\n' ' ')
grep -q 'requestedExecutionLevel level="asInvoker"' <<<"$manifest" || fail "the setup program asks for an administrator: $(grep -o 'requestedExecutionLevel level="[a-zA-Z]*"' <<<"$manifest")"
grep -q '<dpiAware[^>]*> *true *</dpiAware>' <<<"$manifest" || fail "the setup program is not DPI-aware"
grep -q 'name="Microsoft.Windows.Common-Controls" version="6.0.0.0"' <<<"$manifest" || fail "the setup program draws without Common Controls 6"
echo "setup program: no administrator needed, DPI-aware, Common Controls 6"
wine "$setup" /S </dev/null >/dev/null 2>&1 || fail "the setup program failed"
installed=$drive/Program\ Files/Tolmaro
poll 60 test -f "$installed/uninstall.exe" || fail "no uninstaller under Program Files"
cmp -s "$installed/tolmaro.exe" "$portable/tolmaro.exe" || fail "the installed game is not the portable zip's"
carries_icon_and_version "$installed/uninstall.exe"
game_identity "$installed/tolmaro.exe"
shortcut=$(find "$drive" -name Tolmaro.lnk -path '*Start Menu/Programs*')
[[ -n $shortcut ]] || fail "no Start-menu shortcut"
entry=$(wine reg query "$key" 2>/dev/null | tr -d '\r') || fail "no Add/Remove Programs entry"
value() { awk -v name="$1" '$1 == name { $1 = ""; $2 = ""; sub(/^ +/, ""); print }' <<<"$entry"; }
[[ $(value DisplayName) == Tolmaro ]] || fail "display name: $(value DisplayName)"
[[ $(value DisplayVersion) == "$version" ]] || fail "display version: $(value DisplayVersion)"
[[ $(value Publisher) == "Tolmaro developers" ]] || fail "publisher: $(value Publisher)"
[[ $(value DisplayIcon) == 'C:\Program Files\Tolmaro\tolmaro.exe,0' ]] || fail "icon: $(value DisplayIcon)"
[[ $(value UninstallString) == '"C:\Program Files\Tolmaro\uninstall.exe" _?=C:\Program Files\Tolmaro' ]] || fail "uninstaller: $(value UninstallString)"
quiet=$(value QuietUninstallString)
[[ $quiet == '"C:\Program Files\Tolmaro\uninstall.exe" /S _?=C:\Program Files\Tolmaro' ]] || fail "silent uninstaller: $quiet"
! grep -qi 'example\.' <<<"$entry" || fail "the entry points at a placeholder address: $(grep -i 'example\.' <<<"$entry")"
size_kb=$(($(value EstimatedSize)))
((size_kb >= $(du -k --apparent-size -c "$installed"/* | tail -n1 | cut -f1) - 1)) || fail "estimated size ${size_kb} KB is less than the files"
echo "installed: ${installed#"$drive"/}/{$(ls "$installed" | paste -sd,)}, ${shortcut#"$drive"/}"
echo "Add/Remove Programs: $(value DisplayName) $(value DisplayVersion) by $(value Publisher), ${size_kb} KB, icon $(value DisplayIcon)"

echo "== the installed game"
wine 'C:\Program Files\Tolmaro\tolmaro.exe' </dev/null >/dev/null 2>&1 &
game_pid=$!
# The field's light green covers exactly the 294 x 275 client area of the game's window.
wait_for 60 "the installed game to show its field" field_at
echo "the installed game shows its 294 x 275 light-green field"
kill "$game_pid"
wait "$game_pid" 2>/dev/null || true
game_pid=""

echo "== $quiet"
# As a package manager runs it: when it returns, the game, its shortcut and its entry are gone;
# only the uninstaller's own file may stay the moment it takes to exit.
# cmd reads the command line from the environment, quotes and all, as a package manager passes it.
QUIET=$quiet wine cmd /c %QUIET% </dev/null >/dev/null 2>&1 || fail "the uninstaller failed"
[[ ! -e $installed/tolmaro.exe && ! -e $shortcut ]] && ! wine reg query "$key" >/dev/null 2>&1 ||
    fail "the uninstaller returned before its work was done: $(ls -d "$installed"/* "$shortcut" 2>/dev/null) $(wine reg query "$key" >/dev/null 2>&1 && echo "$key")"
poll 60 test ! -e "$installed" || fail "left behind: $(ls -d "$installed"/*)"
[[ -z $(temp_leftovers) ]] || fail "left in the temporary folders: $(temp_leftovers)"
snapshot after
changed=$(LC_ALL=C comm -3 "$work/before" "$work/after")
[[ -z $changed ]] || fail "the prefix's files differ from before the install: $changed"
echo "uninstalled when the uninstaller returned: no files, no shortcut, no registry key, nothing in the temporary folders; the prefix's $(wc -l <"$work/before") paths as before"

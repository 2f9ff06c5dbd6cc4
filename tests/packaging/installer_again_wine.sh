#!/usr/bin/env bash
# The setup program run a second time, under Wine, each case in a clean prefix of its own:
#   reinstall   installed to C:\Games\Tolmaro, then run again with the defaults: one copy, where
#               the game was, and one Add/Remove Programs entry
#   upgrade     the older version installed and its game running, then this version: the game is
#               asked to close, its files are replaced, one entry with the new version
#   refuse      /D= a folder holding another program's files: refused with an exit code, none of
#               their files touched, nothing installed
#   two copies  installed twice into two folders: the first copy's uninstaller leaves the entry and
#               the shortcut, which now belong to the second
# and every case ends by uninstalling (in the first, with the game running, which is asked to close),
# after which the prefix's files and the uninstall keys are exactly as before the first install.
# Usage: installer_again_wine.sh SETUP.exe OLDER_SETUP.exe PREFIX_TEMPLATE_DIR [CASE...]
#   (cases: reinstall upgrade refuse two-copies; all unless told)
set -euo pipefail
setup=$(realpath "$1") older_setup=$(realpath "$2") template=$(realpath -m "$3")
zip=${1%-setup.exe}.zip
shift 3
cases=("$@")
[ ${#cases[@]} -gt 0 ] || cases=(reinstall upgrade refuse two-copies)
here=$(cd "$(dirname "$0")" && pwd)
# $work, fail, poll, wait_for, the Wine prefixes and the display; when the script ends, the game
# (game_pid), Wine and the display go, and $work with them.
source "$here/../../scripts/lib/wine_on_virtual_display.sh"
source "$here/../../scripts/lib/screen.sh"
require_tools wine Xvfb import convert unzip strings timeout
[[ $(basename "$setup") =~ ^tolmaro-(.+)-win32-setup\.exe$ ]] || fail "not a setup program's name: $setup"
version=${BASH_REMATCH[1]}
[[ $(basename "$older_setup") =~ ^tolmaro-(.+)-win32-setup\.exe$ ]] || fail "not a setup program's name: $older_setup"
older_version=${BASH_REMATCH[1]}
[[ $older_version != "$version" ]] || fail "the older setup program is the same version, $version"

uninstall_keys='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall'
key="$uninstall_keys\\Tolmaro"
use_wine_prefix "$template"
start_virtual_display 1024x768x24

# The setup programs where their paths hold no space.
mkdir -p "$work/setups"
cp "$setup" "$older_setup" "$work/setups/"
setup=$work/setups/$(basename "$setup") older_setup=$work/setups/$(basename "$older_setup")

# The game as this version's setup program installs it: the one in the portable zip beside it.
unzip -q -o "$zip" -d "$work/portable"
game=$work/portable/tolmaro-$version-win32/tolmaro.exe
[ -f "$game" ] || fail "no tolmaro.exe in $zip"

# new_prefix NAME: a fresh copy of the clean prefix, its Wine running, its state noted as "before".
new_prefix() {
    stop_wine
    export WINEPREFIX=$work/prefix-$1
    cp -a "$template" "$WINEPREFIX"
    start_wine
    drive=$WINEPREFIX/drive_c
    echo "== $1 (a clean prefix)"
    snapshot "$work/$1.before"
}
# The prefix's files (not the temporary ones) and everything under the uninstall keys.
snapshot() {
    {
        (cd "$drive" && find . -path './users/*/Temp' -prune -o -path './windows/temp' -prune -o -print)
        wine reg query "$uninstall_keys" /s 2>/dev/null | tr -d '\r' | grep -v '^$' || true
    } | LC_ALL=C sort >"$1"
}
# run SETUP ARG...: the setup program to its end; its exit code in $status. The command line goes
# through cmd as a player types it: /D= takes the rest of the line, spaces and all, unquoted.
run() {
    local program=$1; shift
    status=0
    timeout 300 wine cmd /c "Z:${program//\//\\} $*" </dev/null >/dev/null 2>&1 || status=$?
}
entry_value() { wine reg query "$key" /v "$1" 2>/dev/null | tr -d '\r' | awk -v name="$1" '$1 == name { $1 = ""; $2 = ""; sub(/^ +/, ""); print }'; }
entries() { wine reg query "$uninstall_keys" /s 2>/dev/null | tr -d '\r' | grep -cE '^ +DisplayName +REG_SZ +Tolmaro$' || true; }
copies() { find "$drive" -iname tolmaro.exe -not -path '*/windows/*' | sed "s|^$drive/||" | LC_ALL=C sort; }
shortcut() { find "$drive" -name Tolmaro.lnk -path '*Start Menu/Programs*'; }
# The shortcut's target, as the link file spells the program's folder.
shortcut_points_at() { local link; link=$(shortcut) && [ -n "$link" ] && strings "$link" | grep -qiF "$1\\tolmaro.exe"; }
unix_path() { echo "$drive/$(echo "${1#C:\\}" | tr '\\' /)"; }
# uninstall FOLDER: its uninstaller, silently; it runs on from a copy of itself, so its work is
# watched for: the folder gone.
uninstall() {
    local folder
    folder=$(unix_path "$1")
    wine "$folder/uninstall.exe" /S </dev/null >/dev/null 2>&1 || fail "the uninstaller in $1 failed"
    wait_for 60 "the uninstaller to remove $1" test ! -e "$folder"
}
# uninstalled_clean NAME: the prefix as before the first install.
uninstalled_clean() {
    snapshot "$work/$1.after"
    local changed
    changed=$(diff "$work/$1.before" "$work/$1.after") ||
        fail "$1: the prefix differs from before the first install (<: gone, >: new): $changed"
    echo "uninstalled: the prefix's files and uninstall keys as before the first install"
}

case_reinstall() {
    new_prefix reinstall
    run "$setup" /S '/D=C:\Games\Tolmaro'
    ((status == 0)) || fail "installing to C:\\Games\\Tolmaro: exit code $status"
    run "$setup" /S
    ((status == 0)) || fail "reinstalling with the defaults: exit code $status"
    [[ $(copies) == "Games/Tolmaro/tolmaro.exe" ]] || fail "reinstall: copies of the game: $(copies | paste -sd' ')"
    (($(entries) == 1)) || fail "reinstall: $(entries) Add/Remove Programs entries"
    [[ $(entry_value InstallLocation) == 'C:\Games\Tolmaro' ]] || fail "reinstall: the entry points at $(entry_value InstallLocation)"
    shortcut_points_at 'C:\Games\Tolmaro' || fail "reinstall: the shortcut does not start C:\\Games\\Tolmaro\\tolmaro.exe"
    echo "reinstalled with the defaults: one copy, in C:\\Games\\Tolmaro, one entry, the shortcut to it"
    # Uninstalled while the game plays: the game is asked to close first.
    wine 'C:\Games\Tolmaro\tolmaro.exe' </dev/null >/dev/null 2>&1 &
    game_pid=$!
    wait_for 120 "the game to show its field" field_at
    uninstall 'C:\Games\Tolmaro'
    wait_for 60 "the running game to close" eval '! kill -0 "$game_pid" 2>/dev/null'
    game_pid=""
    uninstalled_clean reinstall
}

case_upgrade() {
    new_prefix upgrade
    run "$older_setup" /S
    ((status == 0)) || fail "installing $older_version: exit code $status"
    installed='C:\Program Files\Tolmaro'
    wine "$installed\\tolmaro.exe" </dev/null >/dev/null 2>&1 &
    game_pid=$!
    # The game is up when its light-green field is on the screen.
    wait_for 120 "the $older_version game to show its field" field_at
    run "$setup" /S
    ((status == 0)) || fail "upgrading over the running $older_version game: exit code $status"
    wait_for 60 "the running $older_version game to close" eval '! kill -0 "$game_pid" 2>/dev/null'
    game_pid=""
    cmp -s "$(unix_path "$installed")/tolmaro.exe" "$game" || fail "upgrade: the installed game is not $version's"
    [[ $(copies) == "Program Files/Tolmaro/tolmaro.exe" ]] || fail "upgrade: copies of the game: $(copies | paste -sd' ')"
    (($(entries) == 1)) || fail "upgrade: $(entries) Add/Remove Programs entries"
    [[ $(entry_value DisplayVersion) == "$version" ]] || fail "upgrade: the entry says version $(entry_value DisplayVersion)"
    echo "upgraded $older_version to $version: the running game closed, its file replaced, one entry for $version"
    uninstall "$installed"
    uninstalled_clean upgrade
}

case_refuse() {
    new_prefix refuse
    other=$drive/Program\ Files/OtherApp
    mkdir -p "$other/data"
    printf 'the other program\n' >"$other/other.exe"
    printf 'its uninstaller\n' >"$other/uninstall.exe"
    printf 'its data\n' >"$other/data/settings.ini"
    touch -d '2020-01-01 12:00' "$other" "$other"/* "$other/data"/*
    theirs() { (cd "$other" && find . -printf '%p %s %T@ %m\n' && find . -type f -exec sha256sum {} +) | LC_ALL=C sort; }
    theirs >"$work/theirs.before"
    snapshot "$work/refuse.before"
    run "$setup" /S '/D=C:\Program Files\OtherApp'
    ((status != 0)) || fail "installing into another program's folder was not refused (exit code 0)"
    theirs | cmp -s - "$work/theirs.before" || fail "refuse: the other program's files changed: $(theirs | diff "$work/theirs.before" - | head)"
    snapshot "$work/refuse.after"
    changed=$(diff "$work/refuse.before" "$work/refuse.after") || fail "refuse: the prefix changed (<: gone, >: new): $changed"
    echo "refused C:\\Program Files\\OtherApp with exit code $status: none of its files touched, nothing installed"
}

case_two_copies() {
    new_prefix two-copies
    run "$setup" /S '/D=C:\Games\Tolmaro'
    ((status == 0)) || fail "installing to C:\\Games\\Tolmaro: exit code $status"
    run "$setup" /S '/D=C:\Other\Tolmaro'
    ((status == 0)) || fail "installing a second copy to C:\\Other\\Tolmaro: exit code $status"
    uninstall 'C:\Games\Tolmaro'
    [[ $(entry_value InstallLocation) == 'C:\Other\Tolmaro' ]] ||
        fail "two copies: the first copy's uninstaller took the second's entry (now: '$(entry_value InstallLocation)')"
    shortcut_points_at 'C:\Other\Tolmaro' || fail "two copies: the first copy's uninstaller took the second's shortcut"
    echo "the first copy's uninstaller left the second copy's entry and shortcut"
    uninstall 'C:\Other\Tolmaro'
    (($(entries) == 0)) || fail "two copies: an entry is left after both uninstalls"
    uninstalled_clean two-copies
}

for name in "${cases[@]}"; do
    "case_${name//-/_}"
done

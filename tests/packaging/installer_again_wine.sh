#!/usr/bin/env bash
# The setup program run a second time, and the ways to install and uninstall, under Wine, each case
# in a clean prefix of its own:
#   reinstall   installed to C:\Games\Tolmaro, then run again with the defaults: one copy, where
#               the game was, and one Add/Remove Programs entry
#   upgrade     the older version installed and its game running, then this version: the game is
#               asked to close, its files are replaced, one entry with the new version
#   refuse      /D= a folder holding another program's files: refused with an exit code, none of
#               their files touched, nothing installed
#   move        installed to C:\Games\Tolmaro, then to a second folder: the game moves there (the
#               first copy uninstalled first), one copy, one entry and the shortcut, both to it
#   downgrade   the older version over this one: refused with exit code 3, nothing changed; run
#               by a player it asks, and its default answer keeps the newer version
#   per-user    /CurrentUser: under %LOCALAPPDATA%\Programs\Tolmaro with an HKCU entry and the
#               user's own shortcut, nothing for the machine; run again it stays so, and
#               /AllUsers is refused with exit code 2 while it is installed
#   uninstall-waits
#               the registered silent uninstall with the game stalled: it gives up with exit code
#               2 and changes nothing, and the caller gets that code; then the uninstaller started
#               without _?=: its copy in %TEMP% goes too
#   uninstall-lingers
#               uninstalled by a player, from Add/Remove Programs and by double-clicking
#               uninstall.exe, who reads the "Completed" page a long while before Close: the
#               uninstaller, its folder and its copy in %TEMP% still go once it has closed
#   move-asks   a player moves the game to another folder while it runs from the first: the setup
#               asks before closing it; Cancel keeps the game running and moves nothing, OK moves it
# and every case ends by uninstalling with the command Add/Remove Programs keeps (QuietUninstallString):
# when it returns, the game, the entry and the shortcut are gone, its folder goes with the
# uninstaller's exit, nothing stays in the temporary folders, and the prefix's files and the
# uninstall keys (the machine's and the user's) are exactly as before the first install.
# Usage: installer_again_wine.sh SETUP.exe OLDER_SETUP.exe PREFIX_TEMPLATE_DIR [CASE...]
#   (cases: reinstall upgrade refuse move downgrade per-user uninstall-waits uninstall-lingers
#    move-asks; all unless told)
set -euo pipefail
setup=$(realpath "$1") older_setup=$(realpath "$2") template=$(realpath -m "$3")
zip=${1%-setup.exe}.zip
shift 3
cases=("$@")
[ ${#cases[@]} -gt 0 ] || cases=(reinstall upgrade refuse move downgrade per-user uninstall-waits uninstall-lingers move-asks)
here=$(cd "$(dirname "$0")" && pwd)
# $work, fail, poll, wait_for, the Wine prefixes and the display; when the script ends, the game
# (game_pid), Wine and the display go, and $work with them.
source "$here/../../scripts/lib/wine_on_virtual_display.sh"
source "$here/../../scripts/lib/screen.sh"
require_tools wine Xvfb import convert unzip strings timeout iconv xdotool
[[ $(basename "$setup") =~ ^tolmaro-(.+)-win32-setup\.exe$ ]] || fail "not a setup program's name: $setup"
version=${BASH_REMATCH[1]}
[[ $(basename "$older_setup") =~ ^tolmaro-(.+)-win32-setup\.exe$ ]] || fail "not a setup program's name: $older_setup"
older_version=${BASH_REMATCH[1]}
[[ $older_version != "$version" ]] || fail "the older setup program is the same version, $version"

uninstall_keys='Software\Microsoft\Windows\CurrentVersion\Uninstall'
key="HKLM\\$uninstall_keys\\Tolmaro"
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
        wine reg query "HKLM\\$uninstall_keys" /s 2>/dev/null | tr -d '\r' | grep -v '^$' || true
        wine reg query "HKCU\\$uninstall_keys" /s 2>/dev/null | tr -d '\r' | grep -v '^$' || true
    } | LC_ALL=C sort >"$1"
}
# What a setup program or an uninstaller leaves in the temporary folders: NSIS's own folders.
temp_leftovers() { find "$drive/users" "$drive/windows/temp" -ipath '*temp/*' \( -iname '~nsu*' -o -iname 'ns*.tmp' \) 2>/dev/null; }
# run SETUP ARG...: the setup program to its end; its exit code in $status. The command line goes
# through cmd as a player types it: /D= takes the rest of the line, spaces and all, unquoted.
run() {
    local program=$1; shift
    status=0
    timeout 300 wine cmd /c "Z:${program//\//\\} $*" </dev/null >/dev/null 2>&1 || status=$?
}
# entry_value NAME [KEY]: a text of the entry (the machine's unless told), exported as UTF-16 so that
# any folder's name comes back whole.
entry_value() {
    rm -f "$work/entry.reg"
    wine reg export "${2:-$key}" "Z:${work//\//\\}\\entry.reg" /y >/dev/null 2>&1 || return 0
    iconv -f UTF-16 -t UTF-8 "$work/entry.reg" | tr -d '\r' |
        sed -n "s/^\"$1\"=\"\\(.*\\)\"\$/\\1/p" | sed 's/\\"/"/g; s/\\\\/\\/g'
}
entries() {
    { wine reg query "HKLM\\$uninstall_keys" /s; wine reg query "HKCU\\$uninstall_keys" /s; } 2>/dev/null |
        tr -d '\r' | grep -cE '^ +DisplayName +REG_SZ +Tolmaro$' || true
}
user_key="HKCU\\$uninstall_keys\\Tolmaro"
copies() { find "$drive" -iname tolmaro.exe -not -path '*/windows/*' | sed "s|^$drive/||" | LC_ALL=C sort; }
shortcut() { find "$drive" -name Tolmaro.lnk -path '*Start Menu/Programs*'; }
# The shortcut's target, as the link file spells the program's folder.
shortcut_points_at() { local link; link=$(shortcut) && [ -n "$link" ] && strings "$link" | grep -qiF "$1\\tolmaro.exe"; }
unix_path() { echo "$drive/$(echo "${1#C:\\}" | tr '\\' /)"; }
# quiet_uninstall FOLDER: the silent uninstall Add/Remove Programs keeps for the copy in FOLDER, run
# as a package manager runs it (cmd reads the line from the environment, quotes and all); its exit
# code in $status.
quiet_uninstall() {
    local command=""
    for entry in "$key" "$user_key"; do
        if [[ $(entry_value InstallLocation "$entry") == "$1" ]]; then
            command=$(entry_value QuietUninstallString "$entry")
        fi
    done
    [[ -n $command ]] || fail "no entry for the copy in $1"
    status=0
    QUIET=$command timeout 300 wine cmd /c %QUIET% </dev/null >/dev/null 2>&1 || status=$?
}
# uninstall FOLDER: done when the uninstaller returns; the folder goes with the uninstaller's exit.
uninstall() {
    local folder
    folder=$(unix_path "$1")
    quiet_uninstall "$1"
    ((status == 0)) || fail "the uninstaller in $1 failed with exit code $status"
    [[ ! -e $folder/tolmaro.exe ]] || fail "the uninstaller of $1 returned before its work was done: the game is still there"
    (($(entries) == 0)) || fail "the uninstaller of $1 returned before its work was done: the entry is still there"
    wait_for 60 "the uninstaller of $1 to leave no folder" test ! -e "$folder"
    [[ -z $(temp_leftovers) ]] || fail "the uninstaller of $1 left in the temporary folders: $(temp_leftovers)"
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

case_move() {
    new_prefix move
    run "$setup" /S '/D=C:\Games\Tolmaro'
    ((status == 0)) || fail "installing to C:\\Games\\Tolmaro: exit code $status"
    second='C:\Spiele\Jöhn Doe\ゲーム Tolmaro'
    run "$setup" /S "/D=$second"
    ((status == 0)) || fail "moving to $second: exit code $status"
    [[ $(copies) == "Spiele/Jöhn Doe/ゲーム Tolmaro/tolmaro.exe" ]] || fail "move: copies of the game: $(copies | paste -sd' ')"
    [[ ! -e $drive/Games ]] || fail "move: the first copy's folders stay: $(find "$drive/Games" | paste -sd' ')"
    (($(entries) == 1)) || fail "move: $(entries) Add/Remove Programs entries"
    [[ $(entry_value InstallLocation) == "$second" ]] || fail "move: the entry points at $(entry_value InstallLocation)"
    [[ $(entry_value QuietUninstallString) == "\"$second\\uninstall.exe\" /S _?=$second" ]] ||
        fail "move: the silent uninstall is $(entry_value QuietUninstallString)"
    (($(shortcut | wc -l) == 1)) || fail "move: $(shortcut | wc -l) shortcuts"
    echo "moved C:\\Games\\Tolmaro to $second: one copy, one entry, one shortcut; C:\\Games gone"
    uninstall "$second"
    uninstalled_clean move
}

case_downgrade() {
    new_prefix downgrade
    run "$setup" /S
    ((status == 0)) || fail "installing $version: exit code $status"
    installed='C:\Program Files\Tolmaro'
    snapshot "$work/downgrade.installed"
    run "$older_setup" /S
    ((status == 3)) || fail "installing the older $older_version over $version: exit code $status, not 3"
    [[ $(entry_value DisplayVersion) == "$version" ]] || fail "downgrade: the entry says version $(entry_value DisplayVersion)"
    cmp -s "$(unix_path "$installed")/tolmaro.exe" "$game" || fail "downgrade: the installed game is no longer $version's"
    snapshot "$work/downgrade.refused"
    changed=$(diff "$work/downgrade.installed" "$work/downgrade.refused") || fail "downgrade: the prefix changed: $changed"
    echo "refused the older $older_version over $version with exit code 3: nothing changed"
    # Run by a player, it asks first; Enter takes the default answer, No.
    wine "Z:${older_setup//\//\\}" </dev/null >/dev/null 2>&1 &
    setup_pid=$!
    answered() { xdotool key Return; sleep 0.5; ! kill -0 "$setup_pid" 2>/dev/null; }
    wait_for 120 "the older setup program to ask and take No" answered
    status=0
    wait "$setup_pid" || status=$?
    ((status == 3)) || fail "the older setup program, run by a player who takes the default answer: exit code $status, not 3"
    snapshot "$work/downgrade.asked"
    changed=$(diff "$work/downgrade.installed" "$work/downgrade.asked") || fail "downgrade: the prefix changed after No: $changed"
    echo "run by a player, the older setup program asked; the default answer, No, left $version installed (exit code 3)"
    uninstall "$installed"
    uninstalled_clean downgrade
}

case_per_user() {
    new_prefix per-user
    run "$setup" /S /CurrentUser
    ((status == 0)) || fail "installing only for the user: exit code $status"
    local_programs=$(find "$drive/users" -maxdepth 4 -path '*/AppData/Local/Programs' -not -path '*/Public/*')
    [[ -n $local_programs ]] || fail "per-user: nothing under %LOCALAPPDATA%\\Programs; copies of the game: $(copies | paste -sd' ')"
    [[ $(copies) == "${local_programs#"$drive"/}/Tolmaro/tolmaro.exe" ]] || fail "per-user: copies of the game: $(copies | paste -sd' ')"
    folder=$(entry_value InstallLocation "$user_key")
    [[ $folder == *'\AppData\Local\Programs\Tolmaro' ]] || fail "per-user: the user's entry points at '$folder'"
    [[ -z $(entry_value DisplayName) ]] || fail "per-user: an entry for the machine too"
    (($(entries) == 1)) || fail "per-user: $(entries) Add/Remove Programs entries"
    [[ $(shortcut) == "$drive"/users/*/AppData/Roaming/* ]] || fail "per-user: the shortcut is not the user's own: $(shortcut)"
    echo "installed only for the user: $folder, an HKCU entry, the user's Start-menu shortcut"
    run "$setup" /S
    ((status == 0)) || fail "per-user: running again: exit code $status"
    (($(entries) == 1)) && [[ $(entry_value InstallLocation "$user_key") == "$folder" ]] ||
        fail "per-user: run again, it did not stay per-user ($(entries) entries)"
    run "$setup" /S /AllUsers
    ((status == 2)) || fail "per-user: /AllUsers while installed for the user: exit code $status, not 2"
    (($(entries) == 1)) || fail "per-user: /AllUsers left $(entries) entries"
    echo "run again it stays the user's; /AllUsers refused with exit code 2"
    uninstall "$folder"
    uninstalled_clean per-user
}

case_uninstall_waits() {
    new_prefix uninstall-waits
    run "$setup" /S
    ((status == 0)) || fail "installing: exit code $status"
    installed='C:\Program Files\Tolmaro'
    wine "$installed\\tolmaro.exe" </dev/null >/dev/null 2>&1 &
    game_pid=$!
    wait_for 120 "the game to show its field" field_at
    # A game that answers nothing: it cannot be asked to close.
    kill -STOP "$game_pid"
    quiet_uninstall "$installed"
    kill -CONT "$game_pid"
    ((status == 2)) || fail "uninstalling while the game does not close: exit code $status, not 2"
    cmp -s "$(unix_path "$installed")/tolmaro.exe" "$game" || fail "uninstall-waits: the game's file went though the uninstall was refused"
    (($(entries) == 1)) || fail "uninstall-waits: $(entries) entries after a refused uninstall"
    echo "the silent uninstall gave up on a game that would not close: exit code 2 to its caller, nothing changed"
    # Woken, the game answers the request to close it.
    wait_for 60 "the woken game to close" eval '! kill -0 "$game_pid" 2>/dev/null'
    game_pid=""
    # Started without _?=, as older scripts do, the uninstaller works from a copy of itself in
    # %TEMP% and returns at once: its work is watched for, and the copy goes too.
    wine "$(unix_path "$installed")/uninstall.exe" /S </dev/null >/dev/null 2>&1 || fail "the uninstaller started without _?= failed"
    wait_for 60 "the uninstaller started without _?= to remove $installed" test ! -e "$(unix_path "$installed")"
    wait_for 60 "the uninstaller's copy in %TEMP% to go" eval '[[ -z $(temp_leftovers) ]]'
    echo "started without _?=, the uninstaller left nothing in the temporary folders"
    uninstalled_clean uninstall-waits
}

# A window of the setup program or the uninstaller, by its title.
has_window() { [[ -n $(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n1) ]]; }
# press_until KEY COMMAND...: KEY, again each second until COMMAND holds (a key pressed while a
# window is still taking the focus can be lost).
press_until() { ${press:-xdotool key} "$1"; sleep 1; "${@:2}"; }
gone() { ! kill -0 "$1" 2>/dev/null; }

# uninstall_by_player COMMAND: the uninstaller started as a player starts it, through its pages;
# the player reads the Completed page until whatever the uninstaller started in the background
# has ended (two minutes at most), then chooses Close.
uninstall_by_player() {
    (PLAYER=$1 wine cmd /c %PLAYER% </dev/null >/dev/null 2>&1) &
    local uninstaller=$!
    wait_for 60 "the uninstaller's confirmation page" has_window 'Uninstall: Confirmation'
    wait_for 60 "Uninstall" press_until Return eval '! has_window "Uninstall: Confirmation"'
    wait_for 120 "the uninstaller's Completed page" has_window 'Uninstall: Completed'
    poll 120 eval '! pgrep -f "del /f /q" >/dev/null' || true
    has_window 'Uninstall: Completed' || fail "the Completed page closed by itself"
    wait_for 60 "Close" press_until Return eval '! has_window "Uninstall: Completed"'
    wait "$uninstaller" || true
}

case_uninstall_lingers() {
    new_prefix uninstall-lingers
    run "$setup" /S
    ((status == 0)) || fail "installing: exit code $status"
    installed='C:\Program Files\Tolmaro'
    uninstall_by_player "$(entry_value UninstallString)"
    wait_for 60 "the uninstaller from Add/Remove Programs, once closed, to leave no folder" \
        test ! -e "$(unix_path "$installed")"
    echo "uninstalled from Add/Remove Programs by a player who lingered on the Completed page: nothing left"
    uninstalled_clean uninstall-lingers
    run "$setup" /S
    ((status == 0)) || fail "installing again: exit code $status"
    uninstall_by_player "\"$installed\\uninstall.exe\""
    wait_for 60 "the double-clicked uninstaller, once closed, to leave no folder" \
        test ! -e "$(unix_path "$installed")"
    wait_for 60 "the double-clicked uninstaller's copy in %TEMP% to go" eval '[[ -z $(temp_leftovers) ]]'
    echo "uninstalled by double-clicking uninstall.exe, lingering on the Completed page: nothing left, nothing in %TEMP%"
    uninstalled_clean uninstall-lingers
}

# move_by_player FOLDER: the setup run by a player, who types FOLDER on the folder page, chooses
# Install and OK to the notice that the game moves; then waits for the next question, or for the
# game (game_pid) to have closed without one.
setup_message() { xdotool search --onlyvisible --name '^Tolmaro .* Setup$' 2>/dev/null | head -n1; }
# answer KEY: KEY to the setup's message, clicked first: the game's window may hold the focus.
answer() {
    local box
    box=$(setup_message)
    [[ -n $box ]] && eval "$(xdotool getwindowgeometry --shell "$box")" &&
        xdotool mousemove --window "$box" $((WIDTH / 2)) 8 click 1 2>/dev/null
    xdotool key "$1"
}
move_by_player() {
    wine "Z:${setup//\//\\}" </dev/null >/dev/null 2>&1 &
    setup_pid=$!
    wait_for 60 "the folder page" has_window 'Setup: Installation Folder'
    xdotool key ctrl+a
    xdotool type --delay 30 "$1"
    xdotool key alt+i  # Install
    wait_for 60 "the notice that the game moves" eval '[[ -n $(setup_message) ]]'
    local notice
    notice=$(setup_message)
    wait_for 60 "OK to the notice" press_until Return eval '[[ $(setup_message) != "$notice" ]]'
    wait_for 60 "a question, or the game closed" eval '[[ -n $(setup_message) ]] || ! kill -0 "$game_pid" 2>/dev/null'
}

case_move_asks() {
    new_prefix move-asks
    first='C:\Games\Tolmaro' second='C:\Other Place\Tolmaro'
    run "$setup" /S /CurrentUser "/D=$first"
    ((status == 0)) || fail "installing to $first: exit code $status"
    wine "$first\\tolmaro.exe" </dev/null >/dev/null 2>&1 &
    game_pid=$!
    wait_for 120 "the game to show its field" field_at
    move_by_player "$second"
    kill -0 "$game_pid" 2>/dev/null || fail "move-asks: the game running from $first was closed without being asked"
    press=answer wait_for 60 "Cancel to end the setup" press_until Escape gone "$setup_pid"
    status=0
    wait "$setup_pid" || status=$?
    ((status == 2)) || fail "move-asks: Cancel to closing the game: exit code $status, not 2"
    kill -0 "$game_pid" 2>/dev/null || fail "move-asks: Cancel closed the game"
    [[ $(copies) == "Games/Tolmaro/tolmaro.exe" ]] || fail "move-asks: after Cancel, copies of the game: $(copies | paste -sd' ')"
    [[ $(entry_value InstallLocation "$user_key") == "$first" ]] || fail "move-asks: after Cancel, the entry points at $(entry_value InstallLocation "$user_key")"
    echo "moving while the game runs from $first: asked first; Cancel kept the game running and moved nothing"
    move_by_player "$second"
    kill -0 "$game_pid" 2>/dev/null || fail "move-asks: the game was closed without being asked the second time"
    press=answer wait_for 60 "OK to close the game" press_until Return gone "$game_pid"
    game_pid=""
    # Return again closes the Completed page; while the setup works, its buttons are disabled.
    wait_for 120 "the setup to finish and close" press_until Return gone "$setup_pid"
    status=0
    wait "$setup_pid" || status=$?
    ((status == 0)) || fail "move-asks: moving after OK: exit code $status"
    [[ $(copies) == "Other Place/Tolmaro/tolmaro.exe" ]] || fail "move-asks: after OK, copies of the game: $(copies | paste -sd' ')"
    echo "OK closed the game and moved it to $second"
    uninstall "$second"
    uninstalled_clean move-asks
}

for name in "${cases[@]}"; do
    "case_${name//-/_}"
done

#!/usr/bin/env bash
# The game unpacked from its zip into a folder where someone has left a winmm.dll: under Wine with
# native DLLs preferred, as Windows would, the game must load winmm from the system only. A program
# that imports winmm, run from the same folder, shows the planted one is there to be found; then
# the game starts, shows its field, and is closed the way taskkill closes a program (WM_CLOSE).
# Usage: planted_dll_test.sh GAME.exe PLANTED_WINMM.dll IMPORTER.exe WORK_DIR
#        (needs DISPLAY and WINEPREFIX, as CTest gives)
set -euo pipefail
game=$1 planted=$2 importer=$3 work=$4
folder=$work/unpacked
screen=$work/screen.png
marker=$folder/winmm-was-loaded
rm -rf "$folder" "$screen"
mkdir -p "$folder"
cp "$game" "$folder/tolmaro.exe"
cp "$planted" "$folder/winmm.dll"
cp "$importer" "$folder/importer.exe"
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:+$WINEDLLOVERRIDES;}winmm=n,b"

lib=$(dirname "$0")/../../scripts/lib
source "$lib/wait_for.sh"
source "$lib/screen.sh"
[[ -n ${DISPLAY:-} && -n ${WINEPREFIX:-} ]] || fail "needs DISPLAY and a WINEPREFIX in virtual desktop mode"
failure_details() { [[ -f $screen ]] && echo "--- last screenshot: $screen"; }
exited() { ! kill -0 "$1" 2>/dev/null; }
pid=
trap 'if [[ -n $pid ]]; then kill "$pid" 2>/dev/null || true; fi' EXIT
cd "$folder"

wine ./importer.exe </dev/null >/dev/null 2>&1 || fail "the program importing winmm did not run"
[[ -f $marker ]] || fail "a program importing winmm does not load the winmm.dll beside it: this test proves nothing"
rm -f "$marker"
echo "a program importing winmm loads the planted winmm.dll"

wine ./tolmaro.exe </dev/null >/dev/null 2>&1 &
pid=$!
wait_for 60 "the game's field on screen" field_at
wine taskkill /im tolmaro.exe >/dev/null 2>&1 || fail "taskkill found no game to close"
wait_for 60 "taskkill to end the game" exited "$pid"
status=0
wait "$pid" || status=$?
pid=
[[ ! -f $marker ]] || fail "the game loaded the winmm.dll lying in its folder"
((status == 0)) || fail "closed by taskkill, the game ended with status $status"
echo "the game showed its field, loaded no DLL from its folder and ended with status 0 when taskkill closed it"

#!/usr/bin/env bash
# Started where no window can open, the game says so in one line on stderr and ends with status 1:
# no abort, no core dump, no page of toolkit diagnostics. Usage: no_display.sh PATH/TO/tolmaro
set -euo pipefail
game=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf --one-file-system "$work"' EXIT
mkdir -m 700 "$work/runtime"
failures=0

# An X display that lets in only those holding its key: the game, given none, is refused.
source "$(dirname "$0")/../../scripts/lib/wait_for.sh"
xauth -f "$work/xauthority" add :0 . "$(mcookie)" 2>/dev/null
exec {display_fd}>"$work/display"
Xvfb -displayfd "$display_fd" -auth "$work/xauthority" -nolisten tcp >"$work/xvfb.log" 2>&1 </dev/null &
xvfb_pid=$!
exec {display_fd}>&-
trap 'kill "$xvfb_pid" 2>/dev/null || true; rm -rf --one-file-system "$work"' EXIT
wait_for 60 "Xvfb to start" test -s "$work/display"
locked=":$(head -n1 "$work/display")"

# name | what the line must say | environment of the run, beside a clean one
cases=(
    "no display at all|display|"
    "a platform that does not exist|no-such-platform|QT_QPA_PLATFORM=no-such-platform"
    "an X display nobody serves|display|DISPLAY=:9999"
    "the framebuffer platform without a framebuffer|linuxfb|QT_QPA_PLATFORM=linuxfb"
    "an X display that refuses the game|not authorised|DISPLAY=$locked XAUTHORITY=/dev/null"
)
for row in "${cases[@]}"; do
    IFS='|' read -r name said environment <<<"$row"
    read -r -a settings <<<"$environment"
    # A core dump, were there one, lands in the folder it ran in.
    mkdir "$work/run"
    status=0
    (cd "$work/run" && { ulimit -c unlimited 2>/dev/null || true; }
     exec env -i PATH="$PATH" HOME="$work" XDG_RUNTIME_DIR="$work/runtime" ${settings[@]+"${settings[@]}"} \
         timeout 60 "$game" >"$work/out" 2>"$work/err") || status=$?
    lines=$(grep -c . "$work/err" || true)
    problem=""
    if [ "$status" -ne 1 ]; then
        problem="ended with status $status, not 1"
    elif [ "$lines" -ne 1 ] || ! grep -q '^tolmaro: ' "$work/err"; then
        problem="said $lines lines instead of one starting \"tolmaro: \""
    elif ! grep -q "$said" "$work/err"; then
        problem="did not say \"$said\""
    elif [ -n "$(ls -A "$work/run")" ]; then
        problem="left $(ls -A "$work/run")"
    elif [ -s "$work/out" ]; then
        problem="wrote to stdout"
    fi
    if [ -n "$problem" ]; then
        echo "FAIL: $name: $problem; stderr was:" >&2
        head -n 5 "$work/err" >&2
        failures=$((failures + 1))
    else
        echo "ok: $name: $(cat "$work/err")"
    fi
    rm -rf --one-file-system "$work/run"
done
echo "$((${#cases[@]} - failures)) passed, $failures failed"
[ "$failures" -eq 0 ]

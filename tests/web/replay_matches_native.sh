#!/usr/bin/env bash
# The rules and Form1's core compiled to WebAssembly, run by Node.js, must make exactly the view
# calls the native build makes for every committed event stream and for long random ones.
# Usage: replay_matches_native.sh NATIVE_EVENT_STREAM_LOG WASM_EVENT_STREAM_LOG.js STREAMS_DIR
set -euo pipefail
native=$1 wasm=$2 streams=$3
if [[ ! -x $native ]]; then
    echo "no native event_stream_log at '$native': configure with -DTOLMARO_NATIVE_EVENT_STREAM_LOG=..." >&2
    exit 1
fi
wasm_log() { node --no-experimental-fetch "$wasm" "$@"; }

mapfile -t files < <(find "$streams" -type f | sort)
status=0
compare() {
    local what=$1
    shift
    if diff -u --label native <("$native" "$@") --label webassembly <(wasm_log "$@") >"$work/diff"; then
        echo "same: $what"
    else
        echo "DIFFERENT: $what"
        head -n 40 "$work/diff"
        status=1
    fi
}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
compare "the ${#files[@]} committed streams" "${files[@]}"
compare "a random stream of 2000 events" --random 7 2000
compare "a random stream of 20000 events" --random 2024 20000
"$native" "${files[@]}" | grep '^=='
exit $status

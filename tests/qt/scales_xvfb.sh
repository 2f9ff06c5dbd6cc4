#!/usr/bin/env bash
# The real program at the screen scales players use (QT_SCALE_FACTOR 1, 1.25, 1.5, 2), judged pixel
# by pixel from screenshots: the field is the design's size scaled once, every card is the same
# box of whole device pixels, the design's card scaled once (33 x 31 at 96 dpi: 41 x 39 at 120,
# 50 x 47 at 144), and the tail's border is as thick on every side, the design's one pixel scaled
# once. Prints each card's size at each scale.
# Usage: scales_xvfb.sh PATH/TO/tolmaro
set -euo pipefail
game=$1
source "$(dirname "$0")/../../scripts/lib/virtual_display.sh"
screen=$work/shot.png
source "$(dirname "$0")/../../scripts/lib/screen.sh"
require_tools Xvfb xdotool import convert
start_virtual_display 1024x768x24
failure_details() { [ ! -f "$work/game.log" ] || tail -n 5 "$work/game.log"; tail -n 5 "$work/xvfb.log"; kill -0 "$xvfb_pid" && echo "the display still runs"; }

# Windows' MulDiv(length, dpi, 96) for a positive length.
scaled() { echo $((($1 * $2 + 48) / 96)); }
# The solid-colour regions of the last screenshot in one colour: "WxH area" a line.
regions() {
    convert "$screen" -fill black +opaque "$1" -define connected-components:verbose=true \
        -define connected-components:area-threshold=20 -connected-components 4 null: |
        awk -v c="$1" '$NF == c { split($2, g, /\+/); print g[1], $4, $2 }'
}
# The length of the run of black pixels from (X, Y) stepping by (DX, DY).
black_run() {
    local x=$1 y=$2 n=0
    while [ "$(convert "$screen" -format "%[pixel:p{$x,$y}]" info:)" = "srgb(0,0,0)" ] || [ "$(convert "$screen" -format "%[pixel:p{$x,$y}]" info:)" = black ]; do
        n=$((n + 1)) x=$((x + $3)) y=$((y + $4))
        [ "$n" -lt 10 ] || break
    done
    echo "$n"
}

failures=0
for factor in 1 1.25 1.5 2; do
    dpi=$(awk -v f="$factor" 'BEGIN { printf "%d", f * 96 + 0.5 }')
    QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR=$factor "$game" >"$work/game.log" 2>&1 &
    game_pid=$!
    card="$(scaled 33 "$dpi")x$(scaled 31 "$dpi")"
    drawn() { find_window && shoot "$window" && [ "$(regions 'srgb(255,255,255)' | wc -l)" -ge 3 ] &&
        regions 'srgb(0,128,0)' | grep -q .; }
    wait_for 120 "the field at scale $factor" drawn
    read -r width height < <(identify -format '%w %h\n' "$screen")
    # Cards lying in the open: white boxes with bare field all around them. (The game scatters
    # them by chance: one may lie under another, under the caterpillar or at the edge.)
    clear=$(regions 'srgb(255,255,255)' | while read -r size _ geometry; do
        IFS=x+ read -r w h x y <<<"$geometry"
        [ "$x" -ge 1 ] && [ "$y" -ge 1 ] || continue
        ring=$(convert "$screen" -crop "$((w + 2))x$((h + 2))+$((x - 1))+$((y - 1))" +repage \
            -fill black +opaque 'srgb(128,255,128)' -fill white -opaque 'srgb(128,255,128)' -format '%[fx:round(mean * w * h)]' info:)
        if [ "$ring" -eq $((2 * (w + 2) + 2 * h)) ]; then echo "$size"; fi
    done)
    sizes=$(sort <<<"$clear" | uniq -c | awk 'NF == 2 { printf "%s%s x%d", sep, $2, $1; sep = ", " }')
    odd=$(grep -v "^$card\$" <<<"$clear" | grep -v '^$' | sort -u | paste -sd' ' || true)
    # The tail: a solid dark-green box inside its border.
    border=$(scaled 1 "$dpi")
    inner="$(($(scaled 26 "$dpi") - 2 * border))x$(($(scaled 24 "$dpi") - 2 * border))"
    tail_box=$(regions 'srgb(0,128,0)' | awk -v want="$inner" '$1 == want { split($1, s, "x"); if ($2 == s[1] * s[2]) { print $3; exit } }')
    sides="none"
    if [ -n "$tail_box" ]; then
        IFS=x+ read -r tw th tx ty <<<"$tail_box"
        sides="$(black_run $((tx - 1)) $((ty + th / 2)) -1 0) $(black_run $((tx + tw)) $((ty + th / 2)) 1 0) $(black_run $((tx + tw / 2)) $((ty - 1)) 0 -1)"
    fi
    echo "scale $factor ($dpi dpi): window ${width}x$height, cards in the open $sizes (the design's card: $card), tail border left/right/top: $sides px"
    problems=()
    [ "${width}x$height" = "$(scaled 294 "$dpi")x$(scaled 275 "$dpi")" ] || problems+=("the field is ${width}x$height")
    [ -z "$odd" ] || problems+=("cards drawn $odd, not $card")
    grep -qx "$card" <<<"$clear" || problems+=("no card in the open drawn $card")
    # The inside's exact size already shows the border even; a card lying against the tail may
    # lengthen one run of black, never shorten it.
    read -r bl br bt <<<"$sides"
    [ "$sides" != none ] && [ "$bl" -ge "$border" ] && [ "$br" -ge "$border" ] && [ "$bt" -ge "$border" ] &&
        { [ "$bl" -eq "$border" ] || [ "$br" -eq "$border" ]; } ||
        problems+=("the tail's border is $sides px on its left, right and top, not $border each")
    if [ ${#problems[@]} -gt 0 ]; then
        echo "FAIL: at scale $factor: ${problems[*]}" >&2
        failures=$((failures + 1))
    fi
    kill "$game_pid"
    wait "$game_pid" 2>/dev/null || true
    game_pid=""
done
[ "$failures" -eq 0 ] || exit 1
echo "1 passed, 0 failed"

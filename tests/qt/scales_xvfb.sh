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
failure_details() { [ ! -f "$work/game.log" ] || tail -n 5 "$work/game.log"; tail -n 5 "$work/xvfb.log"; kill -0 "$xvfb_pid" && echo "the display still runs"; [ -z "${KEEP_SHOT:-}" ] || cp "$screen" "$KEEP_SHOT"; }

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

# The cards lying in the open in the last screenshot, one size a line: white boxes with bare field
# all around them. (The game scatters them by chance: one may lie under another, under the
# caterpillar or at the edge.)
cards_in_the_open() {
    regions 'srgb(255,255,255)' | while read -r size _ geometry; do
        IFS=x+ read -r w h x y <<<"$geometry"
        [ "$x" -ge 1 ] && [ "$y" -ge 1 ] || continue
        ring=$(convert "$screen" -crop "$((w + 2))x$((h + 2))+$((x - 1))+$((y - 1))" +repage \
            -fill black +opaque 'srgb(128,255,128)' -fill white -opaque 'srgb(128,255,128)' -format '%[fx:round(mean * w * h)]' info:)
        if [ "$ring" -eq $((2 * (w + 2) + 2 * h)) ]; then echo "$size"; fi
    done
}

failures=0
for factor in 1 1.25 1.5 2; do
    dpi=$(awk -v f="$factor" 'BEGIN { printf "%d", f * 96 + 0.5 }')
    card="$(scaled 33 "$dpi")x$(scaled 31 "$dpi")"
    # Drawn: the caterpillar and the five cards' white, looked at in one screenshot. Should chance
    # have left no card in the open, the game is started again for a new scatter.
    drawn() { find_window && shoot "$window" && regions 'srgb(0,128,0)' | grep -q . &&
        [ "$(regions 'srgb(255,255,255)' | wc -l)" -ge 1 ] && [ "$(identify -format %w "$screen")" -eq "$(scaled 294 "$dpi")" ]; }
    clear=""
    for start in 1 2 3 4 5 6; do
        QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR=$factor "$game" >"$work/game.log" 2>&1 &
        game_pid=$!
        wait_for 120 "the field at scale $factor" drawn
        # The cards are drawn one after another: look until a look shows no change.
        previous=""
        settled() { shoot "$window" && now=$(regions 'srgb(255,255,255)') && [ "$now" = "$previous" ] || { previous=$now; false; }; }
        wait_for 60 "the cards to settle" settled
        clear=$(cards_in_the_open)
        [ -z "$clear" ] || break
        kill "$game_pid"
        wait "$game_pid" 2>/dev/null || true
        game_pid=""
    done
    read -r width height < <(identify -format '%w %h\n' "$screen")
    sizes=$(sort <<<"$clear" | uniq -c | awk 'NF == 2 { printf "%s%s x%d", sep, $2, $1; sep = ", " }')
    # Two cards lying edge to edge make one wider box: only a box near a card's size is one card.
    odd=$(awk -v want="$card" 'NF { split($1, s, "x"); split(want, w, "x"); d1 = s[1] - w[1]; d2 = s[2] - w[2]
        if ($1 != want && d1 * d1 <= 9 && d2 * d2 <= 9) print $1 }' <<<"$clear" | sort -u | paste -sd' ')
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

#!/usr/bin/env bash
# The real program on a virtual X display, played with xdotool: it starts, START begins a game,
# Z steers, screenshots show the caterpillar crawling and turning and the score label filled in,
# the window's class names its desktop entry, and the close box ends the program with status 0.
# Every wait polls what the window shows, with a bounded timeout.
# Usage: smoke_xvfb.sh PATH/TO/tolmaro PATH/TO/wm_close PATH/TO/ID.desktop
set -euo pipefail
game=$1
wm_close=$2
desktop_entry=$3
source "$(dirname "$0")/../../scripts/lib/virtual_display.sh"
screen=$work/shot.png
source "$(dirname "$0")/../../scripts/lib/screen.sh"
source "$(dirname "$0")/../../scripts/lib/close_box.sh"
require_tools Xvfb xdotool xprop import convert identify
start_virtual_display

start_linux_game "$game"

# A desktop ties a window to its menu entry and icon by the window's class: the entry's own id.
desktop_id=$(basename "$desktop_entry" .desktop)
wm_class=$(xprop -id "$window" WM_CLASS)
window_class=$(sed -nE 's/.*, "([^"]*)"$/\1/p' <<<"$wm_class")
[ "$window_class" = "$desktop_id" ] || fail "the window's class is \"$window_class\" ($wm_class), not the desktop entry's id $desktop_id"
grep -qx "StartupWMClass=$window_class" "$desktop_entry" || fail "the desktop entry does not name the window's class $window_class"
echo "the window's class is the desktop entry's id: $window_class"

# A screenshot of the window, its pixels as "x y #RRGGBB" lines.
shoot_pixels() { shoot "$window" && convert "$screen" -depth 8 txt:- | \
    sed -n 's/^\([0-9]*\),\([0-9]*\):.*#\([0-9A-F]\{6\}\).*/\1 \2 #\3/p' >"$work/pixels"; }
# The bounding box "left top right bottom" of one colour, or nothing.
box_of() { awk -v c="$1" '$3 == c { if (n++ == 0) { l = r = $1; t = b = $2 }
    if ($1 < l) l = $1; if ($1 > r) r = $1; if ($2 < t) t = $2; if ($2 > b) b = $2 }
    END { if (n) print l, t, r, b }' "$work/pixels"; }
# The score label's text: dark pixels in the top-left corner that were bare field before START
# (a card lying there stays as it was), printed as "count left top right bottom".
label_ink() { awk 'NR == FNR { before[$1 " " $2] = $3; next }
    $1 < 100 && $2 < 16 && $3 ~ /^#[0-3]/ && before[$1 " " $2] == "#80FF80" {
        if (n++ == 0) { l = r = $1; t = b = $2 }
        if ($1 < l) l = $1; if ($1 > r) r = $1; if ($2 < t) t = $2; if ($2 > b) b = $2 }
    END { print n + 0, l + 0, t + 0, r + 0, b + 0 }' "$work/before" "$work/pixels"; }

# Judged only once the caterpillar is painted in its own colours: Qt draws the window's controls
# into one picture, so by then the field, the cards and the label are painted too.
window_ready() { shoot_pixels && [ "$(box_of '#80FF80')" != "" ] && caterpillar_painted 0 0; }
wait_for 60 "the field, and the caterpillar painted in its colours" window_ready
read -r size_w size_h < <(identify -format '%w %h\n' "$screen")
[ "$size_w $size_h" = "294 275" ] || fail "client area is ${size_w}x${size_h}, not 294x275"
start_box=$(box_of '#008000')
cp "$work/pixels" "$work/before"
corner_dark=$(awk '$1 < 100 && $2 < 16 && $3 ~ /^#[0-3]/ { n++ } END { print n + 0 }' "$work/before")
corner_card=$(awk '$1 < 100 && $2 < 16 && $3 == "#FFFFFF" { n++ } END { print n + 0 }' "$work/before")
[ "$corner_dark" -eq 0 ] || [ "$corner_card" -gt 0 ] || fail "the score label is not empty before START"
echo "before START: caterpillar at $start_box, label empty"

# START with Enter, as the default button.
xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window"
xdotool key --window "$window" Return
moved() { shoot_pixels && [ "$(box_of '#008000')" != "$start_box" ] && read -r ink _ < <(label_ink) &&
    { [ "$ink" -gt 20 ] || [ "$corner_card" -gt 0 ]; }; }
wait_for 60 "the caterpillar to crawl and \"SCORE 0\" to show" moved
crawl_box=$(box_of '#008000')
read -r l0 _ r0 _ <<<"$start_box"
read -r l1 _ r1 _ <<<"$crawl_box"
[ "$l1" -eq "$l0" ] && [ "$r1" -eq "$r0" ] || fail "before any Z the caterpillar should crawl straight down ($start_box -> $crawl_box)"
# No card can have been taken yet, so the label says "SCORE 0": a line of text about 50 px wide.
# The label lies under the cards: where the game scattered one over it, only the rest of the text shows.
read -r ink il it ir ib < <(label_ink)
if [ "$corner_card" -eq 0 ]; then
    [ "$il" -le 2 ] && [ $((ir - il)) -ge 35 ] && [ $((ir - il)) -le 70 ] ||
        fail "the score label's text spans ($il,$it)-($ir,$ib), not the width of \"SCORE 0\""
else
    [ "$ir" -le 70 ] || fail "the score label's text spans ($il,$it)-($ir,$ib), wider than \"SCORE 0\""
    echo "a card lies over the score label: $ink of its pixels show"
fi
[ "$ink" -eq 0 ] || { [ $((ib - it)) -ge 6 ] && [ $((ib - it)) -le 12 ]; } ||
    fail "the score label's text spans ($il,$it)-($ir,$ib), not the height of \"SCORE 0\""
echo "after START: caterpillar at $crawl_box, label text at ($il,$it)-($ir,$ib)"

# Z steers: the caterpillar leaves its column. Heading down the head swings to the right; on a slow
# machine it may first have reached the bottom wall and turned back up, and then swings to the left.
xdotool key --window "$window" --repeat 12 --delay 20 z
turned() { shoot_pixels && read -r l _ r _ < <(box_of '#008000') && { [ "$r" -gt "$r0" ] || [ "$l" -lt "$l0" ]; }; }
wait_for 60 "Z to turn the caterpillar" turned
echo "after Z: caterpillar at $(box_of '#008000')"

[ -z "${SMOKE_SCREENSHOT:-}" ] || cp "$screen" "$SMOKE_SCREENSHOT"

# The close box ends the program at once, with status 0.
close_by_close_box "$wm_close" "$window"
echo "closed: the game ended with status 0"
echo "1 passed, 0 failed"

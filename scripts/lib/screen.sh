# shellcheck shell=bash
# Reading the game off the X display, as a player sees it. Screenshots go to $screen (set it before
# sourcing, or $work/screen.png is taken).
: "${screen:=${work:?set screen or work before sourcing screen.sh}/screen.png}"

# The visible window named Tolmaro, left in window; fails while there is none.
find_window() { window=$(xdotool search --onlyvisible --name '^Tolmaro$' 2>/dev/null | head -n1) && [[ -n $window ]]; }

# start_linux_game GAME: the Linux game on this X display, with a private runtime folder of its own
# and its output in $work/game.log; leaves its pid in game_pid and its window in window.
start_linux_game() {
    export XDG_RUNTIME_DIR="$work/runtime"
    mkdir -p -m 700 "$XDG_RUNTIME_DIR"
    QT_QPA_PLATFORM=xcb "$1" >"$work/game.log" 2>&1 &
    game_pid=$!
    wait_for 60 "the Tolmaro window" find_window
}

# shoot [WINDOW]: a screenshot of the window, or of the whole screen, in $screen.
shoot() { import -window "${1:-root}" "$screen" 2>/dev/null; }

# The colour at pixel (X, Y) of the last screenshot, as "srgb(R,G,B)".
pixel() { convert "$screen" -format "%[pixel:p{$1,$2}]" info:; }

# colours_in X Y WIDTH HEIGHT: every colour in that part of the last screenshot, "#RRGGBB ...", sorted.
colours_in() {
    convert "$screen" -crop "${3}x${4}+$1+$2" +repage -unique-colors -depth 8 txt:- 2>/dev/null |
        grep -oE '#[0-9A-F]{6}' | sort | paste -sd' '
}

# caterpillar_painted GX GY [DPI]: succeeds when the last screenshot shows the caterpillar at its
# starting place, in the client area whose top-left corner is (GX, GY), with both boxes painted:
# inside its one-pixel border the head's face in its art's black, dark green and light grey, every
# one of them and nothing else, and the tail all dark green. A box not yet painted (black, or the
# field showing through) fails, and so does a face blended by scaling. Leaves what it saw in
# head_colours and tail_colours.
caterpillar_painted() {
    local dpi=${3:-96}
    local width=$(((294 * dpi + 48) / 96)) height=$(((275 * dpi + 48) / 96))
    local inner_w=$((((26 * dpi + 48) / 96) - 2)) inner_h=$((((24 * dpi + 48) / 96) - 2))
    local x=$(($1 + 1000 * width / 4500 + 1))
    tail_colours=$(colours_in "$x" $(($2 + 1000 * height / 4500 + 1)) "$inner_w" "$inner_h")
    head_colours=$(colours_in "$x" $(($2 + 1400 * height / 4500 + 1)) "$inner_w" "$inner_h")
    [[ $head_colours == "#000000 #008000 #C0C0C0" && $tail_colours == "#008000" ]]
}

# field_at [DPI]: shoots the screen; succeeds when the field's light green covers exactly the
# client area at that many dots per inch (96 unless told: 294 x 275 pixels, lengths scaled with
# halves rounded up), and prints its top-left corner, "X Y".
field_at() {
    local dpi=${1:-96} box
    local size=$(((294 * dpi + 48) / 96))x$(((275 * dpi + 48) / 96))
    shoot || return 1
    box=$(convert "$screen" -fill black +opaque 'rgb(128,255,128)' -format '%@' info: 2>/dev/null)
    [[ $box =~ ^${size}\+([0-9]+)\+([0-9]+)$ ]] || return 1
    echo "${BASH_REMATCH[1]} ${BASH_REMATCH[2]}"
}

# wait_for_field SECONDS [DPI]: waits for the field and leaves its top-left corner in gx and gy,
# taken from the very look that found it (a second look could race a repaint and read nothing).
wait_for_field() {
    local corner=""
    found_field() { corner=$(field_at "${1:-96}"); }
    wait_for "$1" "a light-green field at ${2:-96} dpi" found_field "${2:-96}"
    read -r gx gy <<<"$corner"
}

#!/usr/bin/env bash
# The program file's icon, read back as Explorer and the taskbar find it (the first icon group):
# 16, 24, 32, 48 and 256 px, the small ones as 32-bit bitmaps and the 256 px one as PNG, all drawn
# from the window's own 32 x 32 art by whole factors, never blurred:
#   32   the art itself             16   the art at half size (the lower-right pixel of each 2 x 2)
#   48   the half-size art x 3      24   the half-size art with a transparent 4 px rim
#   256  the art x 8
# The window's icon (the second group) stays the 32 x 32 art.
# Usage: file_icon_test.sh PROGRAM.exe WORK_DIR
set -euo pipefail
program=$1 work=$2
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../../scripts/lib/fail.sh"
require_tools wrestool icotool convert compare
rm -rf "$work"
mkdir -p "$work"

groups=$(wrestool -l --type=14 "$program" | sed -nE 's/.*--name=([0-9]+) .*/\1/p' | sort -n)
(($(wc -l <<<"$groups") == 2)) || fail "icon groups in $(basename "$program"): $(paste -sd' ' <<<"$groups") (want the file's and the window's)"
file_group=$(head -n1 <<<"$groups") window_group=$(tail -n1 <<<"$groups")
wrestool -x --type=14 --name="$file_group" -o "$work/file.ico" "$program"
wrestool -x --type=14 --name="$window_group" -o "$work/window.ico" "$program"

listing=$(icotool -l "$work/file.ico")
echo "the file's icon:"
echo "$listing"
for size in 16 24 32 48; do
    grep -qE -- "--width=$size --height=$size --bit-depth=32 " <<<"$listing" || fail "no 32-bit $size px bitmap in the file's icon"
done
grep -qE -- "--width=256 --height=256 --bit-depth=32 .*--palette-size=0" <<<"$listing" || fail "no 256 px image in the file's icon"
(($(wc -l <<<"$listing") == 5)) || fail "the file's icon holds $(wc -l <<<"$listing") images, not 5"
# A PNG image starts with its signature where a bitmap starts with its 40-byte header.
icotool -x --width=256 -o "$work/256.png" "$work/file.ico"
u8() { od -An -tu1 -j "$2" -N1 "$1" | tr -d ' '; }
u32() { od -An -tu4 -j "$2" -N4 "$1" | tr -d ' '; }
png=""
for ((i = 0; i < $(u8 "$work/file.ico" 4); i++)); do
    if (($(u8 "$work/file.ico" $((6 + 16 * i))) == 0)); then
        png=$(od -An -tx1 -j "$(u32 "$work/file.ico" $((6 + 16 * i + 12)))" -N8 "$work/file.ico" | tr -d ' ')
    fi
done
[[ $png == 89504e470d0a1a0a ]] || fail "the 256 px image is not stored as PNG (it starts with ${png:-nothing})"

icotool -x -o "$work/art.png" "$work/window.ico"
[[ $(identify -format '%wx%h' "$work/art.png") == 32x32 ]] || fail "the window's icon is not the 32 x 32 art"
for size in 16 24 32 48; do
    icotool -x --width=$size --bit-depth=32 -o "$work/$size.png" "$work/file.ico"
done

same() { compare -metric AE "$1" "$2" null: 2>/dev/null || fail "$3 ($(compare -metric AE "$1" "$2" null: 2>&1) pixels differ)"; }
# whole FILE FACTOR: the image is made of FACTOR x FACTOR blocks of one colour; OUT is one pixel a block.
whole() {
    local side
    side=$(identify -format '%w' "$1")
    convert "$1" -sample $((side / $2))x -define png:color-type=6 "$3"
    convert "$3" -sample "${side}x" -define png:color-type=6 "$work/back.png"
    same "$1" "$work/back.png" "the $side px image is not the art enlarged $2 times"
}
# Every pixel as "x,y rgba".
pixels() { convert "$1" -depth 8 txt:- | sed -nE 's/^([0-9]+),([0-9]+): \(([^)]*)\).*/\1,\2 \3/p'; }

same "$work/32.png" "$work/art.png" "the 32 px image is not the window's art"
whole "$work/256.png" 8 "$work/256-art.png"
same "$work/256-art.png" "$work/art.png" "the 256 px image is not the art enlarged 8 times"
# The half-size art: pixel (x, y) is the art's (2x + 1, 2y + 1).
differ=$(awk 'NR == FNR { art[$1] = $2; next }
    { split($1, p, ","); if (art[(2 * p[1] + 1) "," (2 * p[2] + 1)] != $2) n++ } END { print n + 0 }' \
    <(pixels "$work/art.png") <(pixels "$work/16.png"))
((differ == 0)) || fail "the 16 px image is not the half-size art ($differ pixels differ)"
whole "$work/48.png" 3 "$work/48-art.png"
same "$work/48-art.png" "$work/16.png" "the 48 px image is not the half-size art enlarged 3 times"
convert "$work/24.png" -crop 16x16+4+4 +repage "$work/24-inner.png"
same "$work/24-inner.png" "$work/16.png" "the 24 px image does not hold the half-size art in its middle"
rim=$(pixels "$work/24.png" | awk '{ split($1, p, ","); if ((p[1] < 4 || p[1] >= 20 || p[2] < 4 || p[2] >= 20) && $2 !~ /,0$/) n++ } END { print n + 0 }')
((rim == 0)) || fail "the 24 px image's rim has $rim pixels that are not transparent"
echo "16, 24, 32, 48 and 256 px, each the 32 x 32 art by a whole factor; the window's icon the art itself"

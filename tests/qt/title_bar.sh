# shellcheck shell=bash
# Reading a title bar off a screenshot: which columns carry ink (the icon, the caption, the boxes).

# ink_runs IMAGE WxH+X+Y: the runs of inked columns in that strip of the image, "first last" a line,
# gaps of up to 9 columns bridged (a space between words). Ink is whatever differs plainly from the strip's commonest
# colour in the same row (title bars may be shaded from top to bottom).
ink_runs() {
    convert "$1" -crop "$2" +repage -depth 8 txt:- |
        sed -nE 's/^([0-9]+),([0-9]+):.*#([0-9A-F]{6}).*/\1 \2 \3/p' |
        awk 'function v(h, i) { return 16 * (index("0123456789ABCDEF", substr(h, i, 1)) - 1) + index("0123456789ABCDEF", substr(h, i + 1, 1)) - 1 }
            { x[NR] = $1; y[NR] = $2; c[NR] = $3; n[$2 " " $3]++; if ($1 > width) width = $1 }
            END {
                for (k in n) { split(k, p, " "); if (n[k] > best[p[1]]) { best[p[1]] = n[k]; bar[p[1]] = p[2] } }
                for (i = 1; i <= NR; i++) {
                    b = bar[y[i]]; d = v(c[i], 1) - v(b, 1); e = v(c[i], 3) - v(b, 3); f = v(c[i], 5) - v(b, 5)
                    if (d * d + e * e + f * f > 60 * 60) ink[x[i]] = 1
                }
                for (col = 0; col <= width; col++) {
                    if (!(col in ink)) continue
                    if (inside && col - last > 10) { print first, last; inside = 0 }
                    if (!inside) { first = col; inside = 1 }
                    last = col
                }
                if (inside) print first, last
            }'
}

# Sourced by the scripts that run the Windows game under Wine: a 32-bit prefix in Wine's virtual
# desktop mode, so that windows get Wine's own frame and close box, with the score label's
# Japanese gothic face found under its Windows name; and a virtual X display for it.

# Wine, 32-bit, silent; no menu entries or file associations leak from the prefix to this machine.
export WINEARCH=win32 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"

# use_wine_prefix DIR: exports WINEPREFIX=DIR, making the prefix first if it is missing or was
# made by another Wine.
use_wine_prefix() {
    export WINEPREFIX=$1
    local stamp=$WINEPREFIX/.made-by
    if [[ ! -f $stamp || $(cat "$stamp") != "$(wine --version)" ]]; then
        echo "Making a Wine prefix in $WINEPREFIX"
        rm -rf "$WINEPREFIX"
        DISPLAY= wineboot --init >/dev/null 2>&1
        wine reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d Default /f >/dev/null 2>&1
        wine reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /d 800x600 /f >/dev/null 2>&1
        wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v 'ＭＳ Ｐゴシック' /d IPAPGothic /f >/dev/null 2>&1
        wineserver --wait
        wine --version >"$stamp"
    fi
}

# start_wine_display: a display of our own, exported as DISPLAY, then the Wine server and its
# services, all silent (CTest would otherwise wait on their output, which never ends while they
# run). stop_wine_display ends them; call it from the caller's EXIT trap.
wine_xvfb="" wine_display_file=""
start_wine_display() {
    wine_display_file=$(mktemp)
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$wine_display_file" >/dev/null 2>&1 &
    wine_xvfb=$!
    for _ in $(seq 100); do
        [[ -s $wine_display_file ]] && break
        sleep 0.1
    done
    export DISPLAY=:$(head -n 1 "$wine_display_file")
    wineserver --persistent >/dev/null 2>&1 </dev/null
    wine wineboot >/dev/null 2>&1 </dev/null
}
stop_wine_display() {
    wineserver --kill >/dev/null 2>&1 || true
    [[ -z $wine_xvfb ]] || kill "$wine_xvfb" 2>/dev/null || true
    [[ -z $wine_display_file ]] || rm -f "$wine_display_file"
}

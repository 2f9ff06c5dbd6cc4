# shellcheck shell=bash
# Sourced by the scripts that run the Windows game under Wine: 32-bit Wine prefixes in Wine's
# virtual desktop mode, so that windows get Wine's own frame and close box, with the score label's
# Japanese gothic face found under its Windows name; and the Wine server for a display.

# Wine, 32-bit, silent; no menu entries or file associations leak from a prefix to this machine.
export WINEARCH=win32 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"

# use_wine_prefix DIR [DPI]: exports WINEPREFIX=DIR (an absolute path), with the screen at the
# given dots per inch (96 unless told). The prefix is made afresh when missing, or when another
# Wine or another scale made it; one maker at a time, the others wait for it.
use_wine_prefix() {
    export WINEPREFIX=$1
    local dpi=${2:-96} desktop=800x600 stamp=$1/.made-by lock
    ((dpi == 96)) || desktop=1024x768  # room for the scaled window and its frame
    local made
    made="$(wine --version) at $dpi dpi"
    [[ -f $stamp && $(cat "$stamp") == "$made" ]] && return 0
    mkdir -p "$(dirname "$WINEPREFIX")"
    exec {lock}>"$WINEPREFIX.lock"
    flock "$lock"
    if [[ ! -f $stamp || $(cat "$stamp") != "$made" ]]; then
        echo "Making a Wine prefix in $WINEPREFIX" >&2
        rm -rf "$WINEPREFIX"
        DISPLAY='' wineboot --init >/dev/null 2>&1 </dev/null
        wine reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d Default /f >/dev/null 2>&1
        wine reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /d "$desktop" /f >/dev/null 2>&1
        wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v 'ＭＳ Ｐゴシック' /d IPAPGothic /f >/dev/null 2>&1
        wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null 2>&1
        wineserver --wait
        echo "$made" >"$stamp"
    fi
    exec {lock}>&-
}

# The Wine server and its services for the current WINEPREFIX and DISPLAY, all silent: CTest
# would otherwise wait on their output, which never ends while they run. stop_wine ends them.
start_wine() {
    wineserver --persistent >/dev/null 2>&1 </dev/null
    wine wineboot >/dev/null 2>&1 </dev/null
}
stop_wine() { wineserver --kill >/dev/null 2>&1 || true; }

# shellcheck shell=bash
# Sourced by the scripts that run Windows programs under Wine on a display of their own (the
# packages' check, the bench): the Wine prefixes and the script's virtual display together, with
# everything they started ending with the script.
source "${BASH_SOURCE[0]%/*}/wine_prefix.sh"
source "${BASH_SOURCE[0]%/*}/virtual_display.sh"
trap 'stop_wine; cleanup' EXIT

# A 1024 x 768 display of the script's own (room for the largest virtual desktop), then the Wine
# server for the current WINEPREFIX on it.
start_wine_on_virtual_display() {
    require_tools Xvfb wine
    start_virtual_display 1024x768x24
    start_wine
}

#!/usr/bin/env bash
# Runs a command as the Windows tests run: WINEPREFIX set to their prefix at DPI dots per inch
# (made first if missing, as when CTest lists a test program's cases before any fixture has run)
# and DISPLAY to their virtual display whenever it is up.
# Usage: test_wine.sh DISPLAY_DIR PREFIX DPI COMMAND [ARG...]
set -euo pipefail
lib=$(dirname "$0")/../../scripts/lib
source "$lib/wine_prefix.sh"
source "$lib/shared_display.sh"
display_dir=$1 prefix=$2 dpi=$3
shift 3
use_wine_prefix "$prefix" "$dpi"
use_shared_display "$display_dir" || unset DISPLAY
exec "$@"

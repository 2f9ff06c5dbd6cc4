#!/usr/bin/env bash
# The packages are reproducible: scripts/package, run again on a copy of the same sources in
# another folder, by another user (nobody, when run as root), under another umask, time zone and
# locale, and later, makes every file of the first run's SHA256SUMS again byte for byte. What
# differs is shown by diffoscope.
# Usage: reproducible.sh SOURCE_TREE DIST_DIR
#   The second run's log and dist/ stay in a temporary folder only when the files differ.
set -euo pipefail
tree=$(realpath "$1") dist=$(realpath "$2")
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../../scripts/lib/fail.sh"
[ -f "$dist/SHA256SUMS" ] || fail "no SHA256SUMS in $dist"

copy=$(mktemp -d "${TMPDIR:-/tmp}/tolmaro-rebuild.XXXXXX")
keep=""
trap '[ -n "$keep" ] || rm -rf "$copy"' EXIT
src=$copy/sources/tolmaro
mkdir -p "$src" "$copy/home"
# The sources as the first run saw them: every file git knows, as it is in the working tree.
(cd "$tree" && git ls-files -z --cached | while IFS= read -r -d '' file; do [ -e "$file" ] && printf '%s\0' "$file"; done |
    tar --null -T - -cf -) | tar -xf - -C "$src"

umask 077
as_other=(env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME="$copy/home" TZ=UTC-14 LC_ALL=C.UTF-8)
if [ "$(id -u)" -eq 0 ]; then
    chmod 755 "$copy"
    chown -R nobody:nogroup "$copy/sources" "$copy/home"
    # Emscripten's system libraries, which the first run built, are read as they are.
    as_other=(setpriv --reuid=nobody --regid=nogroup --clear-groups "${as_other[@]}" USER=nobody LOGNAME=nobody
        EM_FROZEN_CACHE=1)
else
    as_other+=(USER=tolmaro-rebuild LOGNAME=tolmaro-rebuild)
fi
echo "== scripts/package again in $src, as ${as_other[*]:0:2}…, umask 077"
start=$SECONDS
if ! "${as_other[@]}" bash -c 'umask 077 && cd "$1" && scripts/package' - "$src" >"$copy/package.log" 2>&1; then
    keep=1
    tail -n 30 "$copy/package.log" >&2
    fail "the second scripts/package failed; its log is $copy/package.log"
fi
echo "the second run took $((SECONDS - start)) s"

differ=()
while read -r _ file; do
    cmp -s "$dist/$file" "$src/dist/$file" || differ+=("$file")
done <"$dist/SHA256SUMS"
cmp -s "$dist/SHA256SUMS" "$src/dist/SHA256SUMS" || differ+=(SHA256SUMS)
if [ ${#differ[@]} -gt 0 ]; then
    keep=1
    for file in "${differ[@]}"; do
        echo "--- $file differs:"
        diffoscope --no-progress --text - "$dist/$file" "$src/dist/$file" 2>&1 | head -n 80 || true
    done
    fail "not reproducible: ${differ[*]} (the second run is in $copy)"
fi
echo "reproducible: $(wc -l <"$dist/SHA256SUMS") files and SHA256SUMS byte for byte the same; the second run's:"
while read -r sum file; do
    echo "  $(stat -c %s "$src/dist/$file") $sum $file"
done <"$src/dist/SHA256SUMS"

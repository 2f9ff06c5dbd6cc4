#!/usr/bin/env bash
# Makes packages of an older version from the same sources, for the upgrade tests: a copy of the
# tree whose newest changelog entry names a lower version, packaged with scripts/package, which
# must carry that version into the README and the metainfo too.
# Usage: older_version.sh SOURCE_TREE OUT_DIR PART...   (parts as for scripts/package)
#   Prints the older version; its packages land in OUT_DIR.
set -euo pipefail
tree=$(realpath "$1") out=$(realpath -m "$2"); shift 2
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../../scripts/lib/fail.sh"

version=$(dpkg-parsechangelog -l "$tree/debian/changelog" -SVersion)
IFS=. read -r major minor patch <<<"$version"
if ((patch > 0)); then
    older=$major.$minor.$((patch - 1))
elif ((minor > 0)); then
    older=$major.$((minor - 1)).99
elif ((major > 0)); then
    older=$((major - 1)).99.99
else
    fail "no version is lower than $version"
fi

copy=$(mktemp -d "${TMPDIR:-/tmp}/tolmaro-older.XXXXXX")
trap 'rm -rf "$copy"' EXIT
(cd "$tree" && git ls-files -z --cached | while IFS= read -r -d '' file; do [ -e "$file" ] && printf '%s\0' "$file"; done |
    tar --null -T - -cf -) | tar -xf - -C "$copy"
sed -i "1s/^tolmaro ($version) /tolmaro ($older) /" "$copy/debian/changelog"
[ "$(dpkg-parsechangelog -l "$copy/debian/changelog" -SVersion)" = "$older" ] || fail "could not lower the version in the changelog"
(cd "$copy" && scripts/package "$@") >"$copy/package.log" 2>&1 || { tail -n 30 "$copy/package.log" >&2; fail "packaging $older failed"; }
# One edit and one command make a release: the packages, the metainfo and the README follow.
grep -qF "tolmaro_${older}_amd64.deb" "$copy/README.md" || fail "scripts/package did not rename the README's files to $older"
for deb in "$copy"/dist/*.deb; do
    [ -f "$deb" ] || continue
    metainfo=$(dpkg-deb --fsys-tarfile "$deb" | tar -xOf - --wildcards './usr/share/metainfo/*.metainfo.xml')
    grep -q "<release version=\"$older\"" <<<"$metainfo" || fail "the metainfo of $(basename "$deb") has no release $older"
done
mkdir -p "$out"
find "$copy/dist" -maxdepth 1 -type f ! -name SHA256SUMS -exec cp {} "$out/" \;
echo "$older"

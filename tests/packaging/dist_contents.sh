#!/usr/bin/env bash
# What dist/ hands a player, checked against the changelog it was made from: SHA256SUMS lists
# every file and each one matches; the zips hold the release's time and nothing else's; the web
# zip holds the page's folder exactly as built, with the read-me and the Content-Security-Policy
# the page works under; the metainfo's releases are the changelog's entries; the README names
# this version's files.
# Usage: dist_contents.sh SOURCE_TREE DIST_DIR WEB_PAGE_DIR
set -euo pipefail
tree=$(realpath "$1") dist=$(realpath "$2") page=$(realpath "$3")
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../../scripts/lib/fail.sh"
words() { tr '\n' ' ' <<<"$1"; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
changelog=$tree/debian/changelog
version=$(dpkg-parsechangelog -l "$changelog" -SVersion)
epoch=$(dpkg-parsechangelog -l "$changelog" -STimestamp)

echo "== SHA256SUMS"
[ -f "$dist/SHA256SUMS" ] || fail "$dist has no SHA256SUMS"
listed=$(awk '{ print $2 }' "$dist/SHA256SUMS" | LC_ALL=C sort)
present=$(cd "$dist" && find . -maxdepth 1 -type f ! -name SHA256SUMS -printf '%P\n' | LC_ALL=C sort)
[ "$listed" = "$present" ] || fail "SHA256SUMS lists $(words "$listed"), dist/ holds $(words "$present")"
(cd "$dist" && sha256sum --check --strict SHA256SUMS) || fail "a file does not match SHA256SUMS"
for file in tolmaro_${version}_amd64.deb tolmaro-$version-win32-setup.exe tolmaro-$version-win32.zip tolmaro-$version-web.zip; do
    grep -qx "$file" <<<"$listed" || fail "SHA256SUMS does not list $file"
done

echo "== the zips' times"
release_time=$(date -u -d "@$epoch" +%Y%m%d.%H%M%S)
for zip in "$dist"/*.zip; do
    times=$(unzip -Z -T "$zip" | awk '/^-/ { print $7 }' | sort -u)
    [ "$times" = "$release_time" ] || fail "$(basename "$zip") holds the times $(words "$times"), not the release's $release_time"
done
echo "every entry of every zip dated $release_time, the release's"

echo "== the web page's zip"
web=$work/web
unzip -q "$dist/tolmaro-$version-web.zip" -d "$web"
top=$web/tolmaro-$version-web
diff <(cd "$page" && find . -type f | LC_ALL=C sort) <(cd "$top/page" && find . -type f | LC_ALL=C sort) ||
    fail "the zip's page/ is not the built page's folder (<: built, >: zipped)"
diff -r "$page" "$top/page" >/dev/null || fail "a file of the zip's page/ differs from the built one"
for file in index.html tolmaro.js tolmaro.wasm; do
    [ -f "$top/page/$file" ] || fail "the web zip has no page/$file"
done
csp="Content-Security-Policy: default-src 'self'; script-src 'self' 'wasm-unsafe-eval'; style-src 'self'; frame-ancestors 'none'"
grep -qF "$csp" "$top/README.txt" || fail "the web zip's README.txt does not give the Content-Security-Policy"
echo "page/ as built ($(cd "$top/page" && find . -type f -printf '%P ' )) and README.txt with the policy"

echo "== the changelog's releases in the metainfo"
dpkg-deb -x "$dist/tolmaro_${version}_amd64.deb" "$work/deb"
metainfo=$(echo "$work"/deb/usr/share/metainfo/*.metainfo.xml)
released=$(grep -oE '<release version="[^"]+" date="[^"]+"' "$metainfo" | sed -E 's/.*version="([^"]+)" date="([^"]+)"/\1 \2/')
# Each entry's version and its day as the entry writes it.
logged=$(dpkg-parsechangelog -l "$changelog" --all --format rfc822 | awk '
    $1 == "Version:" { version = $2 }
    $1 == "Date:" { printf "%s %s %s %s\n", version, $3, $4, $5 }' |
    while read -r entry day month year; do echo "$entry $(date -u -d "$day $month $year" +%F)"; done)
[ "$released" = "$logged" ] || fail "the metainfo's releases ($(words "$released")) are not the changelog's ($(words "$logged"))"
echo "releases: $(words "$released")"

echo "== the README"
named=$(grep -oE 'tolmaro(_|-)[0-9]+\.[0-9]+\.[0-9]+(_amd64\.deb|-win32|-web)' "$tree/README.md" | sort -u)
[ -n "$named" ] || fail "the README names no package"
stale=$(grep -vF "$version" <<<"$named" || true)
[ -z "$stale" ] || fail "the README names another version's files: $(words "$stale")"
echo "the README names $version's files"

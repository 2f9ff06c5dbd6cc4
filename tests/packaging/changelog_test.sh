#!/usr/bin/env bash
# The build reads debian/changelog as dpkg does: for a changelog of several entries (a time zone
# west of Greenwich late in the day, a leap day, notes with semicolons and XML's own characters,
# an item over several lines), the newest version and its time in seconds are dpkg's, and every
# entry becomes a release, newest first, with its notes as list items in well-formed XML.
# Usage: changelog_test.sh
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../../scripts/lib/fail.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/debian" "$work/cmake"
cp "$here/../../cmake/changelog.cmake" "$work/cmake/"
cat >"$work/debian/changelog" <<'EOF'
tolmaro (2.10.3) unstable; urgency=medium

  * A faster bird; fewer <cards> & more points.
  * A note that goes on
    over a second line.

 -- Tolmaro developers <tolmaro@example.org>  Tue, 29 Feb 2028 23:30:05 -0530

tolmaro (1.0.0) unstable; urgency=medium

  * First release.

 -- Tolmaro developers <tolmaro@example.org>  Sun, 03 Dec 2026 04:00:00 +0100
EOF
cat >"$work/print.cmake" <<'EOF'
include(${CMAKE_CURRENT_LIST_DIR}/cmake/changelog.cmake)
file(WRITE ${CMAKE_CURRENT_LIST_DIR}/read.txt
    "${TOLMARO_CHANGELOG_VERSION} ${TOLMARO_RELEASE_DATE} ${TOLMARO_SOURCE_DATE_EPOCH}\n")
file(WRITE ${CMAKE_CURRENT_LIST_DIR}/releases.xml "<releases>\n${TOLMARO_RELEASES_XML}\n</releases>\n")
EOF
cmake -P "$work/print.cmake" || fail "CMake could not read the changelog"

changelog=$work/debian/changelog
expected="$(dpkg-parsechangelog -l "$changelog" -SVersion) 2028-02-29 $(dpkg-parsechangelog -l "$changelog" -STimestamp)"
[ "$(cat "$work/read.txt")" = "$expected" ] || fail "CMake read '$(cat "$work/read.txt")', dpkg '$expected'"

xml=$work/releases.xml
python3 -c 'import sys, xml.dom.minidom; xml.dom.minidom.parse(sys.argv[1])' "$xml" || fail "the releases are not well-formed XML: $(cat "$xml")"
releases=$(grep -oE '<release version="[^"]+" date="[^"]+"' "$xml" | tr '\n' ' ')
[ "$releases" = '<release version="2.10.3" date="2028-02-29" <release version="1.0.0" date="2026-12-03" ' ] ||
    fail "releases: $releases"
grep -qxF '          <li>A faster bird; fewer &lt;cards&gt; &amp; more points.</li>' "$xml" || fail "notes with special characters: $(cat "$xml")"
grep -qxF '          <li>A note that goes on over a second line.</li>' "$xml" || fail "a note over two lines: $(cat "$xml")"
[ "$(grep -c '<li>' "$xml")" = 3 ] || fail "not three notes: $(cat "$xml")"
echo "changelog: version, time and every release read as dpkg reads them"

#!/bin/sh
# Zips a folder the same way wherever, whenever and by whomever it is made: every file and folder
# gets the release's time and plain permissions, the entries go in by name, and no owner, umask or
# time zone reaches the archive.
# Usage: zip_folder.sh OUT.zip PARENT FOLDER EPOCH   (FOLDER is zipped as it sits in PARENT)
set -eu
out=$1 parent=$2 folder=$3 epoch=$4
cd "$parent"
find "$folder" -type d -exec chmod 755 {} +
find "$folder" -type f -exec chmod 644 {} +
find "$folder" -exec touch -h -d "@$epoch" {} +
rm -f "$out"
# -X: no owners and no Unix times beside the DOS one, which zip writes in local time.
find "$folder" -type f | LC_ALL=C sort | TZ=UTC0 zip -q -X -9 -@ "$out"

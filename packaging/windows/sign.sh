#!/bin/sh
# Signs a Windows program in place with Authenticode (osslsigncode), the build's optional signing
# step: the game before it is packed, the uninstaller and the setup program as NSIS makes them.
# Without a time-stamp server the signature carries the release's time (SOURCE_DATE_EPOCH), so
# the same certificate signs the same sources into the same bytes.
# Usage: sign.sh CERTIFICATE.pfx PASSWORD_FILE|- TIMESTAMP_URL|- PROGRAM.exe
set -eu
certificate=$1 password_file=$2 timestamp_url=$3 program=$4
set -- sign -pkcs12 "$certificate" -h sha256 -n Tolmaro
[ "$password_file" = - ] || set -- "$@" -readpass "$password_file"
if [ "$timestamp_url" != - ]; then
    set -- "$@" -ts "$timestamp_url"
elif [ -n "${SOURCE_DATE_EPOCH:-}" ]; then
    set -- "$@" -time "$SOURCE_DATE_EPOCH"
fi
rm -f "$program.signed"
osslsigncode "$@" -in "$program" -out "$program.signed" >/dev/null
mv "$program.signed" "$program"

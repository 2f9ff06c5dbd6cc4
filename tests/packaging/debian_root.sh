# shellcheck shell=bash
# Sourced by the clean-system check: a minimal Debian 12 root, bootstrapped once and kept in the
# user's cache, keyed by what it holds, so that later runs start from a copy in seconds.

debian_suite=bookworm
debian_variant=minbase
debian_arch=$(dpkg --print-architecture)
root_cache=${XDG_CACHE_HOME:-$HOME/.cache}/tolmaro/debian-$debian_suite-$debian_variant-$debian_arch

# The Debian mirror this machine's apt already uses; nothing if none is named, and debootstrap
# then takes its own default.
host_mirror() {
    local sources
    for sources in /etc/apt/sources.list.d/*.sources; do
        [ -f "$sources" ] && awk '/^URIs:/ { print $2; exit }' "$sources"
    done | grep -m1 -E '/debian/?$' && return 0
    awk '$1 == "deb" && $2 !~ /^\[/ && $2 ~ /\/debian\/?$/ { print $2; exit }' /etc/apt/sources.list 2>/dev/null || true
}

# Makes the cached root if it is missing: debootstrap, then apt's package lists, so that a copy
# can install packages at once. Built beside the cache and renamed into place only when complete.
ensure_cached_root() {
    [ -f "$root_cache/.complete" ] && return 0
    local mirror partial=$root_cache.partial
    mirror=$(host_mirror)
    echo "Bootstrapping a minimal Debian $debian_suite into $root_cache (once)"
    rm -rf --one-file-system "$partial"
    mkdir -p "$partial"
    # shellcheck disable=SC2086 # no mirror argument at all when the host names none
    debootstrap --variant="$debian_variant" --arch="$debian_arch" "$debian_suite" "$partial/root" $mirror \
        >"$partial/debootstrap.log" 2>&1 || { tail -n 20 "$partial/debootstrap.log" >&2; return 1; }
    cp /etc/resolv.conf "$partial/root/etc/resolv.conf"
    chroot "$partial/root" apt-get update -qq
    chroot "$partial/root" apt-get clean
    rm -rf --one-file-system "$root_cache"
    mv "$partial" "$root_cache"
    touch "$root_cache/.complete"
}

# Runs a command on the cached root, making it first if need be. Everyone on this machine shares the
# cache: one at a time holds it, and a root that another run is still bootstrapping (one that holds
# no lock) is waited for rather than started over.
with_cached_root() {
    local waited=0
    mkdir -p "$(dirname "$root_cache")"
    exec {root_lock}>"$root_cache.lock"
    flock "$root_lock"
    while [ ! -f "$root_cache/.complete" ] && [ -n "$(find "$root_cache.partial" -maxdepth 1 -mmin -30 2>/dev/null)" ]; do
        ((waited++ % 60 == 0)) && echo "Waiting for another run to finish bootstrapping $root_cache"
        sleep 5
    done
    ensure_cached_root
    "$@"
    exec {root_lock}>&-
}

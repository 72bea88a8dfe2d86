#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Tessavorn contributors
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a command in a clean Debian root of another release, with this
# repository cloned into it as a user would clone it:
#
#   tools/debian_root.sh [--with FILE]... [--out DIR] [--cache DIR] [--env NAME=VALUE]...
#                        RELEASE COMMAND...
#
# The root is made once per machine with mmdebstrap, from the machine's own
# Debian entry (its apt sources, as sbuild and pbuilder use them), holding
# the packages tools/packages.sh names for RELEASE, and kept as a tarball in
# ~/.cache/tessavorn/ whose name carries the release and a hash of its
# package list: a changed list makes a new root. Each run unpacks a fresh
# copy, clones the repository's HEAD into /work/tessavorn (and copies
# ../shared/data beside it when there is one), puts each --with FILE into
# /work/with/, binds DIR to /work/out/, and runs COMMAND there as root. The
# copy is removed afterwards, whatever COMMAND did, and so is every process
# it started: it runs in a mount and process namespace of its own.
#
# COMMAND's environment is a clean one (HOME=/root, PATH, TERM, CI) with
# each --env NAME=VALUE besides. --cache binds the machine's folder DIR to
# /work/cache/ and names it in TESSAVORN_QT_CACHE, so that what is built
# there once (Qt for Windows) outlives the root and serves every later one.
#
# It needs root, as apt-get does (through sudo when not run as root).
# RELEASE is a Debian code name: bookworm or trixie; or one of the arm64
# roots of tools/arm64_packages.sh (cross-bookworm, cross-trixie,
# arm64-bookworm), whose arm64 programs run through the machine's qemu-user
# handler, registered first where it is missing (tools/arm64.sh emulator).
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=tools/packages.sh
. "$here/tools/packages.sh"
# shellcheck source=tools/debian_sources.sh
. "$here/tools/debian_sources.sh"

# Raised when the way a root is made changes, so that a kept one is made anew.
readonly recipe=1
readonly cache=${XDG_CACHE_HOME:-$HOME/.cache}/tessavorn

die() {
    echo "debian_root: $*" >&2
    exit 1
}

if [ "$(id -u)" -ne 0 ]; then
    # The cache stays the caller's, whose other tools (Qt for Windows) keep
    # their files there too.
    mkdir -p "$cache"
    exec sudo --preserve-env=HOME,XDG_CACHE_HOME,TMPDIR,CI "$0" "$@"
fi

# The command runs in a mount namespace of its own, whose mounts are kept
# from the machine's; that takes a / that is a mount point, which a plain
# chroot's is not.
mountpoint -q / || die "/ is no mount point here (a chroot?), so the root's mounts could not be kept from the machine's; bind-mount the chroot's folder onto itself before entering it"

with=()
out=
shared_cache=
environment=()
while [ $# -gt 0 ]; do
    case $1 in
        --with) with+=("$(realpath "$2")"); shift 2 ;;
        --out) out=$(realpath -m "$2"); shift 2 ;;
        --cache) shared_cache=$(realpath -m "$2"); shift 2 ;;
        --env)
            [[ $2 == [A-Za-z_]*=* ]] || die "--env $2: NAME=VALUE"
            environment+=("$2"); shift 2 ;;
        *) break ;;
    esac
done
[ $# -ge 2 ] || die "usage: tools/debian_root.sh [--with FILE]... [--out DIR] [--cache DIR] [--env NAME=VALUE]... RELEASE COMMAND..."
release=$1
shift
root_packages "$release" >/dev/null || die "no package list for Debian $release (tools/packages.sh's root_packages names the roots)"
suite=$(root_suite "$release")
architectures=$(root_architectures "$release")
# An arm64 program in the root, at its making (maintainer scripts) and in
# the command, runs through the machine's handler; without one, stop
# before anything is made.
[ "$architectures" = amd64 ] || "$here/tools/arm64.sh" emulator >/dev/null
[ -z "$shared_cache" ] || environment+=(TESSAVORN_QT_CACHE=/work/cache)

# sources RELEASE: the one-line apt sources of RELEASE, its updates and its
# security updates (and its backports where root_backports says so), on the
# mirrors this machine's own Debian entry names for its own release.
sources() {
    local own main security
    own=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
    [ -n "$own" ] || die "/etc/os-release names no release; is this Debian?"
    main=$(debian_mirror "$own")
    security=$(debian_mirror "$own-security")
    [ -n "$main" ] || die "the machine's apt sources name no Debian entry for $own (see /etc/apt/sources.list and /etc/apt/sources.list.d/); add one, run apt-get update, and try again"
    echo "deb $main $1 main"
    echo "deb $main $1-updates main"
    ! root_backports "$release" || echo "deb $main $1-backports main"
    # Without a security entry of its own the machine has none to give.
    [ -z "$security" ] || echo "deb $security $1-security main"
}

# packages: what the root holds, one name a line, sorted byte by byte: the
# root's name hashes this list, which must not change with the caller's
# locale (de_DE sorts "g++-mingw-w64" elsewhere than C does).
packages() {
    root_packages "$release" | LC_ALL=C sort -u
}

# made_root: the root's tarball, made first when it is not kept yet. It is
# written beside its final name and moved there only once mmdebstrap has
# finished, so that a run stopped halfway never leaves a root that looks
# complete; what such a run left is removed at the next (under the lock, so
# never a root that another run is making).
made_root() {
    local key tarball making
    key=$( (echo "$recipe $release"; packages) | sha256sum | cut -c1-12)
    tarball=$cache/debian-$release-$key.tar.zst
    if [ -f "$tarball" ]; then
        echo "$tarball"
        return
    fi
    mkdir -p "$cache"
    # By the length of the names' ends (mktemp's six letters, the key's
    # twelve), so that one root's never takes another's whose name starts
    # with it.
    for making in "$cache"/making-debian-"$release"-??????; do
        [ -e "$making" ] || continue
        echo "debian_root: removing $making, a root that an earlier run did not finish" >&2
        rm -rf "$making"
    done
    local found list
    found=$(sources "$suite") || exit 1
    mapfile -t list <<<"$found"
    making=$(mktemp -d "$cache/making-debian-$release-XXXXXX")
    echo "debian_root: making the Debian $release root once for this machine (from ${list[0]#deb }) ..." >&2
    if ! mmdebstrap --variant=minbase --architectures="$architectures" --include="$(packages | paste -s -d ,)" \
        "$suite" "$making/root.tar.zst" "${list[@]}" >"$making/log" 2>&1; then
        tail -n 20 "$making/log" >&2
        cp "$making/log" "$cache/debian-$release-failed.log"
        rm -rf "$making"
        die "could not make the Debian $release root from ${list[0]#deb }: does the network reach that mirror, and does it serve $release? (the whole log: $cache/debian-$release-failed.log)"
    fi
    mv "$making/root.tar.zst" "$tarball"
    rm -rf "$making"
    # A root of an earlier package list is of no more use.
    find "$cache" -maxdepth 1 -name "debian-$release-????????????.tar.zst" ! -path "$tarball" -delete
    echo "debian_root: kept as $tarball" >&2
    echo "$tarball"
}

# One run at a time makes the root or unpacks it; another waits its turn,
# so that none replaces a tarball that another is reading.
mkdir -p "$cache"
exec {lock}>"$cache/debian-$release.lock"
flock "$lock"
tarball=$(made_root)
scratch=$(mktemp -d "${TMPDIR:-/tmp}/tessavorn-debian-$release-XXXXXX")
trap 'rm -rf --one-file-system "$scratch"' EXIT
root=$scratch/root
mkdir "$root"
tar --zstd -xpf "$tarball" -C "$root" --numeric-owner
# Unpacked: another run may now replace the tarball.
flock --unlock "$lock"

# The repository as a user clones it, and what the tests read beside it.
mkdir -p "$root/work/with" "$root/work/out" "$root/work/cache"
git clone --quiet --no-hardlinks "$here" "$root/work/tessavorn"
if [ -d "$here/../shared/data" ]; then
    mkdir -p "$root/work/shared"
    cp -r "$here/../shared/data" "$root/work/shared/"
fi
for file in "${with[@]}"; do
    cp "$file" "$root/work/with/"
done
cp /etc/resolv.conf "$root/etc/resolv.conf"
[ -z "$out" ] || mkdir -p "$out"
[ -z "$shared_cache" ] || mkdir -p "$shared_cache"

# In namespaces of its own, so that the mounts go with the last process
# and no process outlives the command. The inner shell expands its own
# arguments.
status=0
# shellcheck disable=SC2016
unshare --mount --propagation private --pid --fork --kill-child -- bash -euo pipefail -c '
    root=$1 out=$2 shared_cache=$3 count=$4
    shift 4
    environment=("${@:1:count}")
    shift "$count"
    mount --rbind /dev "$root/dev"
    mount -t tmpfs -o mode=1777 tmpfs "$root/dev/shm"
    mount -t proc proc "$root/proc"
    mount --rbind /sys "$root/sys"
    mount -t tmpfs -o mode=1777 tmpfs "$root/tmp"
    [ -z "$out" ] || mount --bind "$out" "$root/work/out"
    [ -z "$shared_cache" ] || mount --bind "$shared_cache" "$root/work/cache"
    exec chroot "$root" /usr/bin/env -i HOME=/root PATH=/usr/local/bin:/usr/bin:/bin:/usr/sbin:/sbin \
        TERM="${TERM:-dumb}" CI="${CI:-}" "${environment[@]}" /bin/bash -c "cd /work/tessavorn && exec \"\$@\"" _ "$@"
' _ "$root" "$out" "$shared_cache" "${#environment[@]}" "${environment[@]}" "$@" || status=$?
# What the command left in DIR and in the cache belongs to whoever asked
# for it through sudo.
if [ -n "${SUDO_UID:-}" ]; then
    for dir in "$out" "$shared_cache"; do
        [ -z "$dir" ] || chown -R "$SUDO_UID:${SUDO_GID:-$SUDO_UID}" "$dir"
    done
fi
exit "$status"

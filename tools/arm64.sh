#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Tessavorn contributors
# SPDX-License-Identifier: GPL-3.0-or-later
# The arm64 build and its tests, for Raspberry Pi OS and ARM laptops on
# Debian. The programs are cross-built in clean amd64 roots with arm64 added
# (tools/arm64_packages.sh: cross-bookworm, cross-trixie) and their suite
# runs there under qemu-user; the arm64 package is installed with apt in a
# clean arm64 Debian 12 root (arm64-bookworm) and started there.
#
#   tools/arm64.sh emulator         the machine's binfmt_misc handler for arm64
#                                   programs, qemu-user 10 or later, registered
#                                   first where missing; prints its version
#   tools/arm64.sh test [DEB]       the arm64 part of tools/dev test: the
#                                   suite in Debian 12's and 13's cross roots,
#                                   their charts against this machine's
#                                   build/tools/tessavorn-chart, and DEB (the
#                                   cross root's package unless given)
#                                   installed in the arm64 root
#   tools/arm64.sh suite RELEASE OUT  one cross root's part alone, its charts
#                                   and package into OUT
#   tools/arm64.sh installed DEB OUT  the arm64 root's part alone, its charts
#                                   into OUT
#
# Inside a cross root, tools/debian_root.sh runs
#   tools/arm64.sh inside-cross [--package]
#                                   the build, the suite, the charts and (in
#                                   Debian 12's) the package, into /work/out
#
# It needs root, as apt-get and binfmt_misc do.
set -euo pipefail

cd "$(dirname "$0")/.."

# shellcheck source=tools/packages.sh
. tools/packages.sh
# shellcheck source=tools/debian_sources.sh
. tools/debian_sources.sh
# shellcheck source=tests/report.sh
. tests/report.sh
# shellcheck source=tools/locales.sh
. tools/locales.sh
# shellcheck source=tools/kept_steps.sh
. tools/kept_steps.sh

readonly binfmt=/proc/sys/fs/binfmt_misc
# The handler's name, as Debian's qemu-user-binfmt names it.
readonly handler=qemu-aarch64
# The ELF header of an arm64 program, as binfmt_misc's registration writes
# it out (the handler's "magic" line): what identifies another handler for
# the same programs.
readonly arm64_magic=7f454c460201010000000000000000000200b700
# What one program under emulation (and every program of the suite beside
# it) may map at most, in KiB: several times what the largest takes, so that
# a runaway emulator stops at its own limit instead of taking the machine.
readonly memory_limit_kib=$((3 * 1024 * 1024))
# The labels of the suite that run under emulation: the sanitizers and the
# fuzzers stay amd64's (LeakSanitizer cannot run under qemu-user), and the
# release label's hardening check reads the files, which the cross root
# does as amd64's suite does.
readonly labels='^(unit|window|display)$'
readonly cache=${XDG_CACHE_HOME:-$HOME/.cache}/tessavorn
# The arm64 test build's folder, the binaryDir of CMakePresets.json's
# arm64-test preset.
readonly build=build-arm64
# What to install where the machine's handler will not do.
readonly qemu_advice="install qemu-user $arm64_least_qemu or later with qemu-user-binfmt (Debian 12: apt-get install -t bookworm-backports qemu-user qemu-user-binfmt; Debian 13: apt-get install qemu-user qemu-user-binfmt)"

die() {
    echo "arm64: $*" >&2
    exit 1
}

# major VERSION_TEXT: the major version in qemu's --version line.
major() {
    sed -n '1s/^qemu-[a-z0-9_]* version \([0-9]*\)\..*/\1/p' <<<"$1"
}

# fetched_qemu: the folder of a static qemu-aarch64 of at least
# arm64_least_qemu, with a link to it named as Debian's binfmt handler names
# it (the -binfmt-P suffix tells qemu that the kernel passes the program's
# own argv[0]; qemu so named answers nothing else); downloaded once from
# Debian into the cache. On Debian 12 it comes from bookworm-backports
# (12's own is 7.2), through an apt configuration of its own, so that the
# machine's sources and packages stay as they are.
fetched_qemu() {
    local own suite mirror apt_dir deb version kept lock
    # One download at a time: another run's must not be taken half-made.
    mkdir -p "$cache"
    exec {lock}>"$cache/qemu-user.lock"
    flock "$lock"
    own=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
    suite=$own
    [ "$own" != bookworm ] || suite=bookworm-backports
    mirror=$(debian_mirror "$own")
    [ -n "$mirror" ] || die "the machine's apt sources name no Debian entry for $own; $qemu_advice and try again"
    apt_dir=$(mktemp -d)
    mkdir -p "$apt_dir/lists/partial" "$apt_dir/archives/partial"
    echo "deb $mirror $suite main" >"$apt_dir/sources.list"
    local apt=(-o "Dir::Etc::SourceList=$apt_dir/sources.list" -o Dir::Etc::SourceParts=/nonexistent
        -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir" -o Dir::Cache::pkgcache=
        -o Dir::Cache::srcpkgcache= -o APT::Sandbox::User=root)
    if ! { apt-get "${apt[@]}" update && (cd "$apt_dir" && apt-get "${apt[@]}" download "qemu-user/$suite"); } \
        >"$apt_dir/log" 2>&1; then
        cat "$apt_dir/log" >&2
        rm -rf "$apt_dir"
        die "could not download qemu-user from $mirror $suite; $qemu_advice and try again"
    fi
    deb=$(echo "$apt_dir"/qemu-user_*.deb)
    version=$(dpkg-deb -f "$deb" Version)
    kept=$cache/qemu-user-${version//:/_}
    if [ ! -x "$kept/qemu-aarch64" ]; then
        dpkg-deb -x "$deb" "$apt_dir/unpacked" || { rm -rf "$apt_dir"; die "could not unpack $deb"; }
        rm -rf "$kept.making"
        mkdir -p "$kept.making"
        cp "$apt_dir/unpacked/usr/bin/qemu-aarch64" "$kept.making/"
        ln -s qemu-aarch64 "$kept.making/aarch64-binfmt-P"
        cp "$apt_dir/unpacked/usr/share/qemu/binfmt.d/qemu-aarch64.conf" "$kept.making/"
        rm -rf "$kept"
        mv "$kept.making" "$kept"
    fi
    rm -rf "$apt_dir"
    exec {lock}>&-
    echo "$kept"
}

# emulator: the machine's handler of arm64 programs, checked, or registered
# when there is none. Another handler of qemu older than 10 is not replaced
# (someone installed it): the stop says what to do.
emulator() {
    [ "$(id -u)" -eq 0 ] || die "registering and checking the arm64 handler needs root, as apt-get does"
    if [ ! -e "$binfmt/register" ]; then
        mount -t binfmt_misc binfmt_misc "$binfmt" 2>/dev/null ||
            die "binfmt_misc is not mounted at $binfmt and cannot be (load the kernel's module: modprobe binfmt_misc); without it no arm64 program runs here"
    fi
    [ "$(cat "$binfmt/status")" = enabled ] || die "binfmt_misc is disabled ($binfmt/status); enable it: echo 1 >$binfmt/status"
    # Every handler of arm64 programs must do, as the kernel takes whichever
    # was registered last.
    local entry interpreter version found=
    for entry in "$binfmt"/*; do
        case ${entry##*/} in register | status) continue ;; esac
        grep -q "^magic $arm64_magic" "$entry" || continue
        interpreter=$(sed -n 's/^interpreter //p' "$entry")
        grep -qx enabled "$entry" || die "the arm64 handler $entry is disabled; enable it (echo 1 >$entry) or remove it (echo -1 >$entry)"
        grep -q '^flags:.*F' "$entry" ||
            die "the arm64 handler $entry ($interpreter) lacks binfmt_misc's F flag, so no clean root could use it; $qemu_advice"
        # By the file the link names (qemu itself), which answers --version.
        version=$("$(readlink -f "$interpreter")" --version 2>/dev/null | head -n 1) ||
            die "the arm64 handler $entry names $interpreter, which does not run here; $qemu_advice"
        [ "$(major "$version")" -ge "$arm64_least_qemu" ] 2>/dev/null ||
            die "the arm64 handler $entry is $version ($interpreter); the suite needs a newer one: $qemu_advice, or remove the handler (echo -1 >$entry) and this script registers its own"
        found=$version
    done
    if [ -n "$found" ]; then
        echo "$found"
        return
    fi
    local kept line
    kept=$(fetched_qemu)
    # Debian's registration line with the kept copy as its interpreter; F
    # opens it now, so that every root sees it without a copy of its own.
    line=$(sed "s|:/usr/libexec/qemu-binfmt/aarch64-binfmt-P:|:$kept/aarch64-binfmt-P:|" "$kept/qemu-aarch64.conf")
    [[ $line == *":$kept/aarch64-binfmt-P:"*F* ]] || die "qemu-user's registration line is not as expected: $line"
    echo "$line" >"$binfmt/register" 2>/dev/null || [ -e "$binfmt/$handler" ] ||
        die "binfmt_misc refused the arm64 handler ($line)"
    echo "arm64: registered $kept/aarch64-binfmt-P as the machine's arm64 handler" >&2
    "$kept/qemu-aarch64" --version | head -n 1
}

# The pictures the window tests compare the window with: the chart after
# each step of tests/window/scale_test.cpp's ScaledChart, at each scale the
# window tests run at. Drawn by both builds' tessavorn-chart; where the arm64
# window shows its own tool's picture (which the suite checks) and that
# picture is amd64's, the arm64 window shows amd64's pixels.
#
# window_steps BUILD: the chart's options after each step, a line each, as
# the test build BUILD's scale_test lists its steps.
window_steps() {
    QT_QPA_PLATFORM=offscreen limited "$1/tests/window/scale_test" --gtest_list_tests \
        --gtest_filter='Steps/ScaledChart.*' 2>/dev/null | sed -n 's/.*# GetParam() = [^:]*: //p'
}
# window_scales BUILD: 1 and the scale of each of scale_test's variants
# (tests/window/CMakeLists.txt), named in its tests' prefixes ("scale1.5/")
# as the test build BUILD lists them.
window_scales() {
    { echo 1; ctest --test-dir "$1" -N 2>/dev/null | sed -n 's|^ *Test *#[0-9]*: scale\([0-9.]*\)/.*|\1|p'; } | sort -u -n
}

# window_pictures CHART FOLDER: those pictures, drawn by CHART (of the test
# build two folders up) into FOLDER; FOLDER.scales lists the scales and
# FOLDER.count says how many pictures there are.
window_pictures() {
    local test_build options scale name steps scales
    test_build=$(dirname "$(dirname "$1")")
    steps=$(window_steps "$test_build")
    scales=$(window_scales "$test_build")
    [ -n "$steps" ] || fail "no steps of the scaled window test listed in $test_build"
    [ "$(wc -l <<<"$scales")" -gt 1 ] || fail "no scaled window tests listed in $test_build"
    printf '%s\n' "$scales" >"$2.scales"
    echo $(($(wc -l <<<"$steps") * $(wc -l <<<"$scales"))) >"$2.count"
    mkdir -p "$2"
    while read -r options; do
        for scale in $scales; do
            name=$(tr -d ' -' <<<"$options")-$scale
            # The options are words without spaces.
            # shellcheck disable=SC2086
            QT_QPA_PLATFORM=offscreen limited "$1" $options --scale "$scale" -o "$2/$name.png" >/dev/null 2>&1 ||
                fail "$1 $options --scale $scale"
        done
    done <<<"$steps"
}

# same_window_pictures FOLDER FOLDER: both hold the same pictures.
same_window_pictures() {
    local count
    count=$(find "$1" -name '*.png' | wc -l)
    [ "$count" -eq "$(cat "$1.count")" ] || fail "$count window pictures in $1, not $(cat "$1.count")"
    diff -r "$1" "$2" >/dev/null || fail "the window tests' pictures differ: $(diff -rq "$1" "$2" | head -n 3)"
    say "the window tests' $count pictures (scales $(paste -sd ' ' "$1.scales")) the same bytes in $1 and $2"
}

# limited COMMAND...: COMMAND with the memory limit of every program run
# under emulation (which its children inherit).
limited() {
    (ulimit -v "$memory_limit_kib" && exec "$@")
}

# inside_cross [--package]: in a cross root, the arm64 test build and its
# suite under qemu, the charts its tessavorn-chart draws, and with
# --package the package.
inside_cross() {
    local out=/work/out
    user_locales
    cmake --preset arm64-test >/dev/null
    cmake --build --preset arm64-test --parallel "$(nproc)"
    file "$build/app/tessavorn" | grep -q 'ARM aarch64' || fail "$build/app/tessavorn is no arm64 program"
    say "qemu: $(qemu-aarch64 --version | head -n 1) (CMAKE_CROSSCOMPILING_EMULATOR; the machine's handler for the programs they start)"
    limited ctest --test-dir "$build" --output-on-failure --parallel "$(nproc)" -L "$labels"
    limited tests/release/chart_pictures.sh draw "$build/tools/tessavorn-chart" "$out/charts"
    window_pictures "$build/tools/tessavorn-chart" "$out/window"
    tools/security_check.py "$build/app/tessavorn" "$build/tools/tessavorn-chart"
    [ "${1:-}" != --package ] || packed "$out/deb"
}

# packed OUT: the arm64 package of the clone, cross-built the Debian way
# (dpkg-buildpackage -a arm64, tools/debian_build.sh) from a copy of its
# files, checked as the release checks amd64's (lintian, its files, its
# Depends), into OUT.
packed() {
    # Named as the release unpacks its source archive, where
    # debian_package.sh looks for dh's build folder.
    local tree changes
    tree=/work/deb-arm64/tessavorn-$(dpkg-parsechangelog -S Version | sed 's/-[^-]*$//')
    rm -rf "${tree%/*}"
    mkdir -p "$tree" "$1"
    git ls-files -z | tar --null -T - -c | tar -x -C "$tree"
    changes=$(tools/debian_build.sh "$tree" -a arm64)
    tests/release/debian_package.sh "$changes"
    cp "${tree%/*}"/tessavorn_*_arm64.deb "$1/"
}

# inside_arm64 DEB: in the arm64 root, DEB installed with apt and started
# as its menu entry starts it, its window compared with the chart that its
# own tessavorn-chart draws, and that tool's charts into /work/out/charts;
# every program there runs under emulation.
inside_arm64() {
    [ "$(dpkg --print-architecture)" = arm64 ] || fail "this root is $(dpkg --print-architecture), not arm64"
    # The root holds the test tools alone: apt takes the package's
    # dependencies from Debian, as on a fresh Raspberry Pi OS, and needs the
    # lists that mmdebstrap leaves out.
    limited apt-get update >/work/out/apt-update.log 2>&1 || { cat /work/out/apt-update.log >&2; fail "apt-get update"; }
    limited tests/display/installed_package.sh "$1" /usr/bin/tessavorn-chart
    limited tests/release/chart_pictures.sh draw /usr/bin/tessavorn-chart /work/out/charts
}

# suite RELEASE OUT: RELEASE's cross root's part; the package is built in
# Debian 12's alone, as the release builds it (its .deb serves Debian 13
# too).
suite() {
    local started=$SECONDS package=()
    [ "$1" != bookworm ] || package=(--package)
    rm -rf "$2"
    mkdir -p "$2"
    tools/debian_root.sh --out "$2" "cross-$1" tools/arm64.sh inside-cross "${package[@]}"
    say "$1: the arm64 suite under emulation passed in $((SECONDS - started)) s"
}

# installed DEB OUT: DEB in the arm64 root (inside_arm64), its charts into OUT.
installed() {
    local started=$SECONDS
    rm -rf "$2"
    mkdir -p "$2"
    tools/debian_root.sh --with "$1" --out "$2" arm64-bookworm tools/arm64.sh inside-arm64 "/work/with/$(basename "$1")"
    say "$(basename "$1") installed and started in the arm64 Debian 12 root in $((SECONDS - started)) s"
}

case ${1:-} in
    emulator) emulator ;;
    inside-cross)
        trap keep_failed_steps EXIT
        inside_cross "${2:-}"
        ;;
    inside-arm64)
        trap keep_failed_steps EXIT
        inside_arm64 "$2"
        ;;
    suite) suite "$2" "$3" ;;
    installed) installed "$2" "$3" ;;
    test)
        [ -x build/tools/tessavorn-chart ] || die "no build/tools/tessavorn-chart: build the test preset first (tools/dev test does)"
        started=$SECONDS
        say "emulator: $(emulator)"
        # The later steps' roots, made meanwhile where they are missing (a
        # cold machine's quarter of an hour otherwise one after another):
        # each under its own lock, so that the step that takes it waits, and
        # makes it itself, saying why, if this run could not.
        mkdir -p build/arm64
        warming=()
        for root in cross-trixie arm64-bookworm; do
            tools/debian_root.sh "$root" true >"build/arm64/$root-made.log" 2>&1 &
            warming+=($!)
        done
        # None outlives this run, which waits for them however it ends.
        trap 'wait "${warming[@]}" 2>/dev/null || true' EXIT
        tests/release/chart_pictures.sh draw build/tools/tessavorn-chart build/arm64/charts-amd64
        window_pictures build/tools/tessavorn-chart build/arm64/window-amd64
        for release in bookworm trixie; do
            suite "$release" "build/arm64/$release"
            tests/release/chart_pictures.sh same build/arm64/charts-amd64 "build/arm64/$release/charts"
            same_window_pictures build/arm64/window-amd64 "build/arm64/$release/window"
        done
        deb=${2:-}
        [ -n "$deb" ] || deb=$(echo build/arm64/bookworm/deb/tessavorn_*_arm64.deb)
        installed "$deb" build/arm64/installed
        tests/release/chart_pictures.sh same build/arm64/charts-amd64 build/arm64/installed/charts
        say "the arm64 part passed in $((SECONDS - started)) s"
        ;;
    *)
        echo "usage: tools/arm64.sh emulator | test [DEB] | suite RELEASE OUT | installed DEB OUT" >&2
        exit 2
        ;;
esac

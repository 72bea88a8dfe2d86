#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Tessavorn contributors
# SPDX-License-Identifier: GPL-3.0-or-later
# The display tests (ctest -L display) run again and again on two cores
# that a CPU hog of two threads keeps busy beside them, as on a loaded
# two-core CI machine: a tool for a person looking for a race in the
# tests, not part of the suite (tools/dev stress).
#
#   tests/display/stress.sh BUILD [RUNS [CORES]]
#
# BUILD is the test build, RUNS the number of runs, CORES the two cores as
# taskset names them; several instances on other pairs of cores finish
# sooner. Each failed run's failures and the folders where it kept its
# logs and pictures are printed, and at the end "N runs, K failed"; it
# exits 1 when a run failed. The runs' outputs stay in
# BUILD/stress/cores-CORES/.
set -euo pipefail

readonly default_runs=30 default_cores=0,1 hog_threads=2

. "$(dirname "$0")/../report.sh"
[ $# -ge 1 ] && [ -d "$1" ] || fail "usage: tests/display/stress.sh BUILD [RUNS [CORES]]"
build=$(realpath "$1")
runs=${2:-$default_runs}
cores=${3:-$default_cores}
[[ $runs =~ ^[1-9][0-9]*$ ]] || fail "RUNS is a number of runs, not $runs"
command -v stress-ng >/dev/null || fail "stress-ng is not installed (tools/dev stress installs it)"

out=$build/stress/cores-${cores//,/-}
rm -rf "$out"
mkdir -p "$out"

taskset -c "$cores" stress-ng --cpu "$hog_threads" --quiet &
hog=$!
stop_hog() {
    kill "$hog" 2>/dev/null || true
    wait "$hog" 2>/dev/null || true
}
trap stop_hog EXIT

failed=0 total=0
for number in $(seq "$runs"); do
    dir=$out/run-$number
    # Each run keeps its failed steps' logs and pictures in a folder of its own.
    mkdir -p "$dir/kept"
    start=$(date +%s)
    if TMPDIR=$dir/kept taskset -c "$cores" ctest --test-dir "$build" -L display --output-on-failure \
        >"$dir/ctest.log" 2>&1; then
        verdict=passed
    else
        verdict=FAILED
        failed=$((failed + 1))
    fi
    took=$(($(date +%s) - start))
    total=$((total + took))
    say "run $number of $runs: $verdict in $took s"
    if [ "$verdict" = FAILED ]; then
        grep -E 'FAILED: |kept |\*\*\*|Failed +[0-9.]+ sec' "$dir/ctest.log" | sed 's/^/    /' || true
        say "    all of its output: $dir/ctest.log"
    fi
done
say "$runs runs, $failed failed (ctest -L display on cores $cores beside $hog_threads threads of stress-ng; $((total / runs)) s a run)"
[ "$failed" -eq 0 ]

#!/usr/bin/env bash
# Builds the search benchmark and prints its figures and the ratios against a plain substring scan.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=${QUARN_BENCH_BUILD_DIR:-$root/build-bench}
# Objects compiled by scripts/build in any tree are taken from the compiler cache.
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$root} CCACHE_NOHASHDIR=1
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUARN_BENCH=ON >/dev/null
cmake --build "$build" -j2 --target bench_search >/dev/null
QT_QPA_PLATFORM=offscreen "$build/bench/search/bench_search" 2>/dev/null

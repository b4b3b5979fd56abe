#!/usr/bin/env bash
# Builds the quick-open benchmark and prints its figures, then the ratios the goals are stated in.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=${QUARN_BENCH_BUILD_DIR:-$root/build-bench}
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUARN_BENCH=ON >/dev/null
cmake --build "$build" -j2 --target bench_quickopen >/dev/null
out=$("$build/bench/quickopen/bench_quickopen" 2>/dev/null)
echo "$out"
echo "$out" | awk '
    /^typing ratio/ { printf "ratio_quickopen_typing_vs_plain_scan %.2f (goal <= 3)\n", $NF }
    /^first key ratio/ { printf "ratio_quickopen_first_key_vs_plain_scan %.2f (goal <= 10)\n", $NF }'

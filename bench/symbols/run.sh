#!/usr/bin/env bash
# Builds the symbol reader benchmark and prints its figures, then the ratios the goals are stated in.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=${QUARN_BENCH_BUILD_DIR:-$root/build-bench}
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUARN_BENCH=ON >/dev/null
cmake --build "$build" -j2 --target bench_symbols >/dev/null
out=$(QT_QPA_PLATFORM=offscreen "$build/bench/symbols/bench_symbols" 2>/dev/null)
echo "$out"
echo "$out" | awk '
    $1 + 0 >= 1000000 && NF >= 5 { printf "ratio_symbols_1e6_read_vs_line_index %.2f (goal <= 10)\n", $5 }
    /^growth/ { g = $5; sub("x", "", g); printf "ratio_symbols_growth_per_line_1e5_to_1e6 %.2f (goal about 1, linear)\n", g }'

#!/usr/bin/env bash
# Builds the symbol benchmarks and prints their figures, then the rows the goals are stated in:
# reading against the mmap+memchr line index, and a project of 500,000 declarations (memory per
# declaration with the trees filled; the longest stall of the window from opening to settled).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../common.sh"
bench_build bench_symbols bench_bigsymbols
out=$(QT_QPA_PLATFORM=offscreen "$build/bench/symbols/bench_symbols" 2>/dev/null)
echo "$out"
echo "$out" | awk '
    $1 + 0 >= 1000000 && NF >= 5 { printf "ratio_symbols_1e6_read_vs_line_index %.2f (goal <= 5)\n", $5 }
    /^growth/ { g = $5; sub("x", "", g); printf "ratio_symbols_growth_per_line_1e5_to_1e6 %.2f (goal <= 1.1)\n", g }'

big=$(mktemp -d)
trap 'rm -rf "$big"' EXIT
"$build/bench/symbols/bench_bigsymbols" generate "$big" 500000
memory=$("$build/bench/symbols/bench_bigsymbols" memory "$big" 2>/dev/null)
echo "$memory"
stall=$("$build/bench/symbols/bench_bigsymbols" stall "$big" 2>/dev/null)
echo "$stall"
echo "$memory" | awk '/^bytes per declaration/ { printf "ratio_symbols_500k_kib_per_declaration %.2f (goal <= 1 KB)\n", $NF / 1024 }'
echo "$stall" | awk '/^open to responsive s/ { printf "ratio_symbols_500k_open_to_responsive_s %.2f (goal <= 2 s)\n", $NF }'

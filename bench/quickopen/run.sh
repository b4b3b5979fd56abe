#!/usr/bin/env bash
# Builds the quick-open benchmark and prints its figures, then the ratios the goals are stated in.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../common.sh"
bench_build bench_quickopen
out=$("$build/bench/quickopen/bench_quickopen" 2>/dev/null)
echo "$out"
echo "$out" | awk '
    /^typing ratio/ { printf "ratio_quickopen_typing_vs_plain_scan %.2f (goal <= 3)\n", $NF }
    /^first key ratio/ { printf "ratio_quickopen_first_key_vs_plain_scan %.2f (goal <= 3)\n", $NF }'

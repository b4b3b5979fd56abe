#!/usr/bin/env bash
# Runs inside Xvfb (see run.sh). Round 0 warms the caches and is not counted; each round starts the
# IDE on a fresh copy of the program folder and Geany on a fresh configuration folder.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../xwatch/measure-setup.sh" "$@"
file=$work/OneLine.pas
for round in $(seq 0 "$rounds"); do
    rm -rf "${work:?}/geany-config"
    program_folder ide
    watch "$round" ours --timeout "$BENCH_TIMEOUT" --title "QUARN" -- "$work/ide/quarn" "$file"
    mkdir "$work/geany-config"
    watch "$round" geany --timeout "$BENCH_TIMEOUT" --title Geany -- geany -i -m -n -p -s -c "$work/geany-config" "$file"
done
summary ours geany
echo "ratio_one_line_50mb_paint_vs_geany $(median_ratio ours_paint_ms geany_paint_ms) (goal <= 1; launch to first paint with the file)"
echo "ratio_one_line_50mb_idle_vs_geany $(median_ratio ours_idle_ms geany_idle_ms) (goal <= 1; launch to idle)"
echo "ratio_one_line_50mb_memory_vs_geany $(median_ratio ours_peak_kib geany_peak_kib) (goal <= 1; peak memory)"

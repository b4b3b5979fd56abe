#!/usr/bin/env bash
# Runs inside Xvfb (see run.sh). Round 0 warms the caches and is not counted. Each round starts the
# IDE on a fresh copy of the program folder with the file named on its command line, and Geany on
# a fresh configuration folder; once each is idle, xwatch types 40 keys ("i = 0;" and Return) at
# the start of the file and times each from the key press to the next drawing.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../xwatch/measure-setup.sh" "$@"
keys=${BENCH_KEYS:-40}
for round in $(seq 0 "$rounds"); do
    rm -rf "${work:?}/geany-config"
    program_folder ide
    cp "$work/Generated.pas" "$work/Ours.pas"
    watch "$round" ours --timeout 120 --keys "$keys" --title "QUARN" -- "$work/ide/quarn" "$work/Ours.pas"
    mkdir "$work/geany-config"
    cp "$work/Generated.pas" "$work/Theirs.pas"
    watch "$round" geany --timeout 120 --keys "$keys" --title Geany -- geany -i -m -n -p -s -c "$work/geany-config" "$work/Theirs.pas"
done
summary ours geany
for figure in key_median_ms key_p95_ms key_max_ms; do
    echo "median ours_$figure $(median_of "ours_$figure")"
    echo "median geany_$figure $(median_of "geany_$figure")"
done
echo "ratio_keystroke_median_vs_geany $(median_ratio ours_key_median_ms geany_key_median_ms) (goal <= 0.7; key to repaint, 100,000-line file, median of $keys keys)"
echo "ratio_keystroke_p95_vs_geany $(median_ratio ours_key_p95_ms geany_key_p95_ms) (goal <= 0.7; the same keys, 95th percentile)"
echo "ratio_keystroke_worst_vs_geany $(median_ratio ours_key_max_ms geany_key_max_ms) (goal <= 1; the same keys, the slowest)"

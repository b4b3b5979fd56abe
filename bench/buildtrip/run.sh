#!/usr/bin/env bash
# Builds the IDE and measures the build round trip: on a generated project of 100 units (a few of
# them with errors), the IDE's work from the compiler's exit to the error list, marks and trees
# updated, against the compiler's own run time; $BENCH_ROUNDS rounds (default 5) after a warm-up,
# the ratio is the median of the per-round ratios.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../common.sh"
source "$here/../xwatch/rounds.sh"
bench_build bench_workspace bench_buildtrip
bench_workdir
export HOME=$work/home XDG_RUNTIME_DIR=$work/home
mkdir -p "$HOME"
chmod 700 "$HOME"
cp -a "$build/dist" "$work/ide"
chmod -R u+w "$work/ide"
# 100 units of 300 lines, the first 5 with an error, 20 pages open.
"$build/bench/workspace/bench_workspace" unitproject "$work/ide" "$work/project" 100 300 20 5 > /dev/null
results=$work/rounds
timeout 600 xvfb-run -a -s '-screen 0 1600x1000x24' "$build/bench/buildtrip/bench_buildtrip" "$work/ide" "$rounds" > "$results"
cat "$results"
echo "median compiler_ms $(median_of compiler_ms)"
echo "median after_exit_ms $(median_of after_exit_ms)"
echo "ratio_build_round_trip_vs_compiler $(median_ratio after_exit_ms compiler_ms) (goal <= 0.5; compiler exit to error list, marks and trees updated, 100 units, vs the compiler's run time)"

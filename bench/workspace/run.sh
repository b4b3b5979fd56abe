#!/usr/bin/env bash
# Builds the IDE and the X helper and measures, under Xvfb, the start to a painted main window with
# the sample workspace against Geany's start, and the peak memory with four projects and 40 open
# pages against Geany with the same 40 files. $BENCH_ROUNDS rounds (default 5), ratios are medians
# of per-round ratios.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../common.sh"
bench_build bench_workspace xwatch
command -v geany >/dev/null || { echo "geany is not installed (scripts/setup installs it)" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
xvfb-run -a -s '-screen 0 1600x1000x24' bash "$here/measure.sh" "$build" "$work"

#!/usr/bin/env bash
# Builds the IDE and the X helper and measures, under Xvfb, the start to a painted main window with
# the sample workspace against Geany's start, and the peak memory with four projects and 40 open
# pages against Geany with the same 40 files. $BENCH_ROUNDS rounds (default 5), ratios are medians
# of per-round ratios.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../common.sh"
bench_build bench_workspace xwatch
need_geany
bench_workdir
in_xvfb "$here/measure.sh"

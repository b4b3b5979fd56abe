#!/usr/bin/env bash
# Builds the IDE, the X helper and the file generator and measures, under Xvfb, the time from a key
# typed into a 100,000-line Pascal file to the window's repaint, against Geany on the same file:
# 40 keys a round, $BENCH_ROUNDS rounds (default 5), ratios are medians of per-round ratios.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../common.sh"
bench_build quarn bench_highlighter xwatch
need_geany
bench_workdir
QT_QPA_PLATFORM=offscreen "$build/bench/highlighter/bench_highlighter" write "$work/Generated.pas" 100000
in_xvfb "$here/measure.sh"

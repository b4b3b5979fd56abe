#!/usr/bin/env bash
# Builds the highlighter benchmark, generates a 100,000-line Pascal file and measures, in one run
# under Xvfb: our page (first paint, fully styled, peak memory), our lexer's full pass against
# QsciLexerPascal's, and Geany (first paint, idle, peak memory) when it is installed, timed from
# launch by xwatch over $BENCH_ROUNDS rounds (default 5); ratios are medians of per-round ratios.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../common.sh"
bench_build bench_highlighter xwatch
bench=$build/bench/highlighter/bench_highlighter
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
file=$work/Generated.pas
QT_QPA_PLATFORM=offscreen "$bench" write "$file" 100000
xvfb-run -a -s '-screen 0 1600x1000x24' bash "$here/measure.sh" "$bench" "$file" "$work" "$build/bench/xwatch/xwatch"

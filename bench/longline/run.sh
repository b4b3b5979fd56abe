#!/usr/bin/env bash
# Builds the IDE and the X helper and measures, under Xvfb, opening a generated file of one 50 MB
# line (QUARN with the file on its command line, against Geany opening the same file): launch to
# first paint, launch to idle and peak memory. $BENCH_ROUNDS rounds (default 5); ratios are
# medians of per-round ratios.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../common.sh"
bench_build quarn quarn_data xwatch
need_geany
bench_workdir
# Tokens of a generated table, repeated until the line holds 50 MiB.
awk 'BEGIN {
    srand(7)
    n = split("12, $F0, begin x := y; end; {c} (a.b) writeln(s); 255", t, " ")
    size = 0
    while (size < 50 * 1024 * 1024) { w = t[int(rand() * n) + 1] " "; printf "%s", w; size += length(w) }
}' > "$work/OneLine.pas"
echo "file_bytes $(stat -c %s "$work/OneLine.pas")"
BENCH_TIMEOUT=${BENCH_TIMEOUT:-300} in_xvfb "$here/measure.sh"

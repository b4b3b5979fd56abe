#!/usr/bin/env bash
# Builds the search benchmark and prints its figures and the ratios against a plain substring scan.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../common.sh"
bench_build bench_search
QT_QPA_PLATFORM=offscreen "$build/bench/search/bench_search" 2>/dev/null

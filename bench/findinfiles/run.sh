#!/usr/bin/env bash
# Builds the find-in-files benchmark and prints its figures and the ratio against grep -rn.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../common.sh"
bench_build bench_findinfiles
"$build/bench/findinfiles/bench_findinfiles"

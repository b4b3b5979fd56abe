#!/usr/bin/env bash
# Builds the language server benchmark and prints its figures and ratios.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=${QUARN_BENCH_BUILD_DIR:-$root/build-bench}
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUARN_BENCH=ON >/dev/null
cmake --build "$build" -j2 --target bench_lsp >/dev/null
"$build/bench/lsp/bench_lsp"

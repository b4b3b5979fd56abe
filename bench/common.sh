# Sourced by bench/<name>/run.sh. Sets $root and $build (build-bench/, or $QUARN_BENCH_BUILD_DIR);
# bench_build TARGET... configures it (Release, benchmarks on) and builds the targets.
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${QUARN_BENCH_BUILD_DIR:-$root/build-bench}
bench_build() {
    # Objects compiled by scripts/build in any tree are taken from the compiler cache.
    export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$root} CCACHE_NOHASHDIR=1
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUARN_BENCH=ON >/dev/null
    cmake --build "$build" -j2 --target "$@" >/dev/null
}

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

# need_geany: stops with a message when the editor the window benchmarks compare against is missing.
need_geany() {
    command -v geany >/dev/null || { echo "geany is not installed (scripts/setup installs it)" >&2; exit 1; }
}
# bench_workdir: sets $work to a temporary folder removed when the script ends.
bench_workdir() {
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
}
# in_xvfb SCRIPT: runs SCRIPT "$build" "$work" under a virtual X server.
in_xvfb() {
    xvfb-run -a -s '-screen 0 1600x1000x24' bash "$1" "$build" "$work"
}

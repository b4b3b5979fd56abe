# Sourced by the measure.sh of a benchmark run under Xvfb, with the arguments it was given (BUILD
# WORK). Sets $build, $work, $xwatch and $results (emptied), the round helpers of rounds.sh and a
# private home (the IDE runs once per user, and nothing of the user's own settings is read).
build=$1 work=$2
xwatch=$build/bench/xwatch/xwatch
results=$work/rounds
: > "$results"
source "$(dirname "${BASH_SOURCE[0]}")/rounds.sh"
export HOME=$work/home XDG_RUNTIME_DIR=$work/home
mkdir -p "$HOME"
chmod 700 "$HOME"

# program_folder NAME: $work/NAME becomes a fresh copy of the built program folder, writable like
# an installed one.
program_folder() {
    rm -rf "${work:?}/$1"
    cp -a "$build/dist" "$work/$1"
    chmod -R u+w "$work/$1"
}

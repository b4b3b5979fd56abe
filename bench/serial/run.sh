#!/usr/bin/env bash
# Builds the serial monitor benchmark and prints its figures and the ratio against cat.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../common.sh"
bench_build bench_serial
QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen} "$build/bench/serial/bench_serial"

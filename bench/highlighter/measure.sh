#!/usr/bin/env bash
# Runs inside Xvfb (see run.sh): prints every measurement and the ratios the goals are stated in.
set -euo pipefail
bench=$1 file=$2 work=$3
out=$work/results
"$bench" run "$file" 2>/dev/null > "$out"
"$bench" memory "$file" 2>/dev/null >> "$out"

now() { date +%s%N; }
cpu() { awk '{print $14 + $15}' "/proc/$1/stat"; }
# measure_app PREFIX COMMAND...: from launch to a visible window titled by the file (first paint),
# to CPU time unchanged for 300 ms (idle), and the peak resident memory.
measure_app() {
    local prefix=$1
    shift
    local start pid painted last idle still c
    start=$(now)
    "$@" >/dev/null 2>&1 &
    pid=$!
    # (xdotool's own --sync polls only every half second)
    until xdotool search --onlyvisible --name 'Generated.pas' >/dev/null 2>&1; do sleep 0.01; done
    painted=$(now)
    last=$(cpu $pid) idle=$(now) still=0
    while [ $still -lt 6 ]; do
        sleep 0.05
        c=$(cpu $pid)
        if [ "$c" != "$last" ]; then last=$c idle=$(now) still=0; else still=$((still + 1)); fi
    done
    echo "${prefix}_paint_ms $(( (painted - start) / 1000000 ))"
    echo "${prefix}_idle_ms $(( (idle - start) / 1000000 ))"
    echo "${prefix}_peak_kib $(awk '/VmHWM/ {print $2}' /proc/$pid/status)"
    kill $pid
    wait $pid 2>/dev/null || true
    sleep 0.3
}

if command -v xdotool >/dev/null; then
    measure_app warmup "$bench" open "$file" >/dev/null
    measure_app process "$bench" open "$file" >> "$out"
    if command -v geany >/dev/null; then
        geany_run=(geany -i -m -n -p -s -c "$work/geany-config" "$file")
        measure_app warmup "${geany_run[@]}" >/dev/null
        measure_app geany "${geany_run[@]}" >> "$out"
    fi
fi
cat "$out"
awk '{v[$1] = $2}
END {
    printf "ratio_full_pass_vs_qscilexerpascal %.2f (goal <= 2)\n", v["ours_full_pass_ms"] / v["qscilexerpascal_full_pass_ms"]
    if (v["geany_paint_ms"] > 0) {
        printf "ratio_first_paint_vs_geany_paint %.2f (goal <= 0.7; both from process launch)\n", v["process_paint_ms"] / v["geany_paint_ms"]
        printf "ratio_fully_styled_vs_geany_idle %.2f (goal <= 1; both from process launch)\n", v["process_idle_ms"] / v["geany_idle_ms"]
        printf "ratio_peak_memory_vs_geany %.2f (goal <= 1)\n", v["process_peak_kib"] / v["geany_peak_kib"]
    }
}' "$out"

#!/usr/bin/env bash
# Runs inside Xvfb (see run.sh): prints every measurement and the ratios the goals are stated in.
# Our page and Geany are timed by xwatch from launch, alternately, over $BENCH_ROUNDS rounds.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
bench=$1 file=$2 work=$3 xwatch=$4
out=$work/results
results=$work/rounds
: > "$results"
source "$here/../xwatch/rounds.sh"
"$bench" run "$file" 2>/dev/null > "$out"
"$bench" memory "$file" 2>/dev/null >> "$out"

title=$(basename "$file")
ours=("$bench" open "$file")
have_geany=$(command -v geany >/dev/null && echo 1 || echo 0)
# Round 0 warms the caches (fonts, the file) and is not counted.
for round in $(seq 0 "$rounds"); do
    watch "$round" process --title "$title" -- "${ours[@]}"
    if [ "$have_geany" = 1 ]; then
        rm -rf "$work/geany-config-$round"
        watch "$round" geany --title "$title" -- geany -i -m -n -p -s -c "$work/geany-config-$round" "$file"
    fi
done
summary process >> "$out"
[ "$have_geany" = 1 ] && summary geany >> "$out"
# The program's own ratios stay in the log; the table gets the ones below.
sed 's/^ratio_/in_process_ratio_/' "$out"
awk '{v[$1] = $2}
END {
    printf "ratio_full_pass_vs_qscilexerpascal %.2f (goal <= 2)\n", v["ours_full_pass_ms"] / v["qscilexerpascal_full_pass_ms"]
}' "$out"
if [ "$have_geany" = 1 ]; then
    echo "ratio_first_paint_vs_geany_paint $(median_ratio process_paint_ms geany_paint_ms) (goal <= 0.7; both from process launch)"
    echo "ratio_fully_styled_vs_geany_idle $(median_ratio process_idle_ms geany_idle_ms) (goal <= 1; both from process launch)"
    echo "ratio_peak_memory_vs_geany $(median_ratio process_peak_kib geany_peak_kib) (goal <= 1)"
fi

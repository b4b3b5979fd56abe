#!/usr/bin/env bash
# Runs inside Xvfb (see run.sh). Round 0 warms the caches and is not counted; each round starts the
# IDE on a fresh copy of its prepared program folder and Geany on a fresh configuration folder.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../xwatch/measure-setup.sh" "$@"
prepare=$build/bench/workspace/bench_workspace
program_folder samples-prepared
"$prepare" samples "$work/samples-prepared"
program_folder projects-prepared
mapfile -t files < <("$prepare" projects "$work/projects-prepared" "$work/projects" 4 10 400)
[ "${#files[@]}" -eq 40 ] || { echo "the projects were not prepared" >&2; exit 1; }
echo "pages ${#files[@]}"
echo "page_lines 400"
# A project of 99 units of 300 lines with 20 pages open, built once so that its symbols are read
# at the start as after a day's work.
program_folder restart-prepared
mapfile -t restart < <("$prepare" unitproject "$work/restart-prepared" "$work/restart" 99 300 20)
restart_files=("${restart[@]:1}")
[ "${#restart_files[@]}" -eq 20 ] || { echo "the 99-unit project was not prepared" >&2; exit 1; }
"$work/restart-prepared/quarn" --make "${restart[0]}" > "$work/restart-make.log" 2>&1 \
    || { echo "the 99-unit project did not build:" >&2; cat "$work/restart-make.log" >&2; exit 1; }

# One start on each prepared folder first, as the user who saved the workspace had started it:
# opening a project writes what the control file adds to it, once.
for prepared in samples-prepared projects-prepared restart-prepared; do
    "$xwatch" --title "Nordax QUARN" -- "$work/$prepared/quarn" > /dev/null
done

# $extra: more xwatch options for the next run_ide / run_geany.
extra=()
run_ide() { # run_ide ROUND NAME PREPARED
    rm -rf "${work:?}/ide"
    cp -a "$work/$3" "$work/ide"
    watch "$1" "$2" "${extra[@]}" --title "Nordax QUARN" -- "$work/ide/quarn"
}
run_geany() { # run_geany ROUND NAME [FILE...]
    local round=$1 name=$2
    shift 2
    rm -rf "${work:?}/geany-config"
    mkdir "$work/geany-config"
    watch "$round" "$name" "${extra[@]}" --title Geany -- geany -i -c "$work/geany-config" "$@"
}

for round in $(seq 0 "$rounds"); do
    run_ide "$round" start_ours samples-prepared
    run_geany "$round" start_geany
    run_ide "$round" pages_ours projects-prepared
    run_geany "$round" pages_geany "${files[@]}"
    extra=(--first-key)
    run_ide "$round" restart_ours restart-prepared
    run_geany "$round" restart_geany "${restart_files[@]}"
    extra=()
done
summary start_ours start_geany pages_ours pages_geany restart_ours restart_geany
echo "median restart_ours_first_key_ms $(median_of restart_ours_first_key_ms)"
echo "median restart_geany_first_key_ms $(median_of restart_geany_first_key_ms)"
echo "ratio_start_paint_vs_geany $(median_ratio start_ours_paint_ms start_geany_paint_ms) (goal <= 0.5; launch to first paint, sample workspace vs Geany without files)"
echo "ratio_start_paint_cpu_vs_geany $(median_ratio start_ours_paint_cpu_ms start_geany_paint_cpu_ms) (no goal; CPU time used by the first paint, steadier than wall time on a busy machine)"
echo "ratio_start_idle_vs_geany $(median_ratio start_ours_idle_ms start_geany_idle_ms) (no goal; launch to idle, the same starts)"
echo "ratio_memory_40_pages_vs_geany $(median_ratio pages_ours_peak_kib pages_geany_peak_kib) (goal <= 0.6; peak memory, 4 projects and 40 pages vs Geany with the 40 files)"
echo "ratio_restart_first_key_vs_geany $(median_ratio restart_ours_first_key_ms restart_geany_first_key_ms) (goal <= 1; launch to first key answered, workspace of a 99-unit project and 20 pages vs Geany opening the 20 files)"

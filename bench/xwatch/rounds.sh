# Sourced by the benchmarks that time programs under Xvfb: runs xwatch in rounds and reduces the
# rounds to medians of per-round ratios. Needs $xwatch (the helper) and $results (a file).
# BENCH_ROUNDS sets the number of rounds (default 5).
rounds=${BENCH_ROUNDS:-5}

# watch ROUND NAME XWATCH-OPTION... -- COMMAND...: appends "ROUND NAME_<figure> VALUE" to $results.
watch() {
    local round=$1 name=$2 out
    shift 2
    if ! out=$("$xwatch" --prefix "$name" "$@"); then
        echo "xwatch failed for $name in round $round" >&2
        return 1
    fi
    echo "$out" | sed "s/^/$round /" >> "$results"
}

# median_of FIGURE: the median of a figure over the rounds (round 0, the warm-up, left out).
median_of() {
    awk -v k="$1" '$1 > 0 && $2 == k { print $3 }' "$results" | sort -g | awk '
        { v[NR] = $1 }
        END { if (NR == 0) print "nan"; else if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

# median_ratio NUMERATOR DENOMINATOR: the median over the rounds of the ratio within each round.
median_ratio() {
    awk -v n="$1" -v d="$2" '
        $1 > 0 && $2 == n { num[$1] = $3 }
        $1 > 0 && $2 == d { den[$1] = $3 }
        END { for (r in num) if ((r in den) && den[r] > 0) print num[r] / den[r] }' "$results" | sort -g | awk '
        { v[NR] = $1 }
        END { if (NR == 0) print "nan"; else if (NR % 2) printf "%.2f\n", v[(NR + 1) / 2]; else printf "%.2f\n", (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

# summary PREFIX...: the medians of every figure of each program, for the log.
summary() {
    local prefix figure
    for prefix in "$@"; do
        for figure in mapped_ms paint_ms last_paint_ms idle_ms peak_kib paint_cpu_ms idle_cpu_ms; do
            echo "median ${prefix}_$figure $(median_of "${prefix}_$figure")"
        done
    done
}

#!/usr/bin/env bash
# Runs every benchmark built into the given folder and prints one table of ratios, each measured in
# this run (scripts/bench_table.py). Figures are medians of five repetitions of CPU time.
#     scripts/bench.sh [build folder, default build-bench]
set -euo pipefail
cd "$(dirname "$0")/.."
folder=${1:-build-bench}
results=$(mktemp -d)
trap 'rm -rf "$results"' EXIT
for bench in "$folder"/bench_*; do
    [ -x "$bench" ] || continue
    name=$(basename "$bench")
    echo "running $name" >&2
    if ! "$bench" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
        --benchmark_out="$results/$name.json" --benchmark_out_format=json >"$results/$name.log" 2>&1; then
        cat "$results/$name.log" >&2
        exit 1
    fi
done
scripts/bench_table.py "$results"

#!/usr/bin/env bash
# Runs every benchmark that was built into the given folder.
set -euo pipefail
folder=${1:-build-bench}
for bench in "$folder"/bench_*; do
    [ -x "$bench" ] || continue
    echo "== $(basename "$bench")"
    "$bench"
done

#!/usr/bin/env bash
# Builds the libFuzzer targets of tests/fuzz with clang, AddressSanitizer and UBSan, and runs each for
# a bounded time from its seeds. A crash, a sanitizer report or a broken invariant fails the run and
# leaves the input that caused it in the build folder.
#
#     scripts/fuzz.sh [seconds per target, default 25] [extra cmake arguments...]
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-25}
shift || true
folder=build-fuzz
jobs=$(nproc 2>/dev/null || echo 2)

CC=clang CXX=clang++ cmake -S . -B "$folder" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DLEXIVIEW_BUILD_FUZZ=ON -DLEXIVIEW_SANITIZE=address,undefined \
    -DLEXIVIEW_BUILD_TESTS=OFF -DLEXIVIEW_BUILD_BENCH=OFF -DLEXIVIEW_BUILD_HOST=OFF "$@" >/dev/null
targets=()
for source in tests/fuzz/*.cpp; do targets+=("fuzz_$(basename "$source" .cpp)"); done
cmake --build "$folder" -j "$jobs" --target "${targets[@]}"

# The save target writes a file per input; keep that in memory where the machine allows.
[ -d /dev/shm ] && [ -w /dev/shm ] && export TMPDIR=/dev/shm

for target in "${targets[@]}"; do
    name=${target#fuzz_}
    corpus="$folder/corpus/$name"
    mkdir -p "$corpus" "$folder/crashes"
    log="$folder/$name.log"
    echo "== $target for ${seconds}s"
    if ! "$folder/$target" -max_total_time="$seconds" -rss_limit_mb=2048 \
        -artifact_prefix="$folder/crashes/$name-" "$corpus" "tests/fuzz/seeds/$name" >"$log" 2>&1; then
        tail -n 40 "$log"
        echo "$target failed; the input is in $folder/crashes"
        exit 1
    fi
    grep -E '^Done' "$log"
done
